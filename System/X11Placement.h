#pragma once
// The window's place on an X display where no window manager takes care of it. A bare X
// server (kiosks, cabinets) carries out no full-screen request: there the program places
// and sizes its window itself. Other platforms need none of this and are left alone.

namespace ORN {
namespace System {

// Whether a window manager runs on the window's X display that puts windows in full
// screen on request; true on platforms other than X11, where the platform does it.
bool WindowManagerDoesFullScreen(void* sdlWindow);
// Moves and sizes the window (its client area) to the rectangle of the screen and raises
// it, asking the X server directly; false when that could not be asked (not X11).
bool PlaceOnScreen(void* sdlWindow, int x, int y, int width, int height);

}  // namespace System
}  // namespace ORN
