#pragma once
// Encodes Ogg Theora clips (libtheoraenc), optionally with a Vorbis sound track in the
// same file: from pictures (4:2:0, the picture filling the coded frame from its top-left
// corner), or from Y'CbCr planes given directly in any chroma layout and picture region.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/OggStream.h"
#include "tools/assetgen/Signal.h"

namespace ORN {
namespace AssetGen {

struct SVideoFormat {
  int width = 320;   // the picture; the coded frame is rounded up to multiples of 16
  int height = 240;
  int framesPerSecond = 15;
  int frameCount = 30;
  int quality = 40;  // 0 to 63
};

// Draws frame number n onto a transparent picture of the clip's size; the clip shows it
// laid over black.
using FrameDrawer = std::function<void(int frame, CCanvas& canvas)>;

SOggStreamPages EncodeTheoraPages(const SVideoFormat& format, const FrameDrawer& draw, int serial);

// The whole clip; with a sound, its Vorbis stream is interleaved with the video.
std::string EncodeOggTheora(const SVideoFormat& format, const FrameDrawer& draw, const SSignal* sound,
                            float soundQuality);

// How the two chroma planes are sampled against the luma plane.
enum class EChromaLayout {
  k420,  // halved in both directions
  k422,  // halved horizontally
  k444,  // full size
};

struct SYuvClipFormat {
  int frameWidth = 64;  // the coded frame, multiples of 16
  int frameHeight = 64;
  int pictureX = 0;  // the visible region inside it
  int pictureY = 0;
  int pictureWidth = 64;
  int pictureHeight = 64;
  int fpsNumerator = 10;
  int fpsDenominator = 1;
  int frameCount = 10;
  EChromaLayout chroma = EChromaLayout::k420;
  int quality = 63;            // 0 to 63; flat 8x8 blocks come back exactly at 63
  int keyframeInterval = 64;   // at most this many frames between keyframes (0: the encoder's choice)
  int pageFrames = 0;          // > 0: a page ends after every this many frames
  int repeatEvery = 0;         // > 0: every this many drawn frames, the last one is repeated
                               // once as an empty packet (a duplicate frame)
};

// The planes of one coded frame, rows top to bottom, no padding.
struct SYuvPlanes {
  SYuvPlanes(int width, int height, EChromaLayout chroma);

  int width;
  int height;
  int chromaWidth;
  int chromaHeight;
  std::vector<std::uint8_t> y;
  std::vector<std::uint8_t> cb;
  std::vector<std::uint8_t> cr;

  // Sets the luma rectangle (in luma pixels) and the chroma samples that cover it.
  void Fill(int x, int y, int w, int h, std::uint8_t luma, std::uint8_t blue, std::uint8_t red);
  void Fill(std::uint8_t luma, std::uint8_t blue, std::uint8_t red) { Fill(0, 0, width, height, luma, blue, red); }
};

// Fills drawn frame number n (repeats are not drawn: with repeatEvery k the clip has
// frameCount + frameCount / k frames); the planes come cleared to black (16, 128, 128).
using YuvFrameDrawer = std::function<void(int frame, SYuvPlanes& planes)>;

std::string EncodeOggTheoraYuv(const SYuvClipFormat& format, const YuvFrameDrawer& draw, const SSignal* sound = nullptr,
                               float soundQuality = 0.2f);

}  // namespace AssetGen
}  // namespace ORN
