// The sample game, as the build assembles it, played from start to its own end.

#include <gtest/gtest.h>

#include "tests/support/GameRunner.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SampleGame, RunsItsDemonstrationToItsEnd) {
  ORN::Test::TempDir dir;
  ORN::Test::GameFolder game(dir.Path(), ORN::Test::SampleGameFolder());
  const auto run = game.Run({}, 120.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;

  const auto storage = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Vandrel Studios" / "Harbour Lights" /
                       "Release";
  const std::string log = ORN::Test::ReadFile(storage / "Log.log");
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
  EXPECT_NE(log.find("Info:    Profiling results:\ncall tree"), std::string::npos) << log;
  EXPECT_NE(log.find("ORN::CEngine::EngineRender"), std::string::npos);
}

}  // namespace
