#pragma once
// Encodes pictures as an Ogg Theora clip (libtheoraenc, 4:2:0), optionally with a
// Vorbis sound track in the same file.

#include <functional>
#include <string>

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

}  // namespace AssetGen
}  // namespace ORN
