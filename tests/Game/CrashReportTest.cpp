// Crash reports of the real program, made to fail after its start-up through its test
// seam ORN_TEST_FAULT.

#include <signal.h>
#include <sys/resource.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/System/ScopedEnvironment.h"
#include "tests/support/GameRunner.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipContents.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;
using ORN::Test::ReadZip;
using ORN::Test::WriteFile;

// Ends the run at once, should the program not fail.
const char kManager[] = R"lua(
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return true end
function App:StartApplication() ENGINE:GlobalTimerDoString("ENGINE:Exit()", 0) end
function GetScriptApplicationManager() return App end
function GetMaxProfilesCount() return 5 end
-- The engine makes the cursors at start-up: these have no pictures, the system shows them.
function RegisterCursors() CursorManager:SetCursorMode(2) end
function CreateCursorAnimation(name) end
function RegisterConsoleCommands() end
-- The engine's drawing hook asks for it every frame.
function GetConsoleFontName() return "systemfont" end
)lua";

// The runs of one test share a game folder, so archives left by one run are there when the next
// starts.
class CrashReports : public ::testing::Test {
 protected:
  void SetUp() override {
    // The limit is set in the test's own process because child processes inherit it.
    const rlimit none{0, 0};  // the program dies on purpose: no core files
    setrlimit(RLIMIT_CORE, &none);
    game.WriteScript("ApplicationManager.lua", kManager);
  }

  // The environment object is a local, so the setting lasts until game.Run() has returned. An
  // empty fault clears the variable, so that a value inherited from outside cannot make a clean
  // run fail.
  ORN::Test::GameRun RunWith(const std::string& fault) {
    ORN::Test::ScopedEnvironment environment;
    if (fault.empty()) environment.Clear("ORN_TEST_FAULT");
    else environment.Set("ORN_TEST_FAULT", fault);
    return game.Run();
  }

  std::filesystem::path Archive(int n) const {
    return game.StorageFolder() / ("CrashReport_" + std::to_string(n) + ".zip");
  }

  // The folder must be declared before the game, which is built from its path and destroyed ahead
  // of it.
  ORN::Test::TempDir dir;
  GameFolder game{dir.Path()};
};

TEST_F(CrashReports, AFailedRunLeavesItsReportAndLogAndMovesTheOlderOneUp) {
  struct Case {
    const char* fault;
    int signal;
    const char* cause;
  };
  // An exception nothing catches ends in std::terminate, which aborts, hence SIGABRT for the
  // second case. The line breaks around each cause make it match whole lines.
  const Case cases[] = {
      {"SIGSEGV", SIGSEGV, "\nSignal: SIGSEGV (11, segmentation fault)\n"},
      {"exception", SIGABRT,
       "\nUnhandled C++ exception: std::runtime_error: Test fault: an exception nothing catches.\n"},
  };
  // Empty during the first pass, when there is no older report to look for.
  std::string previous;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const auto run = RunWith(c.fault);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, c.signal) << run.output;
    EXPECT_NE(run.output.find("Crash report written to " + Archive(0).string()), std::string::npos) << run.output;

    const auto zip = ReadZip(Archive(0));
    ASSERT_TRUE(zip.readable) << zip.error;
    const std::string report = zip.Entry("Report.txt");
    // rfind from position 0 can match only at the very start, so this is a prefix check. It stops
    // before the time, which differs from run to run.
    EXPECT_EQ(report.rfind("Crash report\nApplication: Test Game\nVersion: Nov 11 2013\nTime: ", 0), 0u) << report;
    EXPECT_NE(report.find(c.cause), std::string::npos) << report;
    EXPECT_NE(report.find("\nLog: " + (game.StorageFolder() / "Log.log").string() + "\n"), std::string::npos);

    // The log as the failed run left it: started, never closed.
    const std::string log = ReadFile(game.StorageFolder() / "Log.log");
    // Equality holds only if the archive took the log with its last lines and nothing was written
    // to it afterwards.
    EXPECT_EQ(zip.Entry("Log.log"), log);
    EXPECT_NE(log.find("Info:    Application name: Test Game ( version: Nov 11 2013 )"), std::string::npos);
    EXPECT_EQ(log.find("Log is closed."), std::string::npos);

    // The report of the run before moved to number 1.
    if (!previous.empty()) {
      EXPECT_EQ(ReadZip(Archive(1)).Entry("Report.txt"), previous);
    }
    previous = report;
  }
  // Two failed runs leave numbers 0 and 1 only.
  EXPECT_FALSE(std::filesystem::exists(Archive(2)));
}

TEST_F(CrashReports, StartMovesArchiveZeroUpAndTheNextCrashTakesItsName) {
  // Plain text is enough here, as these files are only moved, and it tells later which one went
  // where.
  for (int n = 0; n <= 5; ++n) WriteFile(Archive(n), "was " + std::to_string(n));
  // "was 5" is absent: the oldest archive gives way to number 4.
  const std::map<int, std::string> shifted = {
      {1, "was 0"}, {2, "was 1"}, {3, "was 2"}, {4, "was 3"}, {5, "was 4"}};
  // Looks one past the highest number, so an archive moved up to 6 instead of dropped would show.
  // Number 0 is checked apart, since the two runs differ in it.
  auto archives = [&] {
    std::map<int, std::string> found;
    for (int n = 1; n <= 6; ++n) {
      if (std::filesystem::exists(Archive(n))) found[n] = ReadFile(Archive(n));
    }
    return found;
  };

  // A run without a failure shows that the move belongs to the start, not to the writing of a
  // report.
  const auto clean = RunWith("");
  EXPECT_EQ(clean.exitCode, 0) << clean.output;
  EXPECT_FALSE(std::filesystem::exists(Archive(0)));
  EXPECT_EQ(archives(), shifted);

  const auto crashed = RunWith("SIGSEGV");
  EXPECT_EQ(crashed.signal, SIGSEGV) << crashed.output;
  // The file that stood here first was plain text, so a readable zip must come from this crash.
  EXPECT_TRUE(ReadZip(Archive(0)).readable);
  EXPECT_EQ(archives(), shifted);  // archive 0 was free: nothing moved
}

}  // namespace
