#pragma once
// The game's window on the platform (SDL2). It owns the platform window and translates
// the platform's events into WindowMessage values; what they mean is the low-level
// engine's business.

#include <cstdint>
#include <memory>
#include <string>

#include "System/WindowMessage.h"

namespace ORN {
namespace System {

class Cursor;

struct WindowDesc {
  std::string title;  // Windows-1252
  int x = 0;          // outer position on the screen
  int y = 0;
  int width = 0;      // client size
  int height = 0;
  bool fullScreen = false;
  bool topMost = false;
  const class Window* parent = nullptr;
};

class Window {
 public:
  // The size of the primary display's desktop; false when there is no display.
  static bool GetDesktopSize(int& width, int& height);
  // Null when the platform cannot open a window.
  static std::unique_ptr<Window> Create(const WindowDesc& desc);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Takes the next message for this window from the platform's queue; false when none.
  bool PollMessage(WindowMessage& message);
  // Makes the next PollMessage return Quit.
  void PostQuit();

  void SetTitle(const std::string& cp1252Title);
  void SetIconPixels(const std::uint32_t* argb, int width, int height);
  // The client area's top-left corner on the screen.
  void GetPosition(int& x, int& y) const;
  // The window's outer top-left corner on the screen: the frame's, where a window manager
  // has framed the window. Where windows are placed, kept and put back.
  void GetOuterPosition(int& x, int& y) const;
  void SetOuterPosition(int x, int y);
  void GetClientSize(int& width, int& height) const;
  void SetClientSize(int width, int height);
  // Border thickness: left, top (caption included), right, bottom.
  void GetBorders(int& left, int& top, int& right, int& bottom) const;
  // Full screen at the given display size, or back to a window.
  bool SetFullScreen(bool fullScreen, int width, int height);
  bool IsFullScreen() const;
  void SetTopMost(bool topMost);
  void Show();
  void Minimize();
  void Restore();
  void Raise();
  bool IsMinimized() const;
  bool HasInputFocus() const;
  // The cursor lies inside the client area and no other window covers it there.
  bool IsMouseOver() const;
  // Cursor position in client pixels.
  void GetMousePosition(int& x, int& y) const;
  // Reads where the pointer is now, in client pixels, and has the platform learn it too: a
  // window that moves or changes size under a still pointer leaves the platform's place of
  // the pointer behind, and with it that of the mouse messages that follow.
  void RereadMousePosition(int& x, int& y);
  // Moves the pointer to the client pixels, also while the window holds it.
  void WarpMouse(int x, int y);
  // Keeps the cursor inside the rectangle of client pixels while the window has the
  // focus; false when the platform cannot. The rectangle must lie in the client area.
  bool ConfineMouse(int x, int y, int width, int height);
  // Ends that confinement: the cursor is held within the window's bounds again where it has
  // any, else it is free.
  void ReleaseMouse();
  // The confining rectangle in client pixels; false when the cursor is free.
  bool GetMouseConfinement(int& x, int& y, int& width, int& height) const;
  // The part of the client area the pointer belongs in (the picture of a full-screen window
  // between bands): the pointer is held within it whenever the window has the focus and no
  // confinement is asked for. The rectangle is meant for the window covering its display,
  // which it may be about to do: while it does, a pointer found outside the rectangle as
  // the bounds are set, or as the window takes the focus, moves or changes size, is brought
  // to the rectangle's nearest point.
  void SetMouseBounds(int x, int y, int width, int height);
  void ClearMouseBounds();
  void SetMouseCapture(bool capture);
  // Shows the given cursor over the client area (null: the arrow), or hides it.
  void ShowCursor(const Cursor* cursor, bool visible);
  // Whether the key (a virtual-key number) or mouse button is held now.
  bool IsKeyHeld(int virtualKey) const;
  // Lock keys that are on, as Modifier bits.
  int LockState() const;
  // Shift, Ctrl and Alt as they are held now, as Modifier bits.
  int HeldModifiers() const;

  std::uint32_t Id() const { return id_; }
  // The platform window (SDL_Window*), for the graphics device.
  void* NativeHandle() const { return window_; }

 private:
  Window() = default;
  bool Translate(const void* event, WindowMessage& message);
  static int CharacterOfKeyDown(int key, int modifiers);
  void PointerOnScreen(int& x, int& y) const;
  bool SwitchFullScreen(bool fullScreen, int width, int height);
  // Hands the confinement or the bounds in force to the platform (false when it cannot),
  // bringing a pointer outside the bounds in first when `bringIn`.
  bool ApplyMouseArea(bool bringIn);
  void BringMouseIntoBounds();
  // What the window's taking the focus, moving or changing size asks of the pointer's area.
  void FollowWindowChange(const void* event);

  struct MouseArea {
    bool set = false;
    int x = 0, y = 0, width = 0, height = 0;
  };

  void* window_ = nullptr;
  std::uint32_t id_ = 0;
  bool quitPosted_ = false;
  MouseArea confinement_;  // asked for through ConfineMouse
  MouseArea bounds_;
  bool heldKeys_[256] = {};
  int charOfKey_[256] = {};
};

}  // namespace System
}  // namespace ORN
