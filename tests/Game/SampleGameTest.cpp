// The sample game, as the build assembles it, played from start to its own end.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDriver.h"

namespace {

// Replaces one line of the sample game's script.
void Patch(const std::filesystem::path& script, const std::string& line, const std::string& replacement) {
  std::string text = ORN::Test::ReadFile(script);
  const std::size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos) << line;
  text.replace(at, line.size(), replacement);
  ORN::Test::WriteFile(script, text);
}

TEST(SampleGame, RunsItsDemonstrationAndCreditsToItsEnd) {
  ORN::Test::TempDir dir;
  ORN::Test::GameFolder game(dir.Path(), ORN::Test::SampleGameFolder());
  // A short demonstration and fast credits, in a window.
  const auto script = game.Path() / "assets/Scripts/ApplicationManager.lua";
  Patch(script, "local DEMO_SECONDS = 30", "local DEMO_SECONDS = 2");
  Patch(script, "local CREDITS_SPEED = 90", "local CREDITS_SPEED = 900");
  Patch(script, "local BOAT_SECONDS = 12", "local BOAT_SECONDS = 0.5");  // the boat crosses, and crosses again
  const auto storage = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Vandrel Studios" / "Harbour Lights" /
                       "Release";
  ORN::Test::WriteWindowedPlayer(storage, R"({"Layout": {"FullScreen": "0"}, "Configuration": {"LogLevel": "3"}})");

  const auto run = game.Run({}, 180.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;

  const std::string log = ORN::Test::ReadFile(storage / "Log.log");
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
  EXPECT_NE(log.find("Info:    Script: Harbour Lights: playing harbour_theme by the sea\n"), std::string::npos) << log;
  const std::size_t over = log.find("Harbour Lights: the demonstration is over");
  const std::size_t rolls = log.find("Harbour Lights: the credits roll");
  const std::size_t ended = log.find("Harbour Lights: the credits are over");
  EXPECT_LT(over, rolls) << log;
  EXPECT_LT(rolls, ended) << log;
  EXPECT_NE(ended, std::string::npos) << log;
  EXPECT_NE(log.find("Info:    Profiling results:\ncall tree"), std::string::npos) << log;
  EXPECT_NE(log.find("ORN::CEngine::EngineRender"), std::string::npos);
  EXPECT_EQ(log.find("Frame time by zone"), std::string::npos) << "the call tree is the one report at exit";
  const std::size_t crossed = log.find("Info:    Script: Harbour Lights: the boat has crossed the harbour\n");
  EXPECT_NE(crossed, std::string::npos) << log;
  EXPECT_NE(log.find("the boat has crossed", crossed + 1), std::string::npos) << "and the next boat too";
}

// The title screen: pointing at a thing lifts it; a click on the visible part of a thing
// finds it, a click on the transparent corner of its picture does not.
TEST(SampleGame, ThingsAreFoundByTheirVisiblePixels) {
  ORN::Test::TempDir dir;
  ORN::Test::GameFolder game(dir.Path(), ORN::Test::SampleGameFolder());
  const auto storage = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Vandrel Studios" / "Harbour Lights" /
                       "Release";
  ORN::Test::WriteWindowedPlayer(storage, R"({"Layout": {"FullScreen": "0"}, "Configuration": {"LogLevel": "3"}})");
  game.UseSharedDisplay();  // the test drives this display
  auto run = std::async(std::launch::async, [&] { return game.Run({}, 120.0); });
  const auto waitForLog = [&](const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (ORN::Test::ReadFile(storage / "Log.log").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  };
  ASSERT_TRUE(waitForLog("Harbour Lights: started"));
  ORN::Test::XDriver x;
  const unsigned long window = x.FindWindow("Harbour Lights", 20.0);
  ASSERT_NE(window, 0u);
  x.Focus(window);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  EXPECT_TRUE(waitForLog("Harbour Lights: the title screen has the focus"));
  x.MovePointer(window, 520, 380);
  EXPECT_TRUE(waitForLog("Harbour Lights: pointing at the key")) << ORN::Test::ReadFile(storage / "Log.log");

  // The coin's picture covers (236, 356) to (364, 484); its corners are clear.
  x.Click(window, 240, 360);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  x.Click(window, 300, 420);
  EXPECT_TRUE(waitForLog("Harbour Lights: found the coin")) << ORN::Test::ReadFile(storage / "Log.log");
  // It rises, grows and fades by an effector, which deletes itself at its end.
  EXPECT_TRUE(waitForLog("Harbour Lights: put away the coin")) << ORN::Test::ReadFile(storage / "Log.log");
  x.RequestClose(window);
  const auto result = run.get();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const std::string log = ORN::Test::ReadFile(storage / "Log.log");
  EXPECT_EQ(log.find("found the"), log.rfind("found the")) << log;  // once, not for the corner
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
}

}  // namespace
