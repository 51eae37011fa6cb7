#pragma once
// Ogg Theora clips made for the video tests, whose frames can be recognised after decoding
// and colour conversion (flat 8x8 blocks come back exactly at the best quality), and a
// data source over bytes in memory.

#include <cstdint>
#include <string>

#include "System/Video/TheoraDataSource.h"
#include "tools/assetgen/Signal.h"
#include "tools/assetgen/TheoraWriter.h"

namespace ORN {
namespace Test {

struct SYuv {
  std::uint8_t y, cb, cr;
};

// Frame n shows grey of luma 20 + 7n (so at most 31 frames) in its top-left 16x16 block
// and noise elsewhere that changes only at keyframes: the frames between them are coded
// from the frame before, and decoded from the wrong keyframe they show the wrong noise. A
// page holds three frames.
std::uint8_t CountingLuma(int frame);
std::string CountingClip(int frames = 30, int fps = 10, int keyframeInterval = 8, int size = 32,
                         const AssetGen::SSignal* sound = nullptr);
// The frame of a counting clip whose top-left block converts to this pixel; -1 for none.
int CountingFrameOf(std::uint32_t argb);

// One frame of four flat quadrants (top-left, top-right, bottom-left, bottom-right).
std::string QuadrantClip(AssetGen::EChromaLayout chroma, const SYuv (&quadrants)[4], int size = 64, int frames = 1);

// A clip with its opacity beside the picture: the picture region (at x, y of a coded
// frame of codedWidth x codedHeight) holds the colour in its left half and grey opacity in
// its right half; the colour is flat, the opacity is `left` over the left half of its own
// half and `right` over the rest.
struct SAlphaClip {
  int codedWidth = 64;
  int codedHeight = 32;
  int x = 0;
  int y = 0;
  int width = 64;
  int height = 32;
  SYuv colour{81, 90, 240};
  std::uint8_t left = 235;
  std::uint8_t right = 16;
};
std::string AlphaClip(const SAlphaClip& clip);

// A generated tone of the given length (mono, 22050 Hz).
AssetGen::SSignal Tone(double seconds);

class CMemorySource : public TheoraDataSource {
 public:
  explicit CMemorySource(std::string bytes, std::string name = "memory") : bytes_(std::move(bytes)), name_(std::move(name)) {}
  int Read(void* buffer, int bytes) override;
  std::string Repr() override { return name_; }
  void Seek(std::uint64_t byteIndex) override { position_ = byteIndex; }
  std::uint64_t GetSize() override { return bytes_.size(); }
  std::uint64_t Tell() override { return position_; }

 private:
  std::string bytes_;
  std::string name_;
  std::uint64_t position_ = 0;
};

}  // namespace Test
}  // namespace ORN
