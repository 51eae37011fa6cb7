/*
 * Reads the primary display's modes and desktop mode from SDL, passing each pixel format through
 * FormatOf. Both queries need an active VideoSession and otherwise report an empty list or false.
 */
#include "System/DisplayModes.h"

#include <SDL.h>

#include "System/SdlVideo.h"

namespace ORN {
namespace System {
namespace {

// The nearest of the graded formats; layouts the device cannot show are Unknown.
PixelFormat FormatOf(Uint32 format) {
  // FOURCC values do not carry the bit and layout fields read below, so they must leave first.
  if (SDL_ISPIXELFORMAT_INDEXED(format) || SDL_ISPIXELFORMAT_FOURCC(format)) return PixelFormat::Unknown;
  const bool alpha = SDL_ISPIXELFORMAT_ALPHA(format);
  const int bits = SDL_BITSPERPIXEL(format);
  // SDL counts used bits, 24 for RGB888 and 32 for ARGB8888; ARGB2101010 also has 32 and becomes
  // A8R8G8B8.
  if (bits >= 24) return alpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
  if (SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_565) return PixelFormat::R5G6B5;
  if (SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_1555 || SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_5551) {
    return alpha ? PixelFormat::A1R5G5B5 : PixelFormat::X1R5G5B5;
  }
  return PixelFormat::Unknown;
}

}  // namespace

std::vector<DisplayMode> ListDisplayModes() {
  std::vector<DisplayMode> modes;
  VideoSession video;
  if (!video.IsActive()) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    // An unreadable mode is skipped, so the list may be shorter than count.
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    modes.push_back({mode.w, mode.h, FormatOf(mode.format)});
  }
  return modes;
}

bool GetDesktopDisplayMode(DisplayMode& result) {
  VideoSession video;
  if (!video.IsActive()) return false;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  result = {mode.w, mode.h, FormatOf(mode.format)};
  return true;
}

}  // namespace System
}  // namespace ORN
