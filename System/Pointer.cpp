/*
 * Reads and moves the desktop mouse pointer, each call holding its own video reference; on failure
 * x and y stay unwritten.
 */
#include "System/Pointer.h"

#include <SDL.h>

#include "System/SdlVideo.h"

namespace ORN {
namespace System {

bool GetPointerPosition(int& x, int& y) {
  VideoSession video;
  if (!video.IsActive()) return false;
  SDL_GetGlobalMouseState(&x, &y);
  return true;
}

bool WarpPointer(int x, int y) {
  VideoSession video;
  if (!video.IsActive()) return false;
  return SDL_WarpMouseGlobal(x, y) == 0;
}

}  // namespace System
}  // namespace ORN
