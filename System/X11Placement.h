#pragma once
// The window's place on an X display, asked of the X server itself. A bare X server
// (kiosks, cabinets) carries out no full-screen request: there the program places and
// sizes its window itself. The platform's own idea of where the window and the pointer
// are is what its events have told it, which lags behind a window manager at work; the
// server knows where they are now. Other platforms need none of this and are left alone.

namespace ORN {
namespace System {

// Has errors the X server reports about windows of other programs (a window manager's frame
// around the window) that are gone passed over for the rest of the run, where Xlib would
// end the program: the platform asks about the window's parent by itself, and the manager
// may destroy it in between. Other errors are handled as before. Nothing when not on X11.
void PassOverFramesGone(void* sdlWindow);
// Whether a window manager runs on the window's X display that puts windows in full
// screen on request; true on platforms other than X11, where the platform does it.
bool WindowManagerDoesFullScreen(void* sdlWindow);
// Moves and sizes the window's client area to the rectangle of the screen and raises it,
// asking the X server directly; false when that could not be asked (not X11). A window
// manager that frames the window but does not put it in full screen keeps its frame: the
// frame is then placed so that the client area lands on the rectangle, the frame beyond it.
bool PlaceOnScreen(void* sdlWindow, int x, int y, int width, int height);
// Asks the window manager to draw no frame around the window (the Motif hints, which most
// managers read), or the usual frame again. In full screen a window has no frame, but
// a manager that frames it for a moment as it goes full screen (fluxbox) may leave a title
// bar over the picture, unless the window asks for none. A compositing manager is asked
// nothing: it draws the screen itself and no frame on a window in full screen, and one
// (mutter) loses track of the window's picture when its frame is taken away or given back
// around a change to or from full screen, the screen then standing still from there on.
// False when not on X11.
bool SetFrameless(void* sdlWindow, bool frameless);
// The window's place on the screen as a move of it is asked for: the top-left corner of the
// frame a window manager shows around it, which it puts at the point a window is asked to go
// to, or the window's own corner where there is no frame; false when not on X11. The frame
// is the one the manager tells of (it may draw invisible borders beyond it), or where it
// tells nothing, the inside of the frame window it has put the window into.
bool OuterPosition(void* sdlWindow, int& x, int& y);
// Asks for the window to be moved so that its outer corner (see OuterPosition) comes to the
// point: a window manager puts its frame's corner where a window asks to go (X's north-west
// gravity), a bare server the window itself. A manager that has a request of its own for it
// is asked that way. The request is only sent: a manager carries it out in its own time, or
// places the window otherwise. False when not on X11.
bool MoveOuterCorner(void* sdlWindow, int x, int y);
// Asks a compositing window manager to go on drawing the window's picture itself in full
// screen too (EWMH's _NET_WM_BYPASS_COMPOSITOR), where the platform asks it to let the window
// draw straight to the screen. A window that mutter has let do so for a while in full screen
// and that comes back to a window is left out of its picture of the screen, which then
// stands still at what the game last showed in full screen. Call before the window is
// shown. Nothing when not on X11.
void KeepComposited(void* sdlWindow);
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
