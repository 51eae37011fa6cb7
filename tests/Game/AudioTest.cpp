// The engine's audio start-up, seen from outside the real program: the silent mode when
// no device opens, the settings' volumes reaching what OpenAL's wave-file writer records
// in place of a sound card, and the sample game with sound files it cannot play.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/Game/RecordingApplication.h"
#include "tests/System/ScopedEnvironment.h"
#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/SoundLayouts.h"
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

// The sample game's click a damaged WAVE file (the audio library's reader divides by its
// sample size of 0), its music FLAC of 12 bits a sample (the reader aborts the program at
// the first play) and its sea three channels (played as silence): each is refused with the
// file and the reason, and the game plays its demonstration and credits to their end.
TEST(SampleGameSound, FilesTheAudioLibraryCannotPlayAreRefusedAndTheGamePlaysOn) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path(), ORN::Test::SampleGameFolder());
  const auto script = game.Path() / "assets/Scripts/ApplicationManager.lua";
  std::string text = ReadFile(script);
  for (const auto& [line, replacement] : {std::pair<std::string, std::string>{"DEMO_SECONDS = 30", "DEMO_SECONDS = 4"},
                                          {"CREDITS_SPEED = 90", "CREDITS_SPEED = 900"}}) {
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    text.replace(at, line.size(), replacement);
  }
  ORN::Test::WriteFile(script, text);
  game.Write("assets/Sounds/click.wav", std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20));
  game.Write("assets/Music/harbour_theme.ogg", ORN::Test::MakeFlacFile(10.0, 2, 12));
  ORN::Test::SWaveLayout threeChannels;
  threeChannels.channels = 3;
  game.Write("assets/Music/sea_ambience.ogg", ORN::Test::MakeWaveFile(2.0, threeChannels));
  const auto storage = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Vandrel Studios" / "Harbour Lights" /
                       "Release";
  ORN::Test::WriteWindowedPlayer(storage, R"({"Layout": {"FullScreen": "0"}, "Configuration": {"LogLevel": "3"}})");

  const auto run = game.Run({}, 180.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.signal, 0) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string log = ReadFile(storage / "Log.log");
  for (const char* line : {
           "assets/Sounds/click.wav - sound can't be loaded: the sound's format chunk is missing before its data.",
           "click - can't load.",
           "assets/Music/harbour_theme.ogg - sound can't be loaded: the sound's bits per sample 12 is not valid.",
           "harbour_theme - can't load.",
           "assets/Music/sea_ambience.ogg - sound can't be loaded: the sound's channel count 3 is not valid.",
           "sea - can't load.",
           "Harbour Lights: the credits are over"}) {
    EXPECT_NE(log.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << log;
  }
}

}  // namespace
