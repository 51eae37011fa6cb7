#include "System/X11Placement.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "System/X11Errors.h"

namespace ORN {
namespace System {
namespace {

// The X connection and window behind an SDL window; false when it is not on X11.
bool X11Of(void* sdlWindow, ::Display*& display, ::Window& window) {
  if (!sdlWindow) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  display = info.info.x11.display;
  window = info.info.x11.window;
  return display && window;
}

// The 32-bit values of a property of the given type, at most `most` of them; none when the
// window has no such property.
std::vector<long> PropertyValues(::Display* display, ::Window of, Atom property, Atom type, long most) {
  std::vector<long> values;
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, of, property, 0, most, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      data) {
    const long* items = reinterpret_cast<const long*>(data);
    if (actual == type && format == 32) values.assign(items, items + count);
    XFree(data);
  }
  return values;
}

// The first value of a property of type WINDOW, 0 when there is none.
::Window WindowProperty(::Display* display, ::Window of, Atom property) {
  const std::vector<long> values = PropertyValues(display, of, property, XA_WINDOW, 1);
  return values.size() == 1 ? static_cast<::Window>(values[0]) : 0;
}

bool ListsAtom(::Display* display, ::Window of, Atom property, Atom wanted) {
  const std::vector<long> atoms = PropertyValues(display, of, property, XA_ATOM, 4096);
  return std::find(atoms.begin(), atoms.end(), static_cast<long>(wanted)) != atoms.end();
}

// The frame extents a window manager announces for the window (EWMH): the thickness of the
// frame it shows on each side (left, right, top, bottom); false when it announces none.
bool FrameExtents(::Display* display, ::Window window, long extents[4]) {
  const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
  if (property == None) return false;
  const std::vector<long> values = PropertyValues(display, window, property, XA_CARDINAL, 4);
  if (values.size() != 4) return false;
  for (int i = 0; i < 4; ++i) {
    if (values[i] < 0 || values[i] >= 4096) return false;
    extents[i] = values[i];
  }
  return true;
}

// Whether a window manager runs that supports the EWMH feature named.
bool ManagerSupports(::Display* display, const char* feature) {
  const ::Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom wanted = XInternAtom(display, feature, True);
  if (check == None || supported == None || wanted == None) return false;

  X11ErrorTrap trap(display);
  // A running manager names a window of its own on the root, and that window names itself;
  // a manager that has gone leaves the root's property naming a window that is no more.
  const ::Window manager = WindowProperty(display, root, check);
  const bool running = manager != 0 && WindowProperty(display, manager, check) == manager;
  return running && ListsAtom(display, root, supported, wanted);
}

// Whether a compositing manager draws the screen: it owns the screen's _NET_WM_CM_Sn
// selection.
bool CompositingManagerRuns(::Display* display) {
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) != None;
}

// The window's ancestor just below the root: the frame a reparenting window manager has put
// the window into, or the window itself; 0 when it cannot be told (a frame gone while it was
// asked about). Call under an error trap.
::Window TopLevelOf(::Display* display, ::Window window) {
  const ::Window root = DefaultRootWindow(display);
  for (int depth = 0; depth < 16; ++depth) {
    ::Window rootOut = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &rootOut, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
  return 0;
}

// How far the window's client area lies from the point a move of the window is asked for:
// the corner of the frame a window manager shows around it, which it puts at that point.
// That frame is the one the manager tells of (it may draw invisible borders beyond it); a
// manager that tells nothing of its frame puts the inside of its frame window there, as the
// window would have been unframed, its X border outside. On a bare server, none; none either
// when the frame window is gone as it is asked about (the manager has just unframed the
// window).
void ClientOffset(::Display* display, ::Window window, int& x, int& y) {
  X11ErrorTrap trap(display);
  long extents[4] = {};  // left, right, top, bottom
  if (FrameExtents(display, window, extents)) {
    x = static_cast<int>(extents[0]);
    y = static_cast<int>(extents[2]);
    return;
  }
  const ::Window outer = TopLevelOf(display, window);
  ::Window child = 0;
  if (!outer || outer == window || !XTranslateCoordinates(display, window, outer, 0, 0, &x, &y, &child) ||
      trap.Failed()) {
    x = y = 0;
  }
}

}  // namespace

void PassOverFramesGone(void* sdlWindow) {
  ::Display* display = nullptr;
  ::Window window = 0;
  if (X11Of(sdlWindow, display, window)) PassOverOtherProgramsWindowsGone(display);
}

bool WindowManagerDoesFullScreen(void* sdlWindow) {
  ::Display* display = nullptr;
  ::Window window = 0;
  if (!X11Of(sdlWindow, display, window)) return true;
  return ManagerSupports(display, "_NET_WM_STATE_FULLSCREEN");
}

bool PlaceOnScreen(void* sdlWindow, int x, int y, int width, int height) {
  ::Display* display = nullptr;
  ::Window window = 0;
  if (!X11Of(sdlWindow, display, window) || width <= 0 || height <= 0) return false;
  // The point a move is asked for is the frame's; the client area lies this far from it.
  int offsetX = 0, offsetY = 0;
  ClientOffset(display, window, offsetX, offsetY);
  x -= offsetX;
  y -= offsetY;
  XMoveResizeWindow(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XRaiseWindow(display, window);
  XSync(display, False);
  return true;
}

bool SetFrameless(void* sdlWindow, bool frameless) {
  ::Display* display = nullptr;
  ::Window window = 0;
  if (!X11Of(sdlWindow, display, window)) return false;
  if (CompositingManagerRuns(display)) return true;
  const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  // Flags (the decorations field is set), functions, decorations (1: all, 0: none), input
  // mode, status.
  const long value[5] = {2, 0, frameless ? 0 : 1, 0, 0};
  XChangeProperty(display, window, hints, hints, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(value),
                  5);
  XFlush(display);
  return true;
}

bool OuterPosition(void* sdlWindow, int& x, int& y) {
  ::Display* display = nullptr;
  ::Window window = 0;
  if (!X11Of(sdlWindow, display, window)) return false;
  int clientX = 0, clientY = 0, offsetX = 0, offsetY = 0;
  ::Window child = 0;
  if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &clientX, &clientY, &child)) {
    return false;
  }
  ClientOffset(display, window, offsetX, offsetY);
  x = clientX - offsetX;
  y = clientY - offsetY;
  return true;
}

