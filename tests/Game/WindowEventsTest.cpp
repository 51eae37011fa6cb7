// Window events reaching the real program from outside, as a desktop sends them: focus
// moving away and back, the close box, Alt+Enter.

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XDriver.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;
using ORN::Test::WaitUntil;

// Records every callback, and a line a second of game time after each focus loss (by then
// the loss has completed, or was cancelled).
const char kRecordingManager[] = R"lua(
local log = io.open("calls.txt", "w")
function Record(text) log:write(text, "\n"); log:flush() end
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:StartApplication() Record("StartApplication") end
function App:AppFocusWillBeLost()
  Record("AppFocusWillBeLost")
  ENGINE:GlobalTimerDoString("Record('a second after a loss')", 1)
end
function App:AppFocusLost() Record("AppFocusLost") end
function App:IsAppFullyInitialized() Record("IsAppFullyInitialized") return true end
function App:AppFocusGain() Record("AppFocusGain") end
function App:FullScreenChanged() Record("FullScreenChanged fullscreen=" .. tostring(ENGINE:IsFullScreen())) end
function App:AppShouldExit() Record("AppShouldExit") ENGINE:Exit() end
function GetScriptApplicationManager() return App end
function GetMaxProfilesCount() return 5 end
-- The engine makes the cursors at start-up: these have no pictures, the system shows them.
function RegisterCursors() CursorManager:SetCursorMode(2) end
function CreateCursorAnimation(name) end
function RegisterConsoleCommands() end
-- The engine's drawing hook asks for it every frame.
function GetConsoleFontName() return "systemfont" end
)lua";

class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    game.WriteScript("ApplicationManager.lua", kRecordingManager);
    // Start windowed.
    ORN::Test::WriteWindowedPlayer(game.StorageFolder());
    game.UseSharedDisplay();  // the test drives this display
    run = std::async(std::launch::async, [this] { return game.Run({}, 90.0); });
    ASSERT_TRUE(WaitFor("StartApplication\n")) << Calls();
    window = x.FindWindow("Test Game", 20.0);
    ASSERT_NE(window, 0u);
    x.Focus(window);
  }

  std::string Calls() { return ReadFile(game.Path() / "calls.txt"); }

  bool WaitFor(const std::string& text) {
    return WaitUntil([&] { return Calls().find(text) != std::string::npos; });
  }

  int Count(const std::string& what) {
    const std::string calls = Calls();
    int n = 0;
    for (auto at = calls.find(what); at != std::string::npos; at = calls.find(what, at + 1)) ++n;
    return n;
  }

  ORN::Test::GameRun Finish() {
    x.RequestClose(window);
    return run.get();
  }

  ORN::Test::TempDir dir;
  GameFolder game{dir.Path()};
  ORN::Test::XDriver x;
  std::future<ORN::Test::GameRun> run;
  unsigned long window = 0;
};

TEST_F(WindowEvents, FocusBackWithinTheDelayCancelsTheFocusLoss) {
  // Away and back together: back before the delay is over, however busy the machine.
  x.FocusAwayAndBack(window);
  ASSERT_TRUE(WaitFor("AppFocusWillBeLost\nAppFocusGain\n")) << Calls();
  ASSERT_TRUE(WaitUntil([&] { return Count("a second after a loss\n") == Count("AppFocusWillBeLost\n"); }))
      << Calls();
  EXPECT_EQ(Count("AppFocusLost"), 0) << Calls();

  // Away for longer than the delay: the loss completes.
  x.FocusElsewhere();
  ASSERT_TRUE(WaitFor("AppFocusLost\nIsAppFullyInitialized\n")) << Calls();
  x.Focus(window);
  ASSERT_TRUE(WaitFor("AppFocusLost\nIsAppFullyInitialized\nAppFocusGain\n")) << Calls();

  const auto result = Finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(WindowEvents, TheCloseBoxOnlyAsksTheScripts) {
  const auto result = Finish();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(Calls().find("AppShouldExit\n"), std::string::npos);
}

TEST_F(WindowEvents, AltEnterSwitchesToFullScreenAndBack) {
  x.PressChord({"Alt_L", "Return"});
  ASSERT_TRUE(WaitFor("FullScreenChanged fullscreen=true\n")) << Calls();
  window = x.FindWindow("Test Game", 10.0);
  x.Focus(window);
  x.PressChord({"Alt_L", "Return"});
  ASSERT_TRUE(WaitFor("FullScreenChanged fullscreen=false\n")) << Calls();
  const auto result = Finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // The mode in force at the end is kept for the next run.
  EXPECT_NE(ReadFile(game.StorageFolder() / "config.json").find("\"FullScreen\": \"0\""), std::string::npos);
}

}  // namespace
