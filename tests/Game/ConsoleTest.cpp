// The developer console in the real program, typed on the keyboard of the test display:
// the grave key shows and hides it, lines typed into it reach the scripts, Tab completes,
// and the history reaches the user's folder.

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XDriver.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;
using ORN::Test::WaitUntil;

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
  // gives its window the keyboard once the game runs (`started` is there).
  void Start(const std::string& title, const std::filesystem::path& storage,
             const std::function<bool()>& started) {
    game->UseSharedDisplay();
    ORN::Test::WriteWindowedPlayer(storage, R"({"Layout": {"FullScreen": "0"}, "Configuration": {"LogLevel": "3"}})");
    run = std::async(std::launch::async, [this] { return game->Run({}, 90.0); });
    ASSERT_TRUE(WaitUntil(started));
    window = x.FindWindow(title, 30.0);
    ASSERT_NE(window, 0u);
    x.Focus(window);
    ASSERT_TRUE(WaitUntil([&] { return x.HasFocus(window); }));
  }

  // Keys pressed one after another ("Tab", "Return", or the characters of a word). The
  // console reads every key of a frame in order, so they need no pause between them.
  void Press(const std::string& key) { x.PressChord({key}); }
  void Type(const std::string& text) {
    for (const char c : text) Press(c == ' ' ? std::string("space") : std::string(1, c));
  }
  // The console key, and the wait until the console is seen shown or hidden: it changes
  // at the end of the key's frame, so keys of the same frame reach what was there before.
  // False when it was not in the other state before, or did not change.
  bool ToggleConsole(bool shown) {
    if (ConsoleShown() == shown) return false;
    Press("grave");
    return WaitUntil([&] { return ConsoleShown() == shown; });
  }
  // Whether the console's prompt is drawn: pixels of its bright green where the input line
  // stands, below the console's output lines at the top of the window.
  bool ConsoleShown() {
    int width = 0;
    int height = 0;
    const std::vector<unsigned> pixels = x.Capture(window, width, height);
    int count = 0;
    for (int py = 96; py < 140 && py < height; ++py) {
      for (int px = 0; px < 80 && px < width; ++px) {
        const unsigned p = pixels[static_cast<std::size_t>(py * width + px)];
        if (((p >> 16) & 0xFF) < 0x40 && ((p >> 8) & 0xFF) > 0xD0 && (p & 0xFF) < 0x60) ++count;
      }
    }
    return count > 20;
  }
  // A run left by a failed step is asked to end, as the close box would.
  void TearDown() override {
    if (run.valid() && window) x.RequestClose(window);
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
  ASSERT_NO_FATAL_FAILURE(
      Start("Test Game", game->StorageFolder(), [&] { return ReadFile(game->Path() / "console.txt") == "started\n"; }));
  Type("lost");  // the console is hidden: it takes nothing
  ASSERT_TRUE(ToggleConsole(true));
  Type("no");
  Press("Tab");  // "note "
  Type("hi");
  Press("Return");
  ASSERT_TRUE(ToggleConsole(false));
  Type("lost");
  Press("Return");
  ASSERT_TRUE(ToggleConsole(true));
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
  const auto started = [&] {
    return ReadFile(storage / "Log.log").find("Harbour Lights: started") != std::string::npos;
  };
  ASSERT_NO_FATAL_FAILURE(Start("Harbour Lights", storage, started));
  ASSERT_TRUE(ToggleConsole(true));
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
