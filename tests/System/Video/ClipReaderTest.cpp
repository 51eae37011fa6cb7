// Reading clips on the calling thread: headers and properties, packets in order, seeking
// through keyframes (also over clips large enough for the bisection), the sound beside
// the picture, and damaged input (granule positions no file can hold, sample rates no
// stream has, sound that never tells its place in time among it).

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "System/SoundFormat.h"
#include "System/Video/TheoraClipReader.h"
#include "System/Video/YuvToArgb.h"
#include "tests/support/OggEdits.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestClips.h"
#include "tools/assetgen/VorbisWriter.h"

namespace ORN {
namespace Test {
namespace {

using AssetGen::EChromaLayout;
using AssetGen::SYuvClipFormat;
using EPacket = TheoraClipReader::EPacket;

// A counting clip over a large picture of noise: keyframes spread over many pages, so
// that seeking has to search the file.
std::string LargeCountingClip(int frames, int keyframeInterval) {
  SYuvClipFormat format;
  format.frameWidth = format.frameHeight = format.pictureWidth = format.pictureHeight = 256;
  format.frameCount = frames;
  format.keyframeInterval = keyframeInterval;
  return AssetGen::EncodeOggTheoraYuv(format, [keyframeInterval](int n, AssetGen::SYuvPlanes& planes) {
    std::mt19937 noise(static_cast<unsigned>(n / keyframeInterval));
    for (auto& sample : planes.y) sample = static_cast<std::uint8_t>(16 + noise() % 220);
    planes.Fill(0, 0, 16, 16, CountingLuma(n), 128, 128);
  });
}

// The luma of the top-left pixel of the last decoded picture.
int TopLeftLuma(TheoraClipReader& reader) {
  th_ycbcr_buffer planes;
  if (!reader.Picture(planes)) return -1;
  return planes[0].data[0];
}

// The whole luma plane of the last decoded picture.
std::vector<std::uint8_t> Luma(TheoraClipReader& reader) {
  std::vector<std::uint8_t> out;
  th_ycbcr_buffer planes;
  if (!reader.Picture(planes)) return out;
  for (int row = 0; row < planes[0].height; ++row) {
    const unsigned char* line = planes[0].data + row * planes[0].stride;
    out.insert(out.end(), line, line + planes[0].width);
  }
  return out;
}

struct SOpened {
  explicit SOpened(std::string bytes) : source(std::move(bytes)), reader(source) {}
  CMemorySource source;
  TheoraClipReader reader;
  std::string error;
  bool Open() { return reader.Open(&error); }
  // Reads on to the end of the clip; the number of packets read.
  int DecodeToEnd() {
    std::int64_t frame = -1;
    int packets = 0;
    while (reader.DecodeNext(&frame) != EPacket::End) ++packets;
    return packets;
  }
};

TEST(ClipReader, PropertiesComeFromTheHeadersAndTheLastTheoraPage) {
  struct SCase {
    const char* name;
    SYuvClipFormat format;
    double soundSeconds;  // 0: none
    th_pixel_fmt pixelFormat;
  };
  SYuvClipFormat plain;
  plain.frameWidth = 48;
  plain.frameHeight = 32;
  plain.pictureWidth = 48;
  plain.pictureHeight = 32;
  plain.frameCount = 25;
  plain.fpsNumerator = 25;
  SYuvClipFormat offset = plain;
  offset.pictureX = 6;
  offset.pictureY = 4;
  offset.pictureWidth = 30;
  offset.pictureHeight = 22;
  offset.fpsNumerator = 30000;
  offset.fpsDenominator = 1001;
  offset.frameCount = 12;
  offset.chroma = EChromaLayout::k422;
  SYuvClipFormat full = plain;
  full.chroma = EChromaLayout::k444;
  full.frameCount = 10;
  full.fpsNumerator = 10;
  const SCase cases[] = {
      {"4:2:0", plain, 0.0, TH_PF_420},
      {"4:2:2 with a picture offset", offset, 0.0, TH_PF_422},
      // The sound runs on after the picture: its pages come last in the file, and the
      // clip's length is still the picture's.
      {"4:4:4 with a longer sound", full, 2.5, TH_PF_444},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AssetGen::SSignal sound = Tone(c.soundSeconds);
    SOpened clip(AssetGen::EncodeOggTheoraYuv(c.format, [](int, AssetGen::SYuvPlanes&) {},
                                              c.soundSeconds > 0.0 ? &sound : nullptr));
    ASSERT_TRUE(clip.Open()) << clip.error;
    const TheoraClipInfo& info = clip.reader.Info();
    EXPECT_EQ(info.region.codedWidth, c.format.frameWidth);
    EXPECT_EQ(info.region.codedHeight, c.format.frameHeight);
    EXPECT_EQ(info.region.x, c.format.pictureX);
    EXPECT_EQ(info.region.y, c.format.pictureY);
    EXPECT_EQ(info.region.width, c.format.pictureWidth);
    EXPECT_EQ(info.region.height, c.format.pictureHeight);
    EXPECT_EQ(info.pixelFormat, c.pixelFormat);
    EXPECT_EQ(info.frameCount, c.format.frameCount);
    const double fps = static_cast<double>(c.format.fpsNumerator) / c.format.fpsDenominator;
    EXPECT_DOUBLE_EQ(info.fps, fps);
    EXPECT_DOUBLE_EQ(info.duration, c.format.frameCount / fps);
    EXPECT_EQ(info.hasAudio, c.soundSeconds > 0.0);
    if (info.hasAudio) {
      EXPECT_EQ(info.audioChannels, 1);
      EXPECT_EQ(info.audioRate, 22050);
    }
  }
}

TEST(ClipReader, PacketsComeInOrderNumberedByTheirFrame) {
  SOpened clip(CountingClip(20));
  ASSERT_TRUE(clip.Open()) << clip.error;
  for (int n = 0; n < 20; ++n) {
    std::int64_t frame = -1;
    ASSERT_EQ(clip.reader.DecodeNext(&frame), EPacket::Frame) << n;
    EXPECT_EQ(frame, n);
    EXPECT_EQ(TopLeftLuma(clip.reader), CountingLuma(n));
  }
  std::int64_t frame = -1;
  EXPECT_EQ(clip.reader.DecodeNext(&frame), EPacket::End);
  EXPECT_EQ(clip.reader.DecodeNext(&frame), EPacket::End);
}

TEST(ClipReader, ARepeatedFrameIsADuplicateWithThePictureBeforeIt) {
  SYuvClipFormat format;
  format.frameWidth = format.frameHeight = format.pictureWidth = format.pictureHeight = 32;
  format.frameCount = 6;
  format.repeatEvery = 2;  // drawn 0, 1, 2, 3, 4, 5 and shown 0, 1, 1, 2, 3, 3, 4, 5, 5
  SOpened clip(AssetGen::EncodeOggTheoraYuv(
      format, [](int n, AssetGen::SYuvPlanes& planes) { planes.Fill(CountingLuma(n), 128, 128); }));
  ASSERT_TRUE(clip.Open()) << clip.error;
  EXPECT_EQ(clip.reader.Info().frameCount, 9);
  const int pictures[9] = {0, 1, 1, 2, 3, 3, 4, 5, 5};
  for (int n = 0; n < 9; ++n) {
    std::int64_t frame = -1;
    ASSERT_EQ(clip.reader.DecodeNext(&frame), n % 3 == 2 ? EPacket::Duplicate : EPacket::Frame) << n;
    EXPECT_EQ(frame, n);
    EXPECT_EQ(TopLeftLuma(clip.reader), CountingLuma(pictures[n]));
  }
}

TEST(ClipReader, SeeksLandOnTheFrameThroughTheKeyframeBeforeIt) {
  // Keyframes every 8 frames; a small clip is searched page by page, a large one by
  // bisection first.
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "large clip" : "small clip");
    SOpened clip(large ? LargeCountingClip(30, 8) : CountingClip(30, 10, 8));
    ASSERT_TRUE(clip.Open()) << clip.error;
    if (large) {
      ASSERT_GT(clip.source.GetSize(), 4u * 65536u);
    }
    // The pictures of plain decoding from the start.
    std::vector<std::vector<std::uint8_t>> pictures;
    std::int64_t frame = -1;
    while (clip.reader.DecodeNext(&frame) == EPacket::Frame) pictures.push_back(Luma(clip.reader));
    ASSERT_EQ(pictures.size(), 30u);
    for (const int target : {13, 29, 0, 8, 7, 21, 1, 16, 15}) {
      SCOPED_TRACE(target);
      ASSERT_TRUE(clip.reader.SeekToFrame(target));
      ASSERT_EQ(clip.reader.DecodeNext(&frame), EPacket::Frame);
      EXPECT_EQ(frame, target);
      EXPECT_EQ(TopLeftLuma(clip.reader), CountingLuma(target));
      EXPECT_TRUE(Luma(clip.reader) == pictures[static_cast<std::size_t>(target)]);
      // Decoding goes on from there.
      if (target < 29) {
        ASSERT_EQ(clip.reader.DecodeNext(&frame), EPacket::Frame);
        EXPECT_EQ(frame, target + 1);
        EXPECT_TRUE(Luma(clip.reader) == pictures[static_cast<std::size_t>(target + 1)]);
      }
    }
    EXPECT_FALSE(clip.reader.SeekToFrame(30)) << "there is no frame 30";
    EXPECT_EQ(clip.reader.DecodeNext(&frame), EPacket::End);
  }
}

class CRecordingSink : public TheoraAudioSink {
 public:
  void OnAudio(const float*, int frames, int channels, int rate, double time) override {
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 22050);
    if (!chunks.empty()) {
      // Each chunk follows the one before without a gap or an overlap.
      EXPECT_NEAR(time, chunks.back().time + chunks.back().frames / 22050.0, 1e-9);
    }
    chunks.push_back({time, frames});
  }
  void OnAudioReset(double time) override {
    resets.push_back(time);
    chunks.clear();
  }
  double Seconds() const {
    double total = 0.0;
    for (const auto& chunk : chunks) total += chunk.frames / 22050.0;
    return total;
  }
  struct SChunk {
    double time;
    int frames;
  };
  std::vector<SChunk> chunks;
  std::vector<double> resets;
};

