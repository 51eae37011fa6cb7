#pragma once
// What the platform's event queue tells the low-level engine about its window.

namespace ORN {
namespace System {

// Modifier and lock bits, as the engine's input events carry them.
namespace Modifier {
enum : int { Shift = 0x01, Ctrl = 0x02, Alt = 0x04, CapsLock = 0x08, ScrollLock = 0x10, NumLock = 0x20 };
}

struct WindowMessage {
  enum class Kind {
    None,
    Quit,           // the window is gone; the loop should end
    Close,          // the user asked to close the window
    Activate,       // `active` tells which way; `minimized` when it went to the task bar
    Moved,          // x, y: the window's new outer position on the screen (its frame's corner)
    Resized,        // x, y: the new client size
    Paint,
    DisplayChange,
    KeyDown,        // key, scancode, repeat, modifiers, chr
    KeyUp,
    MouseMove,      // x, y in client pixels
    ButtonDown,     // key: 1, 2 or 4; x, y; doubleClick
    ButtonUp,
    Wheel           // wheel steps; x, y in client pixels
  };

  Kind kind = Kind::None;
  bool active = false;
  bool minimized = false;
  int key = 0;
  int scancode = 0;
  bool repeat = false;
  bool doubleClick = false;
  int modifiers = 0;
  int x = 0;
  int y = 0;
  int wheel = 0;
  int chr = 0;  // the Windows-1252 character the key produces, 0 for none
};

}  // namespace System
}  // namespace ORN
