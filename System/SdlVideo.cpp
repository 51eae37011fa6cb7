#include "System/SdlVideo.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "System/WindowFailure.h"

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

// What a user can check when no display opens: the variables that name one, and SDL's
// own error.
std::string NoDisplayCause(const std::string& sdlError) {
  const auto quoted = [](const char* value) { return "\"" + std::string(value) + "\""; };
  std::string cause = "No display could be opened: ";
  const char* display = std::getenv("DISPLAY");
  cause += display && *display ? "DISPLAY is " + quoted(display) : std::string("DISPLAY is not set");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) cause += ", WAYLAND_DISPLAY is " + quoted(wayland);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) cause += ", SDL_VIDEODRIVER is " + quoted(driver);
  return cause + " (SDL: " + sdlError + ").";
}

// When the platform fell back on a driver that draws nowhere, its own error is lost:
// the first driver it tried, asked for alone, gives it again.
std::string FirstDriverError() {
  const char* first = SDL_GetVideoDriver(0);
  if (!first) return SDL_GetError();
  const std::string name = first;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
  {
    const NoBusLaunch noBusLaunch;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return SDL_GetError();
}

bool OpenForTheRun() {
  // The engine handles close requests and signals itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  {
    const NoBusLaunch noBusLaunch;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      NoteWindowFailure(NoDisplayCause(SDL_GetError()));
      return false;
    }
  }
  // Without a display the platform falls back on drivers that draw nowhere. Those are
  // for those who ask for them by name; anyone else has no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(wanted && SDL_strcasestr(wanted, driver))) {
    const std::string fallback = driver;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    NoteWindowFailure(NoDisplayCause(FirstDriverError()));
    SDL_SetError("no display: the %s video driver was not asked for", fallback.c_str());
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