TEST(ClipReader, TheSoundBesideThePictureGoesToTheSinkInStep) {
  const AssetGen::SSignal tone = Tone(3.0);
  SOpened clip(CountingClip(30, 10, 8, 32, &tone));
  CRecordingSink sink;
  clip.reader.SetAudioSink(&sink);
  ASSERT_TRUE(clip.Open()) << clip.error;
  clip.DecodeToEnd();
  ASSERT_FALSE(sink.chunks.empty());
  EXPECT_NEAR(sink.chunks.front().time, 0.0, 1e-9);
  EXPECT_NEAR(sink.Seconds(), 3.0, 0.01);

  ASSERT_TRUE(clip.reader.SeekToFrame(15));
  ASSERT_EQ(sink.resets, std::vector<double>{1.5});
  clip.DecodeToEnd();
  ASSERT_FALSE(sink.chunks.empty());
  EXPECT_GE(sink.chunks.front().time, 1.5);
  EXPECT_LT(sink.chunks.front().time, 1.75) << "little sound is lost around the seek";
  EXPECT_NEAR(sink.chunks.back().time + sink.chunks.back().frames / 22050.0, 3.0, 0.01);
}

TEST(ClipReader, InputWithoutAUsableTheoraStreamIsRefusedWithItsReason) {
  const std::string good = CountingClip(4);
  std::string garbage(5000, '\0');
  std::mt19937 random(7);
  for (char& c : garbage) c = static_cast<char>(random());
  const AssetGen::SSignal tone = Tone(0.5);
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "no Theora stream was found"},
      {"random bytes", garbage, "no Theora stream was found"},
      {"sound only", AssetGen::EncodeOggVorbis(tone, 0.2f, 77), "no Theora stream was found"},
      {"cut inside the headers", good.substr(0, 120), "the Theora headers are incomplete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SOpened clip(c.bytes);
    EXPECT_FALSE(clip.Open());
    EXPECT_EQ(clip.error, c.error);
    std::int64_t frame = -1;
    EXPECT_EQ(clip.reader.DecodeNext(&frame), EPacket::End);
    EXPECT_FALSE(clip.reader.SeekToFrame(0));
  }
}

