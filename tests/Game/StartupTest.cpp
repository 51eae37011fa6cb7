/*
 * Starts the game program in a temporary folder and judges it from outside, by its exit code, its
 * output and the files it leaves behind. A test first prepares the folder, with an application
 * manager script and sometimes some damage, then runs the program to its end and reads the
 * results. The recording manager writes the engine's calls to "calls.txt" and ends a healthy run
 * itself, so a normal start needs no input. A broken start must end by itself with exit code 1 and
 * its message. Tests with several cases give each case a folder of its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GameRunner.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// An application manager that records what the engine calls into "calls.txt" and ends
// the run from the global timer once started.
const char kRecordingManager[] = R"lua(
local log = io.open("calls.txt", "w")
function Record(text) log:write(text, "\n"); log:flush() end
Record("loaded SCR_W=" .. tostring(SCR_W) .. " SCR_H=" .. tostring(SCR_H) .. " ENGINE=" .. tostring(ENGINE ~= nil) .. " GM=" .. tostring(GM ~= nil))
App = {}
function App:InitResources() Record("InitResources") end
function App:SetBackgroundPattern() Record("SetBackgroundPattern") end
-- Windows of tests running side by side take the focus from each other.
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return true end
function App:StartApplication()
  Record("StartApplication")
  ENGINE:GlobalTimerDoString("Record('exit'); ENGINE:Exit()", 0)
end
function GetScriptApplicationManager() Record("GetScriptApplicationManager") return App end
function GetMaxProfilesCount() return 5 end
function RegisterCursors() Record("RegisterCursors CursorManager=" .. tostring(CursorManager ~= nil)) end
function CreateCursorAnimation(name) Record(name) end
function RegisterConsoleCommands() Record("RegisterConsoleCommands Console=" .. tostring(Console ~= nil)) end
-- The engine's drawing hook asks for it every frame.
function GetConsoleFontName() return "systemfont" end
)lua";

// The order of the two members matters: "game" is built from the path of "dir", so "dir" must be
// declared first. It is also destroyed last, after "game".
class Startup : public ::testing::Test {
 protected:
  ORN::Test::TempDir dir;
  GameFolder game{dir.Path()};
};

TEST_F(Startup, RunsTheScriptsInOrderAndExitsCleanly) {
  game.WriteScript("ApplicationManager.lua", kRecordingManager);
  const auto run = game.Run();
  // ASSERT, as the checks below mean little for a run that was cut off.
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The whole text is compared, so a missing, extra or reordered call fails the test. The script
  // opens "calls.txt" by a relative name, which lands here because the program runs in the game's
  // folder. Each entry is flushed when written and so does not depend on a clean exit.
  EXPECT_EQ(ReadFile(game.Path() / "calls.txt"),
            "loaded SCR_W=1024 SCR_H=768 ENGINE=true GM=true\n"
            "GetScriptApplicationManager\n"
            "RegisterCursors CursorManager=true\n"
            "CursorDefault\nCursorHand\nCursorHold\nCursorClosed\nCursorGlass\nCursorGears\nCursorDialog\n"
            "CursorDirectionLeft\nCursorDirectionRight\nCursorDirectionUp\nCursorDirectionDown\n"
            "CursorDirectionLeftUp\nCursorDirectionLeftDown\nCursorDirectionRightUp\nCursorDirectionRightDown\n"
            "InitResources\n"
            "SetBackgroundPattern\n"
            "RegisterConsoleCommands Console=true\n"
            "StartApplication\n"
            "exit\n");

  const auto storage = game.StorageFolder();
  EXPECT_TRUE(std::filesystem::is_directory(storage / "Players"));
  const std::string log = ReadFile(storage / "Log.log");
  // rfind with position 0 can match only at the very start, so the log must begin with this text
  // and not just contain it.
  EXPECT_EQ(log.rfind("New Record Started.\nSystem time: ", 0), 0u) << log;
  EXPECT_NE(log.find("Info:    Application name: Test Game ( version: Nov 11 2013 )"), std::string::npos);
  EXPECT_NE(log.find(": " + std::string(74, '/') + "\n\n"), std::string::npos);  // closed at exit
  // The profile of the run is logged at its end, whatever the log level.
  EXPECT_NE(log.find("Info:    Profiling results:\ncall tree"), std::string::npos) << log;
  // The two leading spaces are part of the match: the entry must be indented in the call tree.
  EXPECT_NE(log.find("  ORN::CEngine::Run"), std::string::npos);
  // The settings file records the display mode in force at exit.
  EXPECT_NE(ReadFile(storage / "config.json").find("\"FullScreen\": \"1\""), std::string::npos);
}

// Lua's own dofile runs a file at every call, which would give 1 and then 2. The expected
// "count=1" shows that the engine's dofile skips the second call for the same path. The line break
// in the searched text keeps a value such as 10 from matching.
TEST_F(Startup, DofileRunsAFileOnce) {
  game.WriteScript("Counter.lua", "count = (count or 0) + 1");
  game.WriteScript("ApplicationManager.lua", std::string(kRecordingManager) + R"lua(
dofile("assets/Scripts/Counter.lua")
dofile("assets/Scripts/Counter.lua")
Record("count=" .. count)
)lua");
  const auto run = game.Run();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(ReadFile(game.Path() / "calls.txt").find("count=1\n"), std::string::npos);
}

// Indexing a nil local raises the error. The manager defines what the engine calls before
// StartApplication, so the run gets that far, and the variable's name in the log proves that this
// error ended it and not an earlier one.
TEST_F(Startup, ALuaErrorInStartApplicationEndsTheRun) {
  game.WriteScript("ApplicationManager.lua", R"lua(
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:StartApplication() local missing = nil; missing.call() end
function GetScriptApplicationManager() return App end
function GetMaxProfilesCount() return 5 end
function RegisterCursors() CursorManager:SetCursorMode(2) end
function CreateCursorAnimation(name) end
function RegisterConsoleCommands() end
)lua");
  const auto run = game.Run();
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("lua runtime error"), std::string::npos) << run.output;
  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  EXPECT_NE(log.find("Error:   Script error: "), std::string::npos) << log;
  EXPECT_NE(log.find("attempt to index local 'missing'"), std::string::npos);
  EXPECT_NE(log.find("Error:   \n\t\tstack:\n\t\t"), std::string::npos);
  EXPECT_NE(log.find("Scripting/ScriptManager("), std::string::npos);
  EXPECT_NE(log.find("Error:   lua runtime error"), std::string::npos);
}

// Each broken start ends with its message; one about the game's own files says which file
// or folder it is and the folder the program looked in ("{folder}" below, ending in "/").
TEST_F(Startup, BrokenStartsEndWithTheirMessage) {
  namespace fs = std::filesystem;
  // Ends the messages about something missing. Where the name exists but is of the wrong kind or
  // size, the program is evidently in the right folder and the hint is not expected.
  const std::string whereToStand =
      "\nThe program must stand in the game's folder, beside \"config.json\" and the \"assets/\" folder.\n";
  // "message" is only a part of the expected output. "breakIt" gets a folder that would start
  // normally and does one kind of damage to it.
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::function<void(GameFolder&)> breakIt;
    std::string message;
    // A start that waits on a file, or reads one that never ends, is ended by these limits.
    double seconds = 60.0;
    std::size_t megabytes = 0;  // no memory limit
  };
  // Cases that leave out the last members get the defaults, 60 seconds and no memory limit.
  const Case cases[] = {
      {"no config.json", {}, [](GameFolder& g) { fs::remove(g.Path() / "config.json"); },
       "config.json: cannot open file\nThe game's configuration file \"config.json\" is missing: the program looked "
       "for it in its own folder, {folder}." + whereToStand},
      {"config.json is a folder", {},
       [](GameFolder& g) {
         // The name must be free before a folder can take it; the same goes for the pipe and the
         // link below.
         fs::remove(g.Path() / "config.json");
         fs::create_directory(g.Path() / "config.json");
       },
       "config.json: cannot open file\nThe game's configuration file \"config.json\" in {folder} is a folder, not a "
       "file.\n"},
      // Something else than a file under the name is not opened, neither waited on nor read.
      {"config.json is a named pipe", {},
       [](GameFolder& g) {
         fs::remove(g.Path() / "config.json");
         // Opening a pipe for reading blocks until something opens it for writing, which nothing
         // does here, so a program that opened it would run into the 30 seconds. A failed ASSERT
         // leaves only this lambda; the case itself still runs.
         ASSERT_EQ(mkfifo((g.Path() / "config.json").c_str(), 0644), 0);
       },
       "config.json: cannot open file\nThe game's configuration file \"config.json\" in {folder} is a named pipe, "
       "not a file.\n",
       30.0},
      {"config.json leads to /dev/zero", {},
       [](GameFolder& g) {
         fs::remove(g.Path() / "config.json");
         // Reading this device never reaches an end, so a program that read it whole would grow
         // until the memory limit stops it. The expected message names the link's target, a
         // device, and not the link.
         fs::create_symlink("/dev/zero", g.Path() / "config.json");
       },
       "config.json: cannot open file\nThe game's configuration file \"config.json\" in {folder} is a device, not a "
       "file.\n",
       30.0, 2048},
      // A file far larger than any configuration is refused unread, with its size.
      {"config.json far too large", {},
       [](GameFolder& g) { ORN::Test::MakeSparseFile(g.Path() / "config.json"); },
       "config.json: cannot read file: File too large: 68719476736 bytes, more than the 4194304 bytes such a file "
       "may hold\n",
       60.0, 2048},
      {"streaming_config.xml far too large when streaming", {"-streaming"},
       [](GameFolder& g) { ORN::Test::MakeSparseFile(g.Path() / "streaming_config.xml"); },
       "streaming_config.xml: cannot read file: File too large: 68719476736 bytes, more than the 4194304 bytes such "
       "a file may hold\n",
       60.0, 2048},
      {"no streaming_config.xml when streaming", {"-streaming"}, [](GameFolder&) {},
       "streaming_config.xml: cannot open file\nThe game's streaming configuration file \"streaming_config.xml\" is "
       "missing: the program looked for it in its own folder, {folder}." + whereToStand},
      {"no assets folder", {}, [](GameFolder& g) { fs::remove_all(g.Path() / "assets"); },
       "The game's folder \"assets/\" is missing: the program looked for it in its own folder, {folder}." +
           whereToStand},
      {"assets is a file", {},
       [](GameFolder& g) {
         // remove_all, because the folder already holds the manager script and a plain remove
         // fails on a folder that is not empty.
         fs::remove_all(g.Path() / "assets");
         g.Write("assets", "");
       },
       "The game's folder \"assets/\" in {folder} cannot be read: Not a directory.\n"},
      {"malformed config.json", {}, [](GameFolder& g) { g.Write("config.json", "{ \"config\": "); }, "config.json"},
      {"a script that does not compile", {},
       [](GameFolder& g) { g.WriteScript("ApplicationManager.lua", "function ("); }, "lua runtime error"},
      {"no console commands", {},
       [](GameFolder& g) {
         // The appended line runs after the function's definition and clears it, so the engine's
         // call meets nil.
         g.WriteScript("ApplicationManager.lua", std::string(kRecordingManager) + "RegisterConsoleCommands = nil\n");
       },
       "lua runtime error"},
      {"no application manager", {},
       [](GameFolder& g) { fs::remove(g.Path() / "assets/Scripts/ApplicationManager.lua"); }, "lua runtime error"},
  };
  for (const auto& c : cases) {
    ORN::Test::TempDir caseDir;
    GameFolder broken(caseDir.Path());
    // Must come before breakIt, which in some cases overwrites or removes this very script.
    broken.WriteScript("ApplicationManager.lua", kRecordingManager);
    c.breakIt(broken);
    // The oversized files claim 68719476736 bytes, which is 64 GiB, so loading one whole could not
    // fit into 2048 megabytes.
    if (c.megabytes > 0) broken.LimitMemory(c.megabytes);
    const auto run = broken.Run(c.arguments, c.seconds);
    // A run that hangs ends the whole test, and the cases after it are not tried.
    ASSERT_FALSE(run.timedOut) << c.what;
    EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.output;
    std::string message = c.message;
    const std::size_t folder = message.find("{folder}");
    // 8 is the length of "{folder}", and only its first occurrence is replaced. The program
    // reports the path with symbolic links resolved, hence canonical, which gives no trailing
    // slash, so one is added.
    if (folder != std::string::npos) message.replace(folder, 8, fs::canonical(broken.Path()).string() + "/");
    EXPECT_NE(run.output.find(message), std::string::npos) << c.what << "\n" << run.output;
  }
}

TEST_F(Startup, WithoutADisplayTheErrorSaysWhy) {
  struct Case {
    const char* driver;  // SDL_VIDEODRIVER, when set
    const char* cause;   // the start of the line after the known error
  };
  // The first cause stops after "(SDL: " and leaves SDL's own words open; the second fixes the
  // line to its end.
  const Case cases[] = {
      {nullptr, "No display could be opened: DISPLAY is not set (SDL: "},
      {"x11", "No display could be opened: DISPLAY is not set, SDL_VIDEODRIVER is \"x11\" (SDL: x11 not available)."},
  };
  for (const auto& c : cases) {
    const std::string what = c.driver ? std::string("SDL_VIDEODRIVER=") + c.driver : "no SDL_VIDEODRIVER";
    ORN::Test::TempDir caseDir;
    // Hides the fixture's "game", so each case reads the log of its own run and not one left by
    // the case before.
    GameFolder game(caseDir.Path());
    game.WriteScript("ApplicationManager.lua", kRecordingManager);
    game.UseNoDisplay();
    if (c.driver) game.SetVariable("SDL_VIDEODRIVER", c.driver);
    const auto run = game.Run();
    ASSERT_FALSE(run.timedOut) << what;
    EXPECT_EQ(run.exitCode, 1) << what << "\n" << run.output;
    const std::string error = std::string("Error Low Level Engine creating.\n") + c.cause;
    EXPECT_NE(run.output.find(error), std::string::npos) << what << "\n" << run.output;
    const std::string log = ReadFile(game.StorageFolder() / "Log.log");
    // The prefix stands only before the first line: the known error and its cause form one log
    // entry. The log is thus already open when the display fails.
    EXPECT_NE(log.find("Error:   " + error), std::string::npos) << what << "\n" << log;
  }
}

// The game program's message boxes never wait for a click in a test, even when the test's
// own environment does not ask for that.
TEST_F(Startup, TheProgramRunsNonInteractiveWhateverTheTestsEnvironment) {
  const char* before = std::getenv("ORN_NONINTERACTIVE");
  // Copied, because the pointer from getenv may not outlive the unsetenv below.
  const std::string saved = before ? before : "";
  unsetenv("ORN_NONINTERACTIVE");
  // The later definition of StartApplication replaces the recording one, so the timer that would
  // end the run normally is never set and the error has to end it.
  game.WriteScript("ApplicationManager.lua", std::string(kRecordingManager) + R"lua(
function App:StartApplication() local missing = nil; missing.call() end
)lua");
  const auto run = game.Run({}, 30.0);
  // Restored before the first ASSERT, which could leave the test early and let later tests run
  // without the variable. If it was not set before, it stays unset.
  if (before) setenv("ORN_NONINTERACTIVE", saved.c_str(), 1);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("[message box] "), std::string::npos) << run.output;
}

}  // namespace
