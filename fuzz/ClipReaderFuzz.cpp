// Fuzz target of the video kit's clip reader: Ogg demultiplexing, the Theora and Vorbis
// headers, frame counting from the file's end, packet numbering, decoding with colour
// conversion in both output modes, the sound beside the picture, and keyframe seeking.
// The mutations set the pages' checksums again (most of the time), so that changed bytes
// reach the headers and the decoders instead of libogg dropping their pages. The seeds are
// clips made with the asset generator's Theora writer: a counting clip with sound, 4:2:2
// and 4:4:4 pictures, a clip with opacity beside the picture, repeated frames, the
// counting clip as Theora 3.2.0 with keyframe shift 0 (granule positions that are frame
// numbers), once with the largest granule position on its last page, the counting clip
// with the fastest sample rate taken and with one no stream has, and a minute of sound
// whose pages never tell its place in time (long enough for memory held for such sound
// to show in the peak, were it not bounded).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "System/SoundFormat.h"
#include "System/Video/TheoraClipReader.h"
#include "System/Video/TheoraPictureConverter.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/OggEdits.h"
#include "tests/support/TestClips.h"

namespace {

// The input as a clip's bytes.
class CInputSource : public TheoraDataSource {
 public:
  CInputSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int Read(void* buffer, int bytes) override {
    if (bytes <= 0 || position_ >= size_) return 0;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(bytes), size_ - position_);
    std::memcpy(buffer, data_ + position_, count);
    position_ += count;
    return static_cast<int>(count);
  }
  std::string Repr() override { return "fuzz input"; }
  void Seek(std::uint64_t byteIndex) override { position_ = static_cast<std::size_t>(std::min<std::uint64_t>(byteIndex, size_)); }
  std::uint64_t GetSize() override { return size_; }
  std::uint64_t Tell() override { return position_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// Takes the sound and touches every sample, so that bad lengths show; a rate or a channel
// count no real stream has must not come this far.
class CSoundSink : public TheoraAudioSink {
 public:
  void OnAudio(const float* samples, int frames, int channels, int rate, double) override {
    if (!ORN::SoundFormatRefusal(rate, channels).empty()) __builtin_trap();
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels); ++i) {
      sum_ += samples[i];
    }
  }
  void OnAudioReset(double) override { sum_ = 0.0f; }

 private:
  volatile float sum_ = 0.0f;
};

// Pictures larger than this are decoded but not converted, to keep each run quick.
constexpr std::int64_t kMaxConvertedPixels = 1 << 20;
constexpr int kMaxPackets = 48;

void DecodeSome(TheoraClipReader& reader, std::vector<std::uint32_t>& pixels, int packets) {
  const TheoraPictureRegion& region = reader.Info().region;
  for (int i = 0; i < packets; ++i) {
    std::int64_t frame = 0;
    if (reader.DecodeNext(&frame) == TheoraClipReader::EPacket::End) return;
    th_ycbcr_buffer planes;
    if (pixels.empty() || !reader.Picture(planes)) continue;
    const TheoraOutputMode mode = (i % 2 == 0) ? TH_OUTPUT_BGRX : TH_OUTPUT_BGRA_SIDE_BY_SIDE;
    ConvertTheoraPicture(planes, region, mode, pixels.data(), region.codedWidth);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CInputSource source(data, size);
  CSoundSink sound;
  TheoraClipReader reader(source);
  reader.SetAudioSink(&sound);
  std::string error;
  if (!reader.Open(&error)) return 0;

  const TheoraPictureRegion& region = reader.Info().region;
  std::vector<std::uint32_t> pixels;
  if (std::int64_t{region.codedWidth} * region.codedHeight <= kMaxConvertedPixels) {
    pixels.resize(static_cast<std::size_t>(region.codedWidth) * static_cast<std::size_t>(region.codedHeight));
  }
  DecodeSome(reader, pixels, kMaxPackets);

  // Seeks to frames the input names, inside and just past the clip (the count is at most
  // the largest number, so the span neither overflows nor wraps to 0).
  const auto span = static_cast<std::uint64_t>(reader.Info().frameCount) + 2;
  for (std::size_t i = 0; i < 3 && i < size; ++i) {
    const auto target = static_cast<std::int64_t>(data[size - 1 - i] % span);
    reader.SeekToFrame(target);
    DecodeSome(reader, pixels, 4);
  }
  return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// libFuzzer's own mutation, then the checksums of the pages set again; one mutation in
// eight keeps them as they came out, so that damaged pages stay in play too.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  const std::size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 8 != 0) ORN::Test::SetOggChecksums(data, mutated);
  return mutated;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  using AssetGen::EChromaLayout;
  const AssetGen::SSignal tone = Test::Tone(1.0);
  const std::string counting = Test::CountingClip(10, 10, 4, 32, &tone);
  seeds.Add("counting-with-sound.ogv", counting);
  seeds.Add("fastest-sample-rate.ogv", Test::WithSampleRate(counting, kHighestSoundRate));
  seeds.Add("forged-sample-rate.ogv", Test::WithSampleRate(counting, 0xFFFFFFFFu));
  const AssetGen::SSignal minute = Test::Tone(60.0);
  seeds.Add("sound-without-positions.ogv",
            Test::WithoutGranules(Test::CountingClip(10, 10, 4, 32, &minute), Test::EOggStream::Vorbis));
  const std::string plain = Test::WithPlainTheoraGranules(counting);
  seeds.Add("plain-granules.ogv", plain);
  seeds.Add("largest-last-granule.ogv", Test::WithGranule(plain, Test::EOggStream::Theora, -1,
                                                          std::numeric_limits<std::int64_t>::max()));
  const Test::SYuv quadrants[4] = {{81, 90, 240}, {145, 54, 34}, {41, 240, 110}, {235, 128, 128}};
  seeds.Add("quadrants-422.ogv", Test::QuadrantClip(EChromaLayout::k422, quadrants, 32, 3));
  seeds.Add("quadrants-444.ogv", Test::QuadrantClip(EChromaLayout::k444, quadrants, 32, 3));
  Test::SAlphaClip alpha;
  alpha.codedWidth = 96;
  alpha.codedHeight = 64;
  alpha.x = 16;
  alpha.y = 16;
  seeds.Add("alpha-inside.ogv", Test::AlphaClip(alpha));
  AssetGen::SYuvClipFormat repeats;
  repeats.frameWidth = repeats.frameHeight = repeats.pictureWidth = repeats.pictureHeight = 16;
  repeats.frameCount = 4;
  repeats.repeatEvery = 2;
  seeds.Add("repeats.ogv", AssetGen::EncodeOggTheoraYuv(repeats, [](int n, AssetGen::SYuvPlanes& planes) {
    planes.Fill(Test::CountingLuma(n), 128, 128);
  }));
}