TEST(ClipReader, DamagedVideoDataIsPassedOverToTheEnd) {
  const std::string good = CountingClip(30);
  // Bytes overwritten in the middle (pages there fail their checksum), and a clip cut off
  // in the middle of its data.
  std::string overwritten = good;
  for (std::size_t i = good.size() - 300; i < good.size() - 200; ++i) overwritten[i] = 'x';
  const std::string cut = good.substr(0, good.size() - 150);
  for (const std::string* bytes : {static_cast<const std::string*>(&overwritten), &cut}) {
    SOpened clip(*bytes);
    ASSERT_TRUE(clip.Open()) << clip.error;
    std::int64_t frame = -1;
    std::int64_t previous = -1;
    int pictures = 0;
    EPacket result;
    while ((result = clip.reader.DecodeNext(&frame)) != EPacket::End) {
      EXPECT_GT(frame, previous) << "numbers only grow";
      previous = frame;
      if (result == EPacket::Frame) ++pictures;
    }
    EXPECT_GT(pictures, 5);
    EXPECT_LT(pictures, 30);
    // Seeking into or past the damage finds the next frame there is, or the end.
    clip.reader.SeekToFrame(12);
    clip.reader.SeekToFrame(29);
    clip.reader.SeekToFrame(3);
    ASSERT_NE(clip.reader.DecodeNext(&frame), EPacket::End);
    EXPECT_EQ(frame, 3);
  }
}

