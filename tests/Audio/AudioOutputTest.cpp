// What really comes out: OpenAL Soft's wave-file writer takes the place of the sound
// card, and the samples it wrote are measured. A tone played at full Sound volume and
// again with the category at half must come out at the two volumes the tracks apply
// (0.99 and 0.49 of the file's own level).
//
// This program holds this one test: OpenAL reads its configuration once per process, so
// the writer must be chosen before anything else opens a device.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "Audio/AudioManager.h"
#include "Audio/SoundTrack.h"
#include "tests/Audio/AudioTestSupport.h"
#include "tests/System/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kAmplitude = 0.25f;  // of full scale, in the file

struct SWave {
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// The 16-bit PCM samples of a wave file; its data runs to the end of the file.
SWave ReadWave(const std::string& bytes) {
  SWave wave;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (id == "fmt " && at + 12 <= bytes.size()) {
      std::uint16_t channels = 0;
      std::memcpy(&channels, bytes.data() + at + 10, 2);
      wave.channels = channels;
    }
    if (id == "data") {
      for (std::size_t i = at + 8; i + 2 <= bytes.size(); i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + i, 2);
        wave.samples.push_back(sample / 32768.0f);
      }
      break;
    }
    at += 8 + size + (size & 1);
  }
  return wave;
}

// The root mean square of the left channel in the middle half of each stretch of sound
// (the edges, where the gain ramps, are left out).
std::vector<double> BurstLevels(const SWave& wave, std::size_t minimumFrames = 4410) {
  std::vector<double> levels;
  const std::size_t frames = wave.samples.size() / static_cast<std::size_t>(wave.channels);
  const auto left = [&](std::size_t frame) { return wave.samples[frame * static_cast<std::size_t>(wave.channels)]; };
  std::size_t frame = 0;
  while (frame < frames) {
    while (frame < frames && std::fabs(left(frame)) < 0.01f) ++frame;
    const std::size_t start = frame;
    std::size_t quiet = 0;
    // A burst ends after 20 ms without a loud sample (a sine passes zero often).
    while (frame < frames && quiet < 882) {
      quiet = std::fabs(left(frame)) < 0.01f ? quiet + 1 : 0;
      ++frame;
    }
    const std::size_t end = frame - quiet;
    if (end <= start + minimumFrames) continue;  // too short to be one of ours
    double sum = 0.0;
    const std::size_t from = start + (end - start) / 4, to = end - (end - start) / 4;
    for (std::size_t f = from; f < to; ++f) sum += static_cast<double>(left(f)) * left(f);
    levels.push_back(std::sqrt(sum / static_cast<double>(to - from)));
  }
  return levels;
}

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

  const SWave wave = ReadWave(ORN::Test::ReadFile(output));
  ASSERT_EQ(wave.channels, 2);
  const std::vector<double> levels = BurstLevels(wave);
  ASSERT_EQ(levels.size(), 2u);
  // The second at the first's level times 0.49 / 0.99 (0.495), well within a hundredth.
  EXPECT_NEAR(levels[1] / levels[0], 0.49 / 0.99, 0.005);
  // The first at 0.99 of the file's own level, times the gain with which OpenAL places a
  // mono source between two speakers (below 1, well above silence).
  const std::vector<double> source = BurstLevels(ReadWave(ORN::Test::ReadFile(clip)), 1);
  ASSERT_EQ(source.size(), 1u);
  const double gain = levels[0] / (0.99 * source[0]);
  EXPECT_GT(gain, 0.5);
  EXPECT_LT(gain, 1.0);
}

}  // namespace
