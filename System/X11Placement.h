#pragma once
// The window's place on an X display, asked of the X server itself. A bare X server
// (kiosks, cabinets) carries out no full-screen request: there the program places and
// sizes its window itself. The platform's own idea of where the window is, is what its
// events have told it, which lags behind a window manager at work; the server knows where
// it is now. Other platforms need none of this and are left alone.

namespace ORN {
namespace System {

// Whether a window manager runs on the window's X display that puts windows in full
// screen on request; true on platforms other than X11, where the platform does it.
bool WindowManagerDoesFullScreen(void* sdlWindow);
// Moves and sizes the window (its client area) to the rectangle of the screen and raises
// it, asking the X server directly; false when that could not be asked (not X11).
bool PlaceOnScreen(void* sdlWindow, int x, int y, int width, int height);
// The outer top-left corner of the window on the screen: that of the frame a window
// manager has put around it, or the window's own where none has; false when not on X11.
bool OuterPosition(void* sdlWindow, int& x, int& y);

}  // namespace System
}  // namespace ORN