constexpr std::int64_t kLargestGranule = std::numeric_limits<std::int64_t>::max();

// A page carries at least one byte for each frame it ends, so a file cannot hold more
// frames than bytes; the last page's granule position names the frame count.
TEST(ClipReader, TheLastPageMustNameNoMoreFramesThanTheFileHasBytes) {
  const std::string made = CountingClip(30);
  // Version 3.2.0 with keyframe shift 0: the granule position is the frame number itself.
  const std::string plain = WithPlainTheoraGranules(made);
  const auto size = static_cast<std::int64_t>(made.size());
  const std::string beyond = "more frames than the file can hold";
  const struct {
    const char* name;
    std::string bytes;
    std::int64_t frameCount;  // -1: refused with the error
    std::string error;
  } cases[] = {
      {"3.2.1 as made", made, 30, ""},
      {"3.2.0", plain, 30, ""},
      {"3.2.0, more frames than the pages hold", WithGranule(plain, EOggStream::Theora, -1, 99), 100, ""},
      {"3.2.0, one frame for each byte", WithGranule(plain, EOggStream::Theora, -1, size - 1), size, ""},
      {"3.2.0, one frame more than bytes", WithGranule(plain, EOggStream::Theora, -1, size), -1,
       "the last Theora page names frame " + std::to_string(size) + ", " + beyond},
      {"3.2.0, the largest granule position", WithGranule(plain, EOggStream::Theora, -1, kLargestGranule), -1,
       "the last Theora page names frame 9223372036854775807, " + beyond},
      {"3.2.1, a keyframe far past the file", WithGranule(made, EOggStream::Theora, -1, std::int64_t{1} << 50), -1,
       "the last Theora page names frame 17592186044415, " + beyond},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SOpened clip(c.bytes);
    std::int64_t frame = -1;
    if (c.frameCount < 0) {
      EXPECT_FALSE(clip.Open());
      EXPECT_EQ(clip.error, c.error);
      EXPECT_TRUE(clip.reader.HasTheoraStream());
      EXPECT_EQ(clip.reader.DecodeNext(&frame), EPacket::End);
      EXPECT_FALSE(clip.reader.SeekToFrame(3));
      continue;
    }
    ASSERT_TRUE(clip.Open()) << clip.error;
    EXPECT_EQ(clip.reader.Info().frameCount, c.frameCount);
    EXPECT_DOUBLE_EQ(clip.reader.Info().duration, static_cast<double>(c.frameCount) / 10.0);
    ASSERT_EQ(clip.reader.DecodeNext(&frame), EPacket::Frame);
    EXPECT_EQ(frame, 0);
    EXPECT_EQ(TopLeftLuma(clip.reader), CountingLuma(0));
  }
}

