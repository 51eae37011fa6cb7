#include "System/SdlVideo.h"

#include <SDL.h>

namespace ORN {
namespace System {

bool AcquireVideo() {
  // The engine handles close requests and signals itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Without a display the platform falls back on drivers that draw nowhere. Those are
  // for those who ask for them by name; anyone else has no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(wanted && SDL_strcasestr(wanted, driver))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no display: the %s video driver was not asked for", driver);
    return false;
  }
  return true;
}

void ReleaseVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool IsVideoActive() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace System
}  // namespace ORN
