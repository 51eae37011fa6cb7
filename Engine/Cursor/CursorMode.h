#pragma once
// How the mouse cursor is shown over the game's window. Scripts pass the numbers.

namespace ORN {

struct ECursorMode {
  enum enum_type {
    None = 0,          // nothing: the system cursor is hidden and no picture is drawn
    Custom = 1,        // the current cursor's picture, drawn by the engine
    CursorSystem = 2,  // the current cursor's own system cursor (the arrow when it has none)
    SystemArrow = 3,   // the plain system arrow
  };
  static bool IsValid(int mode) { return mode >= None && mode <= SystemArrow; }
};

}  // namespace ORN