// A page in the middle whose granule position names a frame no file of its size can hold
// is damaged: its frames follow the count, and seeks pass over it.
TEST(ClipReader, AGranulePositionTheFileCannotHoldIsPassedOver) {
  const std::string made = CountingClip(30, 10, 8);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"3.2.1", WithGranule(made, EOggStream::Theora, 4, kLargestGranule)},
      {"3.2.0", WithGranule(WithPlainTheoraGranules(made), EOggStream::Theora, 4, kLargestGranule)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SOpened clip(c.bytes);
    ASSERT_TRUE(clip.Open()) << clip.error;
    EXPECT_EQ(clip.reader.Info().frameCount, 30);
    std::int64_t frame = -1;
    for (int n = 0; n < 30; ++n) {
      ASSERT_EQ(clip.reader.DecodeNext(&frame), EPacket::Frame) << n;
      EXPECT_EQ(frame, n);
      EXPECT_EQ(TopLeftLuma(clip.reader), CountingLuma(n));
    }
    EXPECT_EQ(clip.reader.DecodeNext(&frame), EPacket::End);
    for (const int target : {14, 12, 20, 29, 1}) {
      SCOPED_TRACE(target);
      ASSERT_TRUE(clip.reader.SeekToFrame(target));
      ASSERT_EQ(clip.reader.DecodeNext(&frame), EPacket::Frame);
      EXPECT_EQ(frame, target);
      EXPECT_EQ(TopLeftLuma(clip.reader), CountingLuma(target));
    }
  }
}

// The same for the sound: a page naming a sample the file cannot hold is read as one
// without a granule position, and the sound stays in step.
TEST(ClipReader, ASoundGranulePositionTheFileCannotHoldIsPassedOver) {
  const AssetGen::SSignal tone = Tone(12.0);
  const std::string made = CountingClip(30, 10, 8, 32, &tone);
  for (const int page : {0, 2}) {
    SCOPED_TRACE(page);
    SOpened clip(WithGranule(made, EOggStream::Vorbis, page, kLargestGranule));
    CRecordingSink sink;
    clip.reader.SetAudioSink(&sink);
    ASSERT_TRUE(clip.Open()) << clip.error;
    clip.DecodeToEnd();
    ASSERT_FALSE(sink.chunks.empty());
    EXPECT_NEAR(sink.chunks.front().time, 0.0, 1e-9);
    EXPECT_NEAR(sink.chunks.back().time + sink.chunks.back().frames / 22050.0, 12.0, 0.01);
  }
}

// Counts the sound delivered; a seek or restart starts the count again.
class CCountingSink : public TheoraAudioSink {
 public:
  void OnAudio(const float*, int frames, int, int rate, double) override {
    samples += frames;
    rates.insert(rate);
  }
  void OnAudioReset(double) override { samples = 0; }
  std::int64_t samples = 0;
  std::set<int> rates;
};

