/*
 * Asks SDL about the displays, each query holding its own VideoSession for the length of the call
 * and giving 0, false or an empty list when that session is not active. Output references are
 * written only after SDL has succeeded, so a failed query leaves the caller's values as they were.
 * The mode list is gathered with its repeats and then passed through UniqueSizes, which needs no
 * SDL.
 */
#include "System/Display.h"

#include <SDL.h>

#include "System/SdlVideo.h"

namespace ORN {
namespace System {

int GetDisplayCount() {
  VideoSession video;
  if (!video.IsActive()) return 0;
  const int count = SDL_GetNumVideoDisplays();
  return count < 0 ? 0 : count;
}

bool GetPrimaryDesktopSize(DisplaySize& size) {
  VideoSession video;
  if (!video.IsActive()) return false;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  size.width = mode.w;
  size.height = mode.h;
  return true;
}

bool GetPrimaryWorkArea(DisplayRect& area) {
  VideoSession video;
  if (!video.IsActive()) return false;
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return false;
  area.x = bounds.x;
  area.y = bounds.y;
  area.width = bounds.w;
  area.height = bounds.h;
  return true;
}

bool GetPrimaryDpi(float& horizontal, float& vertical) {
  VideoSession video;
  if (!video.IsActive()) return false;
  float diagonal = 0.0f;
  float h = 0.0f;
  float v = 0.0f;
  // Negated comparisons also refuse a NaN density, which h <= 0.0f would let through.
  if (SDL_GetDisplayDPI(0, &diagonal, &h, &v) != 0 || !(h > 0.0f) || !(v > 0.0f)) return false;
  horizontal = h;
  vertical = v;
  return true;
}

std::vector<DisplaySize> GetPrimaryModeSizes() {
  std::vector<DisplaySize> sizes;
  VideoSession video;
  if (!video.IsActive()) return sizes;
  const int count = SDL_GetNumDisplayModes(0);
  // A negative count, SDL's error result, skips the loop.
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(0, i, &mode) == 0) sizes.push_back({mode.w, mode.h});
  }
  return UniqueSizes(sizes);
}

std::vector<DisplaySize> UniqueSizes(const std::vector<DisplaySize>& modes) {
  std::vector<DisplaySize> sizes;
  for (const DisplaySize& mode : modes) {
    bool seen = false;
    // From 1920x1080, 1280x720, 1920x1080 the third matches the first and is dropped.
    for (const DisplaySize& size : sizes) seen = seen || (size.width == mode.width && size.height == mode.height);
    if (!seen) sizes.push_back(mode);
  }
  return sizes;
}

}  // namespace System
}  // namespace ORN
