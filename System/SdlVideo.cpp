#include "System/SdlVideo.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace ORN {
namespace System {
namespace {

// The run's own reference, given back when the program ends; whoever still holds one
// then (the cursors) closes the subsystem with the last release.
struct RunReference {
  ~RunReference() {
    if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool held = false;
};

// With no session bus to join, the platform's D-Bus library would launch one of its own
// (dbus-launch, whose daemon then connects to the display server too), and the opening
// waits for it. A bus started for this program alone holds nothing the game uses (screen
// saver control and input methods live on the user's own bus), so for the opening the
// address names no bus at all; the environment is restored at once, for the programs the
// game starts.
class NoBusLaunch {
 public:
  NoBusLaunch() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat socket {};
    if (runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &socket) == 0) return;
    set_ = setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
  }
  ~NoBusLaunch() {
    if (set_) unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  NoBusLaunch(const NoBusLaunch&) = delete;
  NoBusLaunch& operator=(const NoBusLaunch&) = delete;

 private:
  bool set_ = false;
};

bool OpenForTheRun() {
  // The engine handles close requests and signals itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  {
    const NoBusLaunch noBusLaunch;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  }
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

}  // namespace

bool AcquireVideo() {
  static RunReference run;
  if (!run.held) {
    if (!OpenForTheRun()) return false;
    run.held = true;
  }
  // Only counted: the subsystem is open.
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void ReleaseVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool IsVideoActive() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace System
}  // namespace ORN
