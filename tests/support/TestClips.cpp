/*
 * Builds small Theora clips by handing the encoder a callback that paints the planes of frame n,
 * and serves such bytes from memory as a data source. The counting clip and its reverse lookup
 * share one luma formula, so a decoded pixel can be traced back to its frame number.
 */
#include "tests/support/TestClips.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "System/Video/YuvToArgb.h"

namespace ORN {
namespace Test {

std::uint8_t CountingLuma(int frame) { return static_cast<std::uint8_t>(20 + 7 * frame); }

std::string CountingClip(int frames, int fps, int keyframeInterval, int size, const AssetGen::SSignal* sound) {
  AssetGen::SYuvClipFormat format;
  format.frameWidth = format.frameHeight = format.pictureWidth = format.pictureHeight = size;
  format.fpsNumerator = fps;
  format.frameCount = frames;
  format.keyframeInterval = keyframeInterval;
  format.pageFrames = 3;
  return AssetGen::EncodeOggTheoraYuv(
      format,
      [keyframeInterval](int n, AssetGen::SYuvPlanes& planes) {
        // Seeded by the keyframe group, so the frames of a group get the same noise: at an
        // interval of 8, frames 0 to 7 use seed 0 and 8 to 15 seed 1. The interval must not be
        // zero.
        std::mt19937 noise(static_cast<unsigned>(n / keyframeInterval));
        for (auto& sample : planes.y) sample = static_cast<std::uint8_t>(100 + noise() % 100);
        // Painted after the noise, which would otherwise cover it.
        planes.Fill(0, 0, 16, 16, CountingLuma(n), 128, 128);
      },
      sound);
}

int CountingFrameOf(std::uint32_t argb) {
  // Frames 0 to 30 have lumas 20 to 230; the pixel must match the converted grey exactly.
  for (int n = 0; n <= 30; ++n) {
    if (YuvToArgb(CountingLuma(n), 128, 128) == argb) return n;
  }
  return -1;
}

std::string QuadrantClip(AssetGen::EChromaLayout chroma, const SYuv (&quadrants)[4], int size, int frames) {
  AssetGen::SYuvClipFormat format;
  format.frameWidth = format.frameHeight = format.pictureWidth = format.pictureHeight = size;
  format.chroma = chroma;
  format.frameCount = frames;
  return AssetGen::EncodeOggTheoraYuv(format, [&](int, AssetGen::SYuvPlanes& planes) {
    const int half = size / 2;
    for (int q = 0; q < 4; ++q) {
      // The remainder picks the column and the quotient the row: q = 2 gives column 0, row 1, the
      // bottom left.
      planes.Fill((q % 2) * half, (q / 2) * half, half, half, quadrants[q].y, quadrants[q].cb, quadrants[q].cr);
    }
  });
}

std::string AlphaClip(const SAlphaClip& clip) {
  AssetGen::SYuvClipFormat format;
  format.frameWidth = clip.codedWidth;
  format.frameHeight = clip.codedHeight;
  format.pictureX = clip.x;
  format.pictureY = clip.y;
  format.pictureWidth = clip.width;
  format.pictureHeight = clip.height;
  format.frameCount = 2;
  return AssetGen::EncodeOggTheoraYuv(format, [&](int, AssetGen::SYuvPlanes& planes) {
    const int half = clip.width / 2;
    planes.Fill(clip.x, clip.y, half, clip.height, clip.colour.y, clip.colour.cb, clip.colour.cr);
    planes.Fill(clip.x + half, clip.y, half / 2, clip.height, clip.left, 128, 128);
    // Takes what the halving left over: a width of 70 gives 35 columns of colour, then 17 of left
    // and 18 of right opacity.
    planes.Fill(clip.x + half + half / 2, clip.y, half - half / 2, clip.height, clip.right, 128, 128);
  });
}

AssetGen::SSignal Tone(double seconds) {
  AssetGen::SSignal signal = AssetGen::Silence(22050, 1, seconds);
  AssetGen::SNote note;
  note.length = seconds;
  note.frequency = 440.0;
  AssetGen::AddNote(signal, note);
  return signal;
}

int CMemorySource::Read(void* buffer, int bytes) {
  // Seek takes any position, so one past the end must stop here, before the subtraction below
  // wraps round.
  if (bytes <= 0 || position_ >= bytes_.size()) return 0;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(bytes), bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return static_cast<int>(count);
}

}  // namespace Test
}  // namespace ORN
