// The developer console in the real program, typed on the keyboard of the test display:
// the grave key shows and hides it, lines typed into it reach the scripts, Tab completes,
// and the history reaches the user's folder.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDriver.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// Records each executed line with the console's visibility; "quit" ends the run.
const char kConsoleManager[] = R"lua(
local out = io.open("console.txt", "w")
function Record(text) out:write(text, "\n"); out:flush() end
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:StartApplication() Record("started") end
-- Windows of other tests may take the focus for a moment: keep running.
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return false end
function App:AppShouldExit() ENGINE:Exit() end
function GetScriptApplicationManager() return App end
function RegisterConsoleCommands() Console:RegisterCommand("note") Console:RegisterCommand("quit") end
function ProcessConsoleCommand(line)
  Record(line .. " visible=" .. tostring(Console:IsVisible()))
  if line == "quit" then ENGINE:Exit() end
  return ""
end
function GetAutocompletion(typed, line) return line end
)lua";

class GameConsole : public ::testing::Test {
 protected:
  // Starts the game windowed on the test's display, logging its information lines, and
  // gives its window the keyboard.
  void Start(const std::string& title, const std::filesystem::path& storage) {
    game->UseSharedDisplay();
    ORN::Test::WriteWindowedPlayer(storage, R"({"Layout": {"FullScreen": "0"}, "Configuration": {"LogLevel": "3"}})");
    run = std::async(std::launch::async, [this] { return game->Run({}, 90.0); });
    window = x.FindWindow(title, 30.0);
    ASSERT_NE(window, 0u);
    x.Focus(window);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  // Keys pressed one after another ("grave", "Tab", "Return", or the characters of a word).
  void Press(const std::string& key) {
    x.PressChord({key});
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  void Type(const std::string& text) {
    for (const char c : text) Press(c == ' ' ? std::string("space") : std::string(1, c));
  }

  ORN::Test::TempDir dir;
  std::unique_ptr<GameFolder> game;
  ORN::Test::XDriver x;
  std::future<ORN::Test::GameRun> run;
  unsigned long window = 0;
};

TEST_F(GameConsole, TheGraveKeyShowsAndHidesTheConsole) {
  game = std::make_unique<GameFolder>(dir.Path());
  game->WriteScript("ApplicationManager.lua", std::string(ORN::Test::kEngineCallbackDefaults) + kConsoleManager);
  Start("Test Game", game->StorageFolder());
  Type("lost");  // the console is hidden: it takes nothing
  Press("grave");
  Type("no");
  Press("Tab");  // "note "
  Type("hi");
  Press("Return");
  Press("grave");
  Type("lost");
  Press("Return");
  Press("grave");
  Type("quit");
  Press("Return");

  const auto result = run.get();
  ASSERT_FALSE(result.timedOut) << result.output;
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(ReadFile(game->Path() / "console.txt"), "started\nnote hi visible=true\nquit visible=true\n");
  EXPECT_EQ(ReadFile(game->StorageFolder() / "ConsoleHistory.txt"), "2\nnote hi\nquit\n");
}

TEST_F(GameConsole, TheSampleGameLeavesByItsConsoleCommand) {
  game = std::make_unique<GameFolder>(dir.Path(), ORN::Test::SampleGameFolder());
  const auto storage =
      std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Vandrel Studios" / "Harbour Lights" / "Release";
  Start("Harbour Lights", storage);
  Press("grave");
  Type("qu");
  Press("Tab");
  Press("Return");

  // Well before the demonstration's own end.
  const auto result = run.get();
  ASSERT_FALSE(result.timedOut) << result.output;
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const std::string log = ReadFile(storage / "Log.log");
  EXPECT_NE(log.find("Harbour Lights: quit from the console"), std::string::npos) << log;
  EXPECT_EQ(log.find("the demonstration is over"), std::string::npos);
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(storage / "ConsoleHistory.txt"), "1\nquit\n");
}

}  // namespace
