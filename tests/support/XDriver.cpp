/*
 * Drives the windows of an X display from outside, as a user or a window manager would, and reads
 * back what the server shows. The constructor opens the connection that the methods share and maps
 * a small window to which the focus can be sent away. A test first finds a window by its title,
 * then hands its id to the methods that act on it. Input goes through XTest, and Flush makes sure
 * the server has handled it before a method returns; the program that receives it may still need
 * time to react.
 */
#include "tests/support/XDriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace ORN {
namespace Test {
namespace {

Display* X(void* display) { return static_cast<Display*>(display); }

// Windows of other programs come and go while the driver looks at them: a request about a
// window that has just gone fails, and must not end the test program (Xlib's own handler
// exits).
int IgnoreVanishedWindows(Display*, XErrorEvent*) { return 0; }

// Prefers the UTF-8 title that newer programs set and falls back on the older WM_NAME; a window
// with neither gives an empty string.
std::string TitleOf(Display* display, Window window) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // A property that is not set still counts as Success but brings no data, so both are tested. The
  // length of 1024 is in units of four bytes: up to 4096 bytes of title are read.
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

// Goes depth first through the whole tree, since a window manager may have put the window inside a
// frame of its own. The first match ends the search, and an empty title would match the first
// window without one.
Window Search(Display* display, Window parent, const std::string& title) {
  Window root = 0;
  Window parentOut = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // A window that went away meanwhile simply counts as having no match below it.
  if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    if (TitleOf(display, children[i]) == title) {
      found = children[i];
    } else {
      found = Search(display, children[i], title);
    }
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

XDriver::XDriver() : XDriver(std::string()) {}

XDriver::XDriver(const std::string& name) {
  display_ = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!display_) throw std::runtime_error("no X display");
  // Xlib keeps one error handler for the whole process, so errors on other connections, such as
  // those FrameAndUnframe opens, are ignored too.
  XSetErrorHandler(&IgnoreVanishedWindows);
  Display* d = X(display_);
  own_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 32, 32, 0, 0, 0);
  XStoreName(d, own_, "test driver");
  // Placed where it was made: a window manager that lets the user place a window without
  // a place of its own (twm) would otherwise hold the server until a click.
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = USPosition;
  XSetWMNormalHints(d, own_, hints);
  XFree(hints);
  XMapWindow(d, own_);
  Flush();
}

XDriver::~XDriver() {
  XDestroyWindow(X(display_), own_);
  XCloseDisplay(X(display_));
}

// XSync waits until the server has handled the requests, where XFlush would only send them. False
// keeps the events that have arrived in the queue.
void XDriver::Flush() { XSync(X(display_), False); }

unsigned long XDriver::FindWindow(const std::string& title, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    XWindowAttributes attributes;
    const Window window = Search(X(display_), DefaultRootWindow(X(display_)), title);
    // A window can exist before it is shown, and the server refuses it the focus until it is
    // viewable; such a window is looked for again.
    if (window && XGetWindowAttributes(X(display_), window, &attributes) && attributes.map_state == IsViewable) {
      return window;
    }
    // Tested after a search, so that even a wait of 0 seconds looks once.
    if (std::chrono::steady_clock::now() > deadline) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The window must be viewable. Otherwise the server answers with an error, which the handler
// drops, and the focus stays where it was.
void XDriver::Focus(unsigned long window) {
  XSetInputFocus(X(display_), window, RevertToPointerRoot, CurrentTime);
  Flush();
}

bool XDriver::HasFocus(unsigned long window) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(X(display_), &focus, &revert);
  return focus == window;
}

void XDriver::FocusElsewhere() { Focus(own_); }

// Both requests go out without a Flush between them, so the window loses and regains the focus in
// quick succession.
void XDriver::FocusAwayAndBack(unsigned long window) {
  XSetInputFocus(X(display_), own_, RevertToPointerRoot, CurrentTime);
  XSetInputFocus(X(display_), window, RevertToPointerRoot, CurrentTime);
  Flush();
}

// Sends the message a window manager sends when its close button is pressed. The program itself
// decides what to do, so the window may still be there on return.
void XDriver::RequestClose(unsigned long window) {
  Display* d = X(display_);
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(d, window, False, NoEventMask, &event);
  Flush();
}

// Takes keysym names, presses them in the given order and releases them in reverse: for Control_L
// and q, q comes up first, while Control is still down.
void XDriver::PressChord(const std::vector<std::string>& keys) {
  Display* d = X(display_);
  std::vector<KeyCode> codes;
  // A keycode stands for the key alone: "A" gives the same one as "a", so a chord that needs Shift
  // must name it.
  for (const auto& key : keys) codes.push_back(XKeysymToKeycode(d, XStringToKeysym(key.c_str())));
  for (const KeyCode code : codes) XTestFakeKeyEvent(d, code, True, 0);
  Flush();
  // Keys held for a moment can also be seen by a program that polls their state.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) XTestFakeKeyEvent(d, *it, False, 0);
  Flush();
}

// Gives the pixels row by row from the top left, the one at (x, y) being at y * width + x. On
// failure the result is empty and both sizes are 0.
std::vector<unsigned> XDriver::Capture(unsigned long window, int& width, int& height) {
  Display* d = X(display_);
  XWindowAttributes attributes;
  std::vector<unsigned> pixels;
  width = height = 0;
  if (!XGetWindowAttributes(d, window, &attributes)) return pixels;
  // The server refuses a window that is not viewable or reaches beyond the screen; the image is
  // then null.
  XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return pixels;
  width = attributes.width;
  height = attributes.height;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Only the low 24 bits are kept, so a top byte cannot upset comparisons: 0xFF102030 becomes
    // 0x102030.
    for (int x = 0; x < width; ++x) pixels.push_back(static_cast<unsigned>(XGetPixel(image, x, y)) & 0xFFFFFFu);
  }
  XDestroyImage(image);
  return pixels;
}

