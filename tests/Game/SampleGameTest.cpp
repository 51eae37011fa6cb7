// The sample game, as the build assembles it, played from start to its own end.

#include <gtest/gtest.h>

#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SampleGame, RunsItsDemonstrationToItsEnd) {
  ORN::Test::TempDir dir;
  ORN::Test::GameFolder game(dir.Path(), ORN::Test::SampleGameFolder());
  // A short demonstration, in a window.
  const auto script = game.Path() / "assets/Scripts/ApplicationManager.lua";
  std::string text = ORN::Test::ReadFile(script);
  const std::string length = "local DEMO_SECONDS = 30";
  ASSERT_NE(text.find(length), std::string::npos);
  text.replace(text.find(length), length.size(), "local DEMO_SECONDS = 2");
  ORN::Test::WriteFile(script, text);
  const auto storage = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Vandrel Studios" / "Harbour Lights" /
                       "Release";
  ORN::Test::WriteWindowedPlayer(storage);

  const auto run = game.Run({}, 180.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;

  const std::string log = ORN::Test::ReadFile(storage / "Log.log");
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
  EXPECT_NE(log.find("Info:    Profiling results:\ncall tree"), std::string::npos) << log;
  EXPECT_NE(log.find("ORN::CEngine::EngineRender"), std::string::npos);
  EXPECT_NE(log.find("Info:    Frame time by zone:\naverage frame ("), std::string::npos);
}

}  // namespace