void KeepComposited(void* sdlWindow) {
  ::Display* display = nullptr;
  ::Window window = 0;
  if (!X11Of(sdlWindow, display, window)) return;
  const Atom bypass = XInternAtom(display, "_NET_WM_BYPASS_COMPOSITOR", False);
  const long composited = 2;  // 1 would ask to bypass the compositor, 0 leaves it to the manager
  XChangeProperty(display, window, bypass, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&composited), 1);
  XFlush(display);
}

bool MoveOuterCorner(void* sdlWindow, int x, int y) {
  ::Display* display = nullptr;
  ::Window window = 0;
  if (!X11Of(sdlWindow, display, window)) return false;
  if (ManagerSupports(display, "_NET_MOVERESIZE_WINDOW")) {
    // The manager's own request for a move (EWMH), which some managers (kwin) carry out where
    // they would keep a window that asks for it the plain way whole on the screen: the
    // frame's corner (north-west gravity) to the point, from an application (source 1).
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = NorthWestGravity | 1L << 8 | 1L << 9 | 1L << 12;  // x and y given
    event.xclient.data.l[1] = x;
    event.xclient.data.l[2] = y;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
  } else {
    XMoveWindow(display, window, x, y);
  }
  XFlush(display);
  return true;
}

bool PointerPosition(void* sdlWindow, int& windowX, int& windowY, int& screenX, int& screenY) {
  ::Display* display = nullptr;
  ::Window window = 0;
  if (!X11Of(sdlWindow, display, window)) return false;
  ::Window root = 0;
  ::Window child = 0;
  unsigned int buttons = 0;
  return XQueryPointer(display, window, &root, &child, &screenX, &screenY, &windowX, &windowY, &buttons) == True;
}

bool ReportPointerPlace(void* sdlWindow, int& windowX, int& windowY) {
  ::Display* display = nullptr;
  ::Window window = 0;
  if (!X11Of(sdlWindow, display, window)) return false;
  XEvent event;
  std::memset(&event, 0, sizeof event);
  XMotionEvent& motion = event.xmotion;
  unsigned int state = 0;
  ::Window top = 0;  // the top-level window under the pointer
  if (!XQueryPointer(display, DefaultRootWindow(display), &motion.root, &top, &motion.x_root, &motion.y_root,
                     &motion.x, &motion.y, &state)) {
    return false;  // on another screen
  }
  ::Window child = 0;
  XWindowAttributes attributes;
  const bool known = XTranslateCoordinates(display, motion.root, window, motion.x_root, motion.y_root, &motion.x,
                                           &motion.y, &child) &&
                     XGetWindowAttributes(display, window, &attributes);
  if (!known) return false;
  bool over = false;
  {
    X11ErrorTrap trap(display);  // the window's frame may go as it is asked about
    over = top != 0 && top == TopLevelOf(display, window) && motion.x >= 0 && motion.y >= 0 &&
           motion.x < attributes.width && motion.y < attributes.height && !trap.Failed();
  }
  windowX = motion.x;
  windowY = motion.y;
  if (over) {
    motion.type = MotionNotify;
    motion.display = display;
    motion.window = window;
    motion.subwindow = None;
    motion.time = CurrentTime;
    motion.state = state;
    motion.is_hint = NotifyNormal;
    motion.same_screen = True;
    XSendEvent(display, window, False, PointerMotionMask, &event);
    XFlush(display);
  }
  return true;
}

}  // namespace System
}  // namespace ORN
