// The script global "MouseWrapper" in the real program: it follows the pointer, objects
// attached to it follow too, and moving it from a script moves the pointer.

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

// Lets the test and a running game talk through small files: the script rewrites mouse.txt on
// every timer tick and looks for move.txt, while the test polls the script's files and drives the
// pointer from outside. The game runs in a second thread, which leaves the test body free to act
// on it. Write opens with "w", so calls.txt holds just the latest message, and the moved flag
// keeps the request to one move although move.txt stays in place.
const char kMouseManager[] = R"lua(
local function Write(name, text)
  local file = io.open(name, "w")
  file:write(text)
  file:close()
end
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:AppShouldExit() ENGINE:Exit() end
function App:IsAppFullyInitialized() return false end
function GetScriptApplicationManager() return App end
function GetConsoleFontName() return "systemfont" end

function App:StartApplication()
  follower = CreateObject("follower", MouseWrapper)
  follower:SetXY(5, 5)
  Write("calls.txt", "started " .. MouseWrapper:GetName() .. "\n")
  Watch()
end

-- Every frame: where the wrapper and its child are; a file from the test moves the mouse.
function Watch()
  Write("mouse.txt", string.format("%d %d %d %d", MouseWrapper:GetX(), MouseWrapper:GetY(),
                                   follower:GetScreenX(), follower:GetScreenY()))
  local request = io.open("move.txt")
  if request and not moved then
    request:close()
    moved = true
    MouseWrapper:SetXY(300, 200)
    Write("calls.txt", "moved\n")
  end
  ENGINE:GlobalTimerDoString("Watch()", 0)
end
)lua";

// Polls every 20 ms until the file contains the text or the time runs out. A read that catches the
// file half written finds no match and is repeated, so the two programs need no lock.
bool WaitForFile(const std::filesystem::path& path, const std::string& text, double seconds = 20.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (ReadFile(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(MouseWrapper, FollowsThePointerAndMovesIt) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  game.WriteScript("ApplicationManager.lua", std::string(ORN::Test::kEngineCallbackDefaults) + kMouseManager);
  ORN::Test::WriteWindowedPlayer(game.StorageFolder());
  game.UseSharedDisplay();  // the test drives this display
  // The future is declared after dir and game, so when a failed ASSERT returns early its
  // destructor waits for the run before the objects the lambda refers to go away.
  auto run = std::async(std::launch::async, [&] { return game.Run({}, 90.0); });
  ASSERT_TRUE(WaitForFile(game.Path() / "calls.txt", "started MouseWrapper\n"));
  ORN::Test::XDriver x;
  const unsigned long window = x.FindWindow("Test Game", 20.0);
  ASSERT_NE(window, 0u);
  x.Focus(window);

  x.MovePointer(window, 200, 150);
  // The follower sits at (5, 5) under the wrapper, so 200 150 gives 205 155.
  EXPECT_TRUE(WaitForFile(game.Path() / "mouse.txt", "200 150 205 155")) << ReadFile(game.Path() / "mouse.txt");
  ORN::Test::WriteFile(game.Path() / "move.txt", "");
  EXPECT_TRUE(WaitForFile(game.Path() / "calls.txt", "moved\n"));
  EXPECT_TRUE(WaitForFile(game.Path() / "mouse.txt", "300 200 305 205")) << ReadFile(game.Path() / "mouse.txt");
  int px = -1, py = -1;
  x.PointerPosition(window, px, py);
  EXPECT_EQ(px, 300);
  EXPECT_EQ(py, 200);

  // The script's one ENGINE:Exit() is in AppShouldExit, so the close request has to come before
  // get(), which blocks until the run returns.
  x.RequestClose(window);
  const auto result = run.get();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
