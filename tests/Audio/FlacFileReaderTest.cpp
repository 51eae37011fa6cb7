// The program's FLAC reader, as the audio library uses it: it is the reader the library
// picks for a FLAC file once registered, it reads the samples written, 16 bits each, and
// a seek lands on the sample asked for; frames of another sample size play, and frames of
// another channel count are left out as silence of their own length.

#include <gtest/gtest.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundFileFactory.hpp>
#include <SFML/Audio/SoundFileReader.hpp>
#include <SFML/System/MemoryInputStream.hpp>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Audio/SoundFileFormat.h"
#include "System/FlacFileReader.h"
#include "tests/support/SoundLayouts.h"

namespace {

using ORN::Test::MakeFlacFile;
using ORN::Test::MakeWaveFile;
using ORN::Test::SFlacLayout;
using ORN::Test::SWaveLayout;

constexpr double kSeconds = 1.0;  // 44,100 samples a channel: ten whole frames and a short one
constexpr std::size_t kBlock = 4096;

std::vector<sf::Int16> ReadAll(sf::InputSoundFile& file) {
  std::vector<sf::Int16> samples(static_cast<std::size_t>(file.getSampleCount()) + 1000);
  samples.resize(static_cast<std::size_t>(file.read(samples.data(), samples.size())));
  return samples;
}

// The tone as the library's WAVE reader gives it, from a WAVE file of that sample size.
std::vector<sf::Int16> WaveSamples(int channels, int bits) {
  SWaveLayout layout;
  layout.channels = channels;
  layout.bitsPerSample = bits;
  const std::string wave = MakeWaveFile(kSeconds, layout);
  sf::InputSoundFile file;
  EXPECT_TRUE(file.openFromMemory(wave.data(), wave.size()));
  return ReadAll(file);
}

// The samples read are as many as expected, each at most `tolerance` from its own.
void ExpectSamples(const std::vector<sf::Int16>& got, const std::vector<sf::Int16>& expected, int tolerance) {
  ASSERT_EQ(got.size(), expected.size());
  int largest = 0;
  for (std::size_t i = 0; i < got.size(); ++i) largest = std::max(largest, std::abs(got[i] - expected[i]));
  EXPECT_LE(largest, tolerance);
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct SDecodeCase {
  const char* what;
  SFlacLayout layout;
  int waveBits;   // the WAVE file whose samples the FLAC file's are held to
  int tolerance;  // how far apart they may be (the frames of fewer bits round differently)
  std::size_t silentFrom = kNone;  // the first sample of each channel that is left out
  // Whether the decoder can place samples by the frames' numbers (not when a frame holds
  // more samples than the stream info's block size, by which the numbers count).
  bool seeks = true;
};

SFlacLayout Layout(int channels, int bits, int frameBits = 0, int frameChannels = 0, int largestBlock = 4096) {
  SFlacLayout layout;
  layout.channels = channels;
  layout.bitsPerSample = bits;
  layout.frameBits = frameBits;
  layout.frameChannels = frameChannels;
  layout.fromFrame = 2;
  layout.largestBlock = largestBlock;
  return layout;
}

// Every file is read whole, then from places within frames, at the start of the frames
// that differ, back at the start (as a looping stream does) and near the end; each read
// gives the samples from there on, and a seek past the end gives none.
TEST(FlacFileReader, ReadsTheSamplesWrittenFromWhereverItSeeks) {
  ORN::RegisterFlacFileReader();
  const SDecodeCase cases[] = {
      {"16 bits, mono", Layout(1, 16), 16, 0},
      {"16 bits, stereo", Layout(2, 16), 16, 0},
      {"24 bits, stereo", Layout(2, 24), 24, 0},
      {"8 bits, stereo", Layout(2, 8), 8, 0},
      {"32 bits, six channels", Layout(6, 32), 32, 0},
      {"16 bits whose later frames are of 12", Layout(2, 16, 12), 16, 16},
      {"16 bits whose later frames are of 20", Layout(2, 16, 20), 16, 1},
      {"stereo whose later frames are mono", Layout(2, 16, 0, 1), 16, 0, 2 * kBlock},
      {"mono whose later frames are stereo", Layout(1, 16, 0, 2), 16, 0, 2 * kBlock},
      {"frames larger than the stream info's largest", Layout(2, 16, 0, 0, 2048), 16, 0, 0, false},
  };
  for (const SDecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const unsigned channels = static_cast<unsigned>(c.layout.channels);
    const std::string flac = MakeFlacFile(kSeconds, c.layout);
    std::vector<sf::Int16> expected = WaveSamples(c.layout.channels, c.waveBits);
    if (c.silentFrom != kNone) {
      std::fill(expected.begin() + static_cast<std::ptrdiff_t>(c.silentFrom * channels), expected.end(), sf::Int16{0});
    }

    const std::unique_ptr<sf::SoundFileReader> reader(
        sf::SoundFileFactory::createReaderFromMemory(flac.data(), flac.size()));
    ASSERT_TRUE(reader);
    EXPECT_TRUE(ORN::IsFlacFileReader(*reader));

    sf::InputSoundFile file;
    ASSERT_TRUE(file.openFromMemory(flac.data(), flac.size()));
    EXPECT_EQ(file.getChannelCount(), channels);
    EXPECT_EQ(file.getSampleRate(), 44100u);
    ASSERT_EQ(file.getSampleCount(), expected.size());
    ExpectSamples(ReadAll(file), expected, c.tolerance);

    const std::size_t frames = expected.size() / channels;
    for (const std::size_t at : {std::size_t{5000}, 2 * kBlock, 2 * kBlock - 3, std::size_t{30001}, std::size_t{0},
                                 frames - 100, frames - 1}) {
      if (!c.seeks && at != 0) continue;
      SCOPED_TRACE("from " + std::to_string(at));
      file.seek(at * channels);
      const std::vector<sf::Int16> rest(expected.begin() + static_cast<std::ptrdiff_t>(at * channels), expected.end());
      ExpectSamples(ReadAll(file), rest, c.tolerance);
    }
    file.seek(frames * channels);
    EXPECT_TRUE(ReadAll(file).empty());
    file.seek(0);
    ExpectSamples(ReadAll(file), expected, c.tolerance);
  }
}

// The library asks its readers in the order they were registered, and registers its own
// at the first sound file it opens. In a process where a sound file was opened before the
// program's reader was registered, the library's own FLAC reader comes first: the check
// then refuses FLAC files rather than let that reader play them. (In a process of its
// own: the test's other cases register the program's reader first.)
TEST(FlacFileReader, RegisteredAfterTheLibrarysOwnReadersItIsNotUsedAndFlacIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string wave = MakeWaveFile(0.1, SWaveLayout());
  const std::string flac = MakeFlacFile(0.1, 2, 16);
  EXPECT_EXIT(
      {
        sf::InputSoundFile first;
        const bool waveRead = first.openFromMemory(wave.data(), wave.size());
        ORN::RegisterFlacFileReader();
        const std::unique_ptr<sf::SoundFileReader> reader(
            sf::SoundFileFactory::createReaderFromMemory(flac.data(), flac.size()));
        sf::MemoryInputStream input;
        input.open(flac.data(), flac.size());
        std::string refusal;
        const bool taken = ORN::CheckSoundFileFormat(input, &refusal);
        std::_Exit(waveRead && reader && !ORN::IsFlacFileReader(*reader) && !taken &&
                           refusal == "the program's FLAC reader is not in use"
                       ? 0
                       : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
