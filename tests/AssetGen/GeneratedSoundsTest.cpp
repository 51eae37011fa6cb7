// The generated sound effects are plain 16-bit PCM WAVE files, and the music loops
// decode as Ogg Vorbis of the expected format and length.

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

#include "tests/AssetGen/GeneratedAssets.h"

namespace ORN {
namespace Test {
namespace {

// Little-endian fields.
std::uint16_t U16(const std::string& b, std::size_t at) {
  // Going through unsigned char keeps a byte of 0x80 or more from spreading its sign into the
  // other bits. The bytes 0x22 0x56 give 0x5622, which is 22050. The caller must make sure that at
  // + 1 lies inside the string.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(U16(b, at)) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

TEST(GeneratedSoundsTest, WaveFilesHaveValidPcmHeaders) {
  const CGeneratedAssets assets(OfKind(AssetGen::EAssetKind::Sound));
  ASSERT_GE(assets.Files().size(), 7u);
  for (const std::string& path : assets.Files()) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(EndsWith(path, ".wav"));
    const std::string b = assets.Read(path);
    // Fatal, because the fixed offsets below read the first 44 bytes; it also demands some sound
    // data after them.
    ASSERT_GT(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 4), "WAVE");
    EXPECT_EQ(b.substr(12, 4), "fmt ");
    // A format chunk of 16 bytes is what puts the "data" tag at offset 36 and the samples at 44.
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1) << "PCM";
    const unsigned channels = U16(b, 22);
    const std::uint32_t rate = U32(b, 24);
    EXPECT_TRUE(channels == 1 || channels == 2);
    EXPECT_TRUE(rate == 22050 || rate == 44100);
    // Bytes per second at two bytes a sample: 22050 in mono gives 44100.
    EXPECT_EQ(U32(b, 28), rate * channels * 2);
    EXPECT_EQ(U16(b, 32), channels * 2);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    const std::uint32_t bytes = U32(b, 40);
    EXPECT_EQ(bytes, b.size() - 44);
    EXPECT_EQ(bytes % (channels * 2), 0u);
    int peak = 0;
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) {
      // The 16-bit cast restores the sign, and widening to int before abs lets -32768 become
      // 32768, which then fails the clipping limit.
      peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(U16(b, i)))));
    }
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 32767) << "not clipped";
  }
}

struct SVorbisExpectation {
  int channels;
  long rate;
  double seconds;
  bool loop;
};

// Reads a whole Ogg Vorbis file from memory with libvorbisfile.
struct SMemoryFile {
  const std::string* bytes;
  std::size_t at = 0;
};

// Follows fread: copies what is left at most and returns whole items, so the end of the data gives
// 0. The subtraction relies on at never passing the size.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* file = static_cast<SMemoryFile*>(source);
  const std::size_t n = std::min(size * count, file->bytes->size() - file->at);
  std::memcpy(out, file->bytes->data() + file->at, n);
  file->at += n;
  return size == 0 ? 0 : n / size;
}

// Positions from 0 to the size inclusive are accepted; others return -1 and leave at unchanged.
// This upholds the bound that ReadMemory needs.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* file = static_cast<SMemoryFile*>(source);
  const auto size = static_cast<ogg_int64_t>(file->bytes->size());
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->at) : size;
  if (base + offset < 0 || base + offset > size) return -1;
  file->at = static_cast<std::size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<SMemoryFile*>(source)->at); }

TEST(GeneratedSoundsTest, OggVorbisFilesDecodeToTheirLength) {
  const std::map<std::string, SVorbisExpectation> expected = {
      {"Music/harbour_theme.ogg", {2, 44100, 10.0, true}},
      {"Music/sea_ambience.ogg", {1, 22050, 8.0, true}},
      {"Video/harbour_intro_sound.ogg", {2, 44100, 2.0, false}},
  };
  const CGeneratedAssets assets([](const AssetGen::SAssetEntry& e) { return EndsWith(e.path, ".ogg"); });
  ASSERT_EQ(assets.Files().size(), expected.size());
  for (const std::string& path : assets.Files()) {
    SCOPED_TRACE(path);
    const SVorbisExpectation& e = expected.at(path);
    const std::string bytes = assets.Read(path);
    SMemoryFile source{&bytes};
    OggVorbis_File vf;
    // The close callback is null because the string owns the bytes. Both bytes and source must
    // outlive vf, which keeps a pointer to source.
    ASSERT_EQ(ov_open_callbacks(&source, &vf, nullptr, 0, ov_callbacks{ReadMemory, SeekMemory, nullptr, TellMemory}), 0);
    const vorbis_info* info = ov_info(&vf, -1);
    EXPECT_EQ(info->channels, e.channels);
    EXPECT_EQ(info->rate, e.rate);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // Lengths are counted per channel: 10 seconds at 44100 make 441000, in stereo too.
    EXPECT_EQ(total, static_cast<ogg_int64_t>(std::llround(e.seconds * e.rate)));

    std::vector<float> first, last;  // the first and last samples of channel 0
    ogg_int64_t decoded = 0;
    int section = 0;
    for (;;) {
      float** pcm = nullptr;
      // n is the number of samples per channel, 0 at the end and negative on an error. The buffer
      // belongs to the decoder, so wanted samples are copied before the next call.
      const long n = ov_read_float(&vf, &pcm, 4096, &section);
      ASSERT_GE(n, 0) << "decoding error";
      if (n == 0) break;
      for (long i = 0; i < n; ++i) {
        if (first.size() < 4) first.push_back(pcm[0][i]);
        last.push_back(pcm[0][i]);
      }
      // Trimming after each block keeps only the newest four samples, however the blocks are
      // divided.
      if (last.size() > 4) last.erase(last.begin(), last.end() - 4);
      decoded += n;
    }
    EXPECT_EQ(decoded, total);
    if (e.loop) {
      // The end runs on into the start: no jump at the seam.
      ASSERT_EQ(last.size(), 4u);
      EXPECT_NEAR(last.back(), first.front(), 0.1f);
    }
    ov_clear(&vf);
  }
}

}  // namespace
}  // namespace Test
}  // namespace ORN
