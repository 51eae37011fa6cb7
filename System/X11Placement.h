#pragma once
// The window's place on an X display, asked of the X server itself. A bare X server
// (kiosks, cabinets) carries out no full-screen request: there the program places and
// sizes its window itself. The platform's own idea of where the window and the pointer
// are is what its events have told it, which lags behind a window manager at work; the
// server knows where they are now. Other platforms need none of this and are left alone.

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
// Where the pointer is now, relative to the window's client area and on the screen;
// false when not on X11 or when the pointer is on another screen.
bool PointerPosition(void* sdlWindow, int& windowX, int& windowY, int& screenX, int& screenY);
// Reads where the pointer is, relative to the window's client area, and when it is over
// that area with no other window on top there, tells the window of a pointer motion to that
// place, as the server would have had the pointer moved there. The server tells of none when
// the window moves or changes size under a still pointer, and the platform's place of the
// pointer in the window would stay behind. False when not on X11 or when the pointer is on
// another screen.
bool ReportPointerPlace(void* sdlWindow, int& windowX, int& windowY);

}  // namespace System
}  // namespace ORN
