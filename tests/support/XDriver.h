#pragma once
// Drives the X server the way a user and a window manager would: finds a program's window
// by its title, moves the keyboard focus and the pointer, asks a window to close, types
// keys and clicks (XTest), and tells which cursor is shown (XFixes).
// For end-to-end tests of the real program, which runs in another process, and for tests
// of the engine's own window.

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {
namespace Test {

class XDriver {
 public:
  XDriver();
  // Drives the named display (":12") instead of $DISPLAY.
  explicit XDriver(const std::string& display);
  ~XDriver();
  XDriver(const XDriver&) = delete;
  XDriver& operator=(const XDriver&) = delete;

  // The top-level window with this title (UTF-8), waiting up to `seconds`; 0 when none.
  unsigned long FindWindow(const std::string& title, double seconds);
  // Gives the keyboard focus to the window.
  void Focus(unsigned long window);
  // Whether the X server gives the keyboard to the window now (keys typed from here on
  // reach it after every focus event it was sent).
  bool HasFocus(unsigned long window);
  // Gives the keyboard focus to a window of the driver's own.
  void FocusElsewhere();
  // Takes the keyboard focus from the window and gives it back in one go: the window's
  // program gets both changes together, as from a quick switch away and back.
  void FocusAwayAndBack(unsigned long window);
  // What a window manager sends when the user clicks the close box.
  void RequestClose(unsigned long window);
  // Presses the keys in order and releases them in reverse ("Alt_L", "Return", ...).
  void PressChord(const std::vector<std::string>& keys);
  // The window's pixels as 0xRRGGBB, row after row; empty when they cannot be read.
  std::vector<unsigned> Capture(unsigned long window, int& width, int& height);
  // The whole screen (the root window), for what a window covers of it.
  unsigned long Root();
  // Where the window lies on the screen and its size; false when it is gone.
  bool Geometry(unsigned long window, int& x, int& y, int& width, int& height);
  // The same of the window's frame, where a window manager has put one around it (else of
  // the window itself).
  bool OuterGeometry(unsigned long window, int& x, int& y, int& width, int& height);
  // Asks for the window to be moved, as its program would: a window manager puts the
  // frame's corner at the point.
  void MoveWindow(unsigned long window, int x, int y);
  // Acts as a window manager that frames the window and goes, `times` over: a connection of
  // its own puts the window into a frame window of its own and moves it there, then ends,
  // and the server puts the window back on the root and destroys the frame. Each time the
  // connection ends a little later after the moves than the time before, so that the frame
  // goes while the window's program is asking about it.
  void FrameAndUnframe(unsigned long window, int times);
  // Moves the pointer to a point relative to the window's origin (it may lie outside).
  void MovePointer(unsigned long window, int x, int y);
  // Moves the pointer by so many pixels, as a mouse does: the motion a program may stop
  // at a barrier, where a move to a point is not stopped.
  void MovePointerBy(int dx, int dy);
  // A cursor as the X server shows it.
  struct CursorPicture {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<std::uint32_t> argb;  // premultiplied, row after row
    std::string name;                 // the name a cursor theme gave it; empty when none did
  };
  // The cursor the X server shows now; false when it cannot tell.
  bool ShownCursor(CursorPicture& cursor);
  // Moves the pointer to a point of the window and clicks a button there (1 left).
  void Click(unsigned long window, int x, int y, int button = 1);
  // Clicks a button where the pointer is, without moving it.
  void ClickInPlace(int button = 1);
  // Presses a button at one point of the window, moves the pointer in steps to another
  // and releases the button there.
  void Drag(unsigned long window, int fromX, int fromY, int toX, int toY, int button = 1);
  // Where the pointer is, relative to the window's top-left corner.
  void PointerPosition(unsigned long window, int& x, int& y);

 private:
  void Flush();
  void* display_ = nullptr;
  unsigned long own_ = 0;
};

}  // namespace Test
}  // namespace ORN
