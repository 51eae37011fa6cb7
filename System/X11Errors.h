#pragma once
// Errors the X server reports about windows of other programs. A window manager's frame
// around the game's window, and so the window's parent, is the manager's: it destroys it
// when it unframes the window (as it puts it in full screen, or takes its frame away), and
// a request naming it may reach the server just after. Xlib's own handler ends the program
// on any error. For X11 code of the platform layer only.

#include <X11/Xlib.h>

namespace ORN {
namespace System {

// While it lives, errors from the server are taken note of and passed over: for requests
// about windows that may be gone. It syncs with the server as it begins, so that errors of
// earlier requests still go to the handler in force, and as it ends, so that it has heard
// of every error of its own requests, before it puts that handler back.
class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(::Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Whether any request made so far under the trap failed (it syncs to know).
  bool Failed();

 private:
  ::Display* display_;
  XErrorHandler previous_;
  int failuresBefore_;
};

// The platform itself asks about the window's parent too, outside any trap (where it reads
// the window's place from a move the server tells of, and as the window goes to or leaves
// full screen). Installs, in front of the handler in force, one that passes over an error
// about a window or drawable that is not of this connection, as a window gone, and hands
// every other error on. Installed once; again only when another handler has replaced it.
void PassOverOtherProgramsWindowsGone(::Display* display);

}  // namespace System
}  // namespace ORN
