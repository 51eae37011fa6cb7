// The background pattern of the real program, read back from its window.

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XDriver.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

const char kPatternManager[] = R"lua(
App = {}
function App:InitResources() end
function App:SetBackgroundPattern()
  ENGINE:SetBackgroundPattern(ScriptCreateAnimationByPath("assets/pattern.png"), true)
end
function App:StartApplication()
  local log = io.open("calls.txt", "w")
  log:write("started\n")
  log:close()
end
function App:AppShouldExit() ENGINE:Exit() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return true end
function GetScriptApplicationManager() return App end
function GetMaxProfilesCount() return 5 end
-- The engine makes the cursors at start-up: these have no pictures, the system shows them.
function RegisterCursors() CursorManager:SetCursorMode(2) end
function CreateCursorAnimation(name) end
function RegisterConsoleCommands() end
function GetConsoleFontName() return "systemfont" end
)lua";

TEST(Background, ThePatternIsTiledMirroredOverTheScreen) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  // A 64 x 64 tile: red on the left half, blue on the right.
  std::vector<std::uint32_t> tile(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) tile[static_cast<std::size_t>(y * 64 + x)] = x < 32 ? 0xFFFF0000u : 0xFF0000FFu;
  }
  game.Write("assets/pattern.png", ORN::Test::EncodePng(64, 64, tile));
  game.WriteScript("ApplicationManager.lua", kPatternManager);
  ORN::Test::WriteWindowedPlayer(game.StorageFolder());

  game.UseSharedDisplay();  // the test drives this display
  auto run = std::async(std::launch::async, [&] { return game.Run({}, 90.0); });
  EXPECT_TRUE(ORN::Test::WaitUntil([&] { return !ReadFile(game.Path() / "calls.txt").empty(); }));
  ORN::Test::XDriver x;
  const unsigned long window = x.FindWindow("Test Game", 20.0);
  ASSERT_NE(window, 0u);
  // The screen once the first tile's red is drawn in its corner (frames come in their own
  // time), else the last one seen.
  int width = 0, height = 0;
  std::vector<unsigned> pixels;
  ORN::Test::WaitUntil([&] {
    pixels = x.Capture(window, width, height);
    return pixels.size() > 16 && pixels[16] == 0xFF0000u;
  });
  x.RequestClose(window);
  const auto result = run.get();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  ASSERT_EQ(width, 1024);
  ASSERT_EQ(height, 768);

  const auto at = [&](int px, int py) { return pixels[static_cast<std::size_t>(py * width + px)]; };
  // Mirrored tiling: red | blue, then blue | red, and so on across the screen.
  const unsigned red = 0xFF0000, blue = 0x0000FF;
  const struct {
    int x;
    unsigned colour;
  } columns[] = {{16, red}, {48, blue}, {80, blue}, {112, red}, {144, red}, {1008, red}};
  for (const auto& column : columns) {
    for (const int y : {10, 300, 760}) EXPECT_EQ(at(column.x, y), column.colour) << column.x << "," << y;
  }
}

}  // namespace
