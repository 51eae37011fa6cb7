// What really comes out: OpenAL Soft's wave-file writer takes the place of the sound
// card, and the samples it wrote are measured. A tone played at full Sound volume and
// again with the category at half must come out at the two volumes the tracks apply
// (0.99 and 0.49 of the file's own level).
//
// This program holds this one test: OpenAL reads its configuration once per process, so
// the writer must be chosen before anything else opens a device.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Audio/AudioManager.h"
#include "Audio/SoundTrack.h"
#include "tests/Audio/AudioTestSupport.h"
#include "tests/System/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kAmplitude = 0.25f;  // of full scale, in the file

TEST(AudioOutputWave, ATonePlaysAtTheVolumeOfItsCategory) {
  ORN::Test::TempDir dir;
  const auto output = dir / "out.wav";
  const auto config = dir / "alsoft.conf";
  ORN::Test::WriteFile(config,
                       "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                       "[wave]\nfile = " + output.string() + "\n");
  ORN::Test::ScopedEnvironment environment;
  environment.Set("ALSOFT_CONF", config.string());
  environment.Set("ALSOFT_DRIVERS", "wave");
  const auto clip = dir / "tone.wav";
  ORN::Test::WriteFile(clip, ORN::Test::MakeToneFile(0.6, ".wav", kAmplitude));

  {
    ORN::CAudioManager am;
    ASSERT_TRUE(am.IsAudioDevicePresent());
    ASSERT_TRUE(am.LoadSound("tone", clip.string()));
    auto* tone = static_cast<ORN::CSoundTrack*>(am.LookUpTrack(ORN::ETrackList::Sounds, "tone"));
    for (float category : {1.0f, 0.5f}) {
      am.SetSoundVolume(category);
      am.PlaySound("tone", false);
      am.Update(0.0f);
      while (tone->IsPlaying()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        am.Update(0.01f);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a gap of silence
    }
  }  // the device closes: the writer completes its file

  const ORN::Test::SWaveSamples wave = ORN::Test::ReadWaveSamples(ORN::Test::ReadFile(output));
  ASSERT_EQ(wave.channels, 2);
  const std::vector<double> levels = ORN::Test::MeasureBursts(wave);
  ASSERT_EQ(levels.size(), 2u);
  // The second at the first's level times 0.49 / 0.99 (0.495), well within a hundredth.
  EXPECT_NEAR(levels[1] / levels[0], 0.49 / 0.99, 0.005);
  // The first at 0.99 of the file's own level, times the gain with which OpenAL places a
  // mono source between two speakers (below 1, well above silence).
  const std::vector<double> source = ORN::Test::MeasureBursts(ORN::Test::ReadWaveSamples(ORN::Test::ReadFile(clip)), 1);
  ASSERT_EQ(source.size(), 1u);
  const double gain = levels[0] / (0.99 * source[0]);
  EXPECT_GT(gain, 0.5);
  EXPECT_LT(gain, 1.0);
}

}  // namespace