unsigned long XDriver::Root() { return DefaultRootWindow(X(display_)); }

bool XDriver::Geometry(unsigned long window, int& x, int& y, int& width, int& height) {
  Display* d = X(display_);
  XWindowAttributes attributes;
  Window child = 0;
  // The position among the attributes is relative to the parent, which may be a frame, so the
  // window's own origin is translated to the root instead.
  if (!XGetWindowAttributes(d, window, &attributes) ||
      !XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child)) {
    return false;
  }
  width = attributes.width;
  height = attributes.height;
  return true;
}

// Climbs from the window to its ancestor directly below the root, which is the frame if a window
// manager has added one, and measures that. A window without a frame is measured itself.
bool XDriver::OuterGeometry(unsigned long window, int& x, int& y, int& width, int& height) {
  Display* d = X(display_);
  Window outer = window;
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, outer, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    // Only the root has no parent, so this also ends the climb when the root itself was passed in.
    if (parent == root || parent == 0) break;
    outer = parent;
  }
  return Geometry(outer, x, y, width, height);
}

void XDriver::MoveWindow(unsigned long window, int x, int y) {
  XMoveWindow(X(display_), window, x, y);
  Flush();
}

// Plays a window manager that frames the window, moves it about and then quits, over and over.
// Each round needs a connection of its own, because it is the end of the connection that undoes
// the framing.
void XDriver::FrameAndUnframe(unsigned long window, int times) {
  const std::string name = DisplayString(X(display_));
  for (int i = 0; i < times; ++i) {
    Display* manager = XOpenDisplay(name.c_str());
    if (!manager) throw std::runtime_error("no second connection to the X display");
    const Window frame = XCreateSimpleWindow(manager, DefaultRootWindow(manager), 100, 100, 1100, 900, 0, 0, 0);
    XAddToSaveSet(manager, window);  // back on the root as the connection ends
    XReparentWindow(manager, window, frame, 5, 30);
    XMapWindow(manager, frame);
    for (int step = 0; step < 5; ++step) XMoveWindow(manager, window, 5 + step, 30 + step);
    XSync(manager, False);
    // The pause differs from round to round, so the frame vanishes at varying points of the
    // program's own work: 0, 37, 74 microseconds and on to 2997, then 34.
    std::this_thread::sleep_for(std::chrono::microseconds(i * 37 % 3000));
    // Closing destroys the frame, but the save set first brings the window back to the root.
    XCloseDisplay(manager);
  }
}

void XDriver::MovePointer(unsigned long window, int x, int y) {
  // As a mouse moves it (XTest): programs see the device's own motion, not a warp.
  Display* d = X(display_);
  int rootX = x;
  int rootY = y;
  Window child = 0;
  // XTest wants root coordinates: with the window's origin at (100, 50), the point (10, 20)
  // becomes (110, 70).
  XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, 0);
  Flush();
}

void XDriver::MovePointerBy(int dx, int dy) {
  XTestFakeRelativeMotionEvent(X(display_), dx, dy, 0);
  Flush();
}

bool XDriver::ShownCursor(CursorPicture& cursor) {
  XFixesCursorImage* image = XFixesGetCursorImage(X(display_));
  if (!image) return false;
  cursor.width = image->width;
  cursor.height = image->height;
  cursor.hotX = image->xhot;
  cursor.hotY = image->yhot;
  // Xlib hands each 32-bit pixel over in an unsigned long.
  const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
  cursor.argb.resize(count);
  for (std::size_t i = 0; i < count; ++i) cursor.argb[i] = static_cast<std::uint32_t>(image->pixels[i]);
  cursor.name = image->name ? image->name : "";
  // The pixels and the name lie in the same block as the image, so both had to be copied before
  // this.
  XFree(image);
  return true;
}

void XDriver::Click(unsigned long window, int x, int y, int button) {
  MovePointer(window, x, y);
  ClickInPlace(button);
}

void XDriver::ClickInPlace(int button) {
  Display* d = X(display_);
  XTestFakeButtonEvent(d, static_cast<unsigned int>(button), True, 0);
  Flush();
  // The button stays down briefly, so press and release do not arrive as one instant.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  XTestFakeButtonEvent(d, static_cast<unsigned int>(button), False, 0);
  Flush();
}

// Moves in eight steps with pauses, so the program sees a motion under way and not one jump from
// start to end.
void XDriver::Drag(unsigned long window, int fromX, int fromY, int toX, int toY, int button) {
  Display* d = X(display_);
  MovePointer(window, fromX, fromY);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XTestFakeButtonEvent(d, static_cast<unsigned int>(button), True, 0);
  Flush();
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Multiplying before dividing makes the last step land exactly on the target: from 0 to 100
    // the steps are 12, 25, 37 and so on up to 100.
    MovePointer(window, fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XTestFakeButtonEvent(d, static_cast<unsigned int>(button), False, 0);
  Flush();
}

void XDriver::PointerPosition(unsigned long window, int& x, int& y) {
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0;
  unsigned int mask = 0;
  // These values stay if the window is gone and the query fails. A pointer just outside the
  // window's top left corner reads the same.
  x = y = -1;
  XQueryPointer(X(display_), window, &root, &child, &rootX, &rootY, &x, &y, &mask);
}

}  // namespace Test
}  // namespace ORN
