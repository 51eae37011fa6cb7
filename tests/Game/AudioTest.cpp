// The engine's audio start-up, seen from outside the real program: the silent mode when
// no device opens, and the settings' volumes reaching what OpenAL's wave-file writer
// records in place of a sound card.

#include <gtest/gtest.h>

#include "tests/Game/RecordingApplication.h"
#include "tests/System/ScopedEnvironment.h"
#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// Plays the tone twice, the second time with the Sound category's ratio at 4, and ends.
// In test mode, so that a focus taken by another test's window pauses nothing.
const char kTwoTones[] = R"lua(
function App:StartApplication()
  ENGINE:SetTestMode(true)
  Record("device " .. tostring(ENGINE:IsAudioDevicePresent()))
  Record("load " .. tostring(AM:LoadSound("tone", "assets/Sounds/tone.wav")) .. " " .. tostring(AM:IsSoundLoaded("tone")))
  AM:PlaySound("tone")
  ENGINE:GlobalTimerDoString("AM:SetSoundVolumeRatio(4); AM:StopSound('tone'); AM:PlaySound('tone')", 0.8)
  ENGINE:GlobalTimerDoString("Record('exit'); ENGINE:Exit()", 1.6)
end
function DisplayMessage(text, caption) Record(caption .. ": " .. text) end
)lua";

class Audio : public ::testing::Test {
 protected:
  Audio() {
    game.WriteScript("ApplicationManager.lua", std::string(ORN::Test::kEngineCallbackDefaults) + ORN::Test::kRecordingApplication + kTwoTones);
    game.Write("assets/Sounds/tone.wav", ORN::Test::MakeToneFile(0.5, ".wav", 0.25f));
  }
  ORN::Test::TempDir dir;
  GameFolder game{dir.Path()};
  ORN::Test::ScopedEnvironment environment;
};

TEST_F(Audio, WithoutADeviceTheGameWarnsOnceAndRunsSilently) {
  environment.Set("ORN_NO_AUDIO_DEVICE", "1");
  ORN::Test::WriteFile(game.StorageFolder() / "config.json", R"({"Configuration": {"LogLevel": "2"}})");
  const auto run = game.Run();
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Before the scripts' start the message is a message box.
  EXPECT_NE(run.output.find("No sound card."), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(game.Path() / "calls.txt"), "device false\nload true false\nexit\n");
  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  EXPECT_NE(log.find("Warning: Audio device is not created.\n"), std::string::npos) << log;
}

// The settings' Sound volume is set when the audio starts; the current player's takes its
// place when the players are loaded.
TEST_F(Audio, TheCurrentPlayersVolumeReachesTheSamples) {
  const auto output = dir / "out.wav";
  const auto config = dir / "alsoft.conf";
  ORN::Test::WriteFile(config,
                       "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                       "[wave]\nfile = " + output.string() + "\n");
  environment.Set("ALSOFT_CONF", config.string());
  environment.Set("ALSOFT_DRIVERS", "wave");
  ORN::Test::WriteWindowedPlayer(game.StorageFolder(),
                                 R"({"Layout": {"FullScreen": "0"}, "Configuration": {"SoundVolume": "0.75"}})",
                                 R"("SoundVolume":"0.25")");
  const auto run = game.Run();
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadFile(game.Path() / "calls.txt"), "device true\nload true true\nexit\n");

  // 0.25 x 0.999 gives 0.24; with the ratio 4, 0.999 gives 0.99.
  const auto levels = ORN::Test::MeasureBursts(ORN::Test::ReadWaveSamples(ReadFile(output)));
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_NEAR(levels[0] / levels[1], 0.24 / 0.99, 0.005);
}

}  // namespace