// A seek to a far time (the slowest frame rate the reader takes, the fastest sample rate)
// drops all the sound before it, also where no 64-bit number holds its sample position.
TEST(ClipReader, ASeekPastEverySamplePositionDropsTheSoundBeforeIt) {
  const AssetGen::SSignal tone = Tone(12.0);
  // Frame numbers as granule positions, the last naming frame 9999: the reader takes that
  // as the frame count.
  std::string bytes = WithGranule(WithPlainTheoraGranules(CountingClip(30, 10, 8, 32, &tone)), EOggStream::Theora,
                                  -1, 9999);
  // The Theora frame rate's numerator and denominator at bytes 22 and 26, high byte first.
  bytes = WithFirstPacket(bytes, EOggStream::Theora, [&](std::uint8_t* packet, std::size_t) {
    for (int i = 0; i < 4; ++i) {
      packet[22 + i] = static_cast<std::uint8_t>(i == 3 ? 1 : 0);
      packet[26 + i] = static_cast<std::uint8_t>(0x7FFFFFFF >> (8 * (3 - i)));
    }
  });
  SOpened clip(WithSampleRate(bytes, kHighestSoundRate));
  CCountingSink sink;
  clip.reader.SetAudioSink(&sink);
  ASSERT_TRUE(clip.Open()) << clip.error;
  ASSERT_DOUBLE_EQ(clip.reader.Info().fps, 1.0 / 0x7FFFFFFF);
  ASSERT_EQ(clip.reader.Info().frameCount, 10000);
  // Frame 4 begins 8.6e9 s in (sample 6.6e15), frame 9999 (the last page's packets, after
  // the jump) 2.1e13 s in (sample 1.6e19, past the largest 64-bit number).
  for (const std::int64_t target : {9999, 4}) {
    SCOPED_TRACE(target);
    ASSERT_TRUE(clip.reader.SeekToFrame(target));
    std::int64_t frame = -1;
    ASSERT_NE(clip.reader.DecodeNext(&frame), EPacket::End);
    EXPECT_EQ(frame, target);
    clip.DecodeToEnd();
    EXPECT_EQ(sink.samples, 0);
  }
}

