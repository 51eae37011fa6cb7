// The real program's music stands still while the window is away and plays on when it
// comes back.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "tests/Game/RecordingApplication.h"
#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XDriver.h"

namespace {

using ORN::Test::ReadFile;

// Records the music's position when the focus loss completes and when the focus is back.
const char kMusicManager[] = R"lua(
function App:StartApplication()
  AM:LoadMusic("long", "assets/Music/long.wav")
  AM:PlayMusic("long", false)
  Record("StartApplication")
end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() Record("lost at " .. AM:GetCurrentMusicTrackPosition()) end
function App:IsAppFullyInitialized() return true end
function App:AppFocusGain() Record("back at " .. AM:GetCurrentMusicTrackPosition()) end
function App:AppShouldExit() ENGINE:Exit() end
)lua";

double After(const std::string& calls, const std::string& prefix) {
  const auto at = calls.find(prefix);
  return at == std::string::npos ? -1.0 : std::stod(calls.substr(at + prefix.size()));
}

TEST(AudioFocus, MusicStandsStillWhileTheWindowIsAway) {
  ORN::Test::TempDir dir;
  ORN::Test::GameFolder game(dir.Path());
  game.WriteScript("ApplicationManager.lua", std::string(ORN::Test::kEngineCallbackDefaults) + ORN::Test::kRecordingApplication + kMusicManager);
  game.Write("assets/Music/long.wav", ORN::Test::MakeToneFile(30.0));
  ORN::Test::WriteWindowedPlayer(game.StorageFolder());
  game.UseSharedDisplay();  // the test drives this display
  auto run = std::async(std::launch::async, [&] { return game.Run({}, 90.0); });
  const auto calls = [&] { return ReadFile(game.Path() / "calls.txt"); };
  const auto waitFor = [&](const std::string& text) {
    return ORN::Test::WaitUntil([&] { return calls().find(text) != std::string::npos; });
  };
  ORN::Test::XDriver x;
  ASSERT_TRUE(waitFor("StartApplication\n")) << calls();
  const unsigned long window = x.FindWindow("Test Game", 20.0);
  ASSERT_NE(window, 0u);
  x.Focus(window);
  ASSERT_TRUE(ORN::Test::WaitUntil([&] { return x.HasFocus(window); }));

  x.FocusElsewhere();
  ASSERT_TRUE(waitFor("lost at ")) << calls();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  x.Focus(window);
  ASSERT_TRUE(waitFor("back at ")) << calls();
  x.RequestClose(window);
  const auto result = run.get();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  // Away for a second and a half, the music moved on by a few frames at most.
  const double lost = After(calls(), "lost at ");
  const double back = After(calls(), "back at ");
  EXPECT_GT(lost, 0.0) << calls();
  EXPECT_GE(back, lost) << calls();
  EXPECT_LT(back - lost, 0.5) << calls();
}

}  // namespace