// The header's sample rate counts the sound's time and the memory held for it, and reaches
// the sink as an int: a rate that no real stream has means damage, and the clip is refused.
TEST(ClipReader, ASampleRateNoRealStreamHasIsRefusedWithItsReason) {
  const AssetGen::SSignal tone = Tone(1.0);
  const std::string made = CountingClip(10, 10, 8, 32, &tone);
  const struct {
    std::uint32_t rate;
    bool taken;
  } cases[] = {
      {0xFFFFFFFFu, false}, {0x80000000u, false}, {0, false}, {kHighestSoundRate + 1, false},
      {kLowestSoundRate - 1, false}, {kHighestSoundRate, true}, {kLowestSoundRate, true},
      {44100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    SOpened clip(WithSampleRate(made, c.rate));
    CCountingSink sink;
    clip.reader.SetAudioSink(&sink);
    std::int64_t frame = -1;
    if (!c.taken) {
      EXPECT_FALSE(clip.Open());
      EXPECT_EQ(clip.error, "the sound's sample rate " + std::to_string(c.rate) + " is not valid");
      EXPECT_EQ(clip.reader.DecodeNext(&frame), EPacket::End);
      EXPECT_TRUE(sink.rates.empty());
      continue;
    }
    ASSERT_TRUE(clip.Open()) << clip.error;
    EXPECT_EQ(clip.reader.Info().audioRate, static_cast<int>(c.rate));
    clip.DecodeToEnd();
    EXPECT_EQ(sink.rates, std::set<int>{static_cast<int>(c.rate)});
  }
}

// The channel count is held to the same bounds as every sound's: up to the eight of 7.1
// surround, the most the audio output plays.
TEST(ClipReader, AChannelCountNoRealStreamHasIsRefusedWithItsReason) {
  for (const int channels : {kMostSoundChannels, kMostSoundChannels + 1}) {
    SCOPED_TRACE(channels);
    const AssetGen::SSignal sound = AssetGen::Silence(22050, channels, 0.5);
    SOpened clip(CountingClip(5, 10, 8, 32, &sound));
    CCountingSink sink;
    clip.reader.SetAudioSink(&sink);
    if (channels > kMostSoundChannels) {
      EXPECT_FALSE(clip.Open());
      EXPECT_EQ(clip.error, "the sound's channel count 9 is not valid");
      continue;
    }
    ASSERT_TRUE(clip.Open()) << clip.error;
    EXPECT_EQ(clip.reader.Info().audioChannels, channels);
  }
}

// Sound whose identification header the decoder refuses is damage too: the clip is refused
// with the reason, not played in silence.
TEST(ClipReader, SoundWhoseHeaderTheDecoderRefusesIsRefusedWithItsReason) {
  const AssetGen::SSignal tone = Tone(1.0);
  const std::string made = CountingClip(10, 10, 8, 32, &tone);
  // The identification header: type and "vorbis" (7 bytes), version (4), channels (1).
  const struct {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    const char* reason;
  } cases[] = {
      {"no channels", 11, 0, "the sound's channel count 0 is not valid"},
      {"a version of the format not known", 7, 1, "the Vorbis decoder refused the sound's headers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SOpened clip(WithFirstPacket(made, EOggStream::Vorbis, [&](std::uint8_t* packet, std::size_t) {
      packet[c.at] = c.value;
    }));
    CCountingSink sink;
    clip.reader.SetAudioSink(&sink);
    EXPECT_FALSE(clip.Open());
    EXPECT_EQ(clip.error, c.reason);
    std::int64_t frame = -1;
    EXPECT_EQ(clip.reader.DecodeNext(&frame), EPacket::End);
    EXPECT_TRUE(sink.rates.empty());
  }
}

// Sound whose pages never tell its place in time is held only up to a fixed amount, also
// at the fastest sample rate: a clip of four minutes of such sound needs no more memory
// than one of one minute, which already holds more than that amount. (The two are
// compared, so that a sanitizer's own memory counts alike on both sides.)
TEST(ClipReader, SoundWithoutAPlaceInTimeIsHeldWithinAFixedBound) {
  constexpr long kMostDifferenceKiB = 8 * 1024;
  const auto peakGrowth = [](double seconds) {
    std::string bytes;
    {
      const AssetGen::SSignal tone = Tone(seconds);
      bytes = WithSampleRate(WithoutGranules(CountingClip(30, 10, 8, 32, &tone), EOggStream::Vorbis),
                             kHighestSoundRate);
    }
    return PeakGrowthInChild([&] {
      SOpened clip(bytes);
      CCountingSink sink;
      clip.reader.SetAudioSink(&sink);
      if (!clip.Open()) return false;
      return clip.DecodeToEnd() == 30 && sink.samples == 0;  // with no place in time nothing is played
    });
  };
  const long minuteKiB = peakGrowth(60.0);  // 1.3 million samples, 5 MiB decoded
  const long fourMinutesKiB = peakGrowth(240.0);
  ASSERT_GE(minuteKiB, 0) << "the clip was not read as it is";
  ASSERT_GE(fourMinutesKiB, 0) << "the clip was not read as it is";
  EXPECT_LT(fourMinutesKiB - minuteKiB, kMostDifferenceKiB)
      << "the peak memory rose by " << minuteKiB / 1024 << " MiB for one minute and by " << fourMinutesKiB / 1024
      << " MiB for four";
}

}  // namespace
}  // namespace Test
}  // namespace ORN
