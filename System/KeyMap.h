#pragma once
// Key numbers of the engine are the Windows virtual-key codes, whatever the platform.

namespace ORN {
namespace System {

namespace VirtualKey {
enum : int {
  LeftButton = 1, RightButton = 2, MiddleButton = 4,
  Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19, Capital = 20,
  Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
  Left = 37, Up = 38, Right = 39, Down = 40, Snapshot = 44, Insert = 45, Delete = 46,
  Key0 = 48, KeyA = 65, LeftWin = 91, RightWin = 92, Apps = 93,
  Numpad0 = 96, Multiply = 106, Add = 107, Separator = 108, Subtract = 109, Decimal = 110, Divide = 111,
  F1 = 112, F4 = 115, F12 = 123, F13 = 124, F24 = 135, NumLock = 144, Scroll = 145,
  Oem1 = 186, OemPlus = 187, OemComma = 188, OemMinus = 189, OemPeriod = 190, Oem2 = 191, Oem3 = 192,
  Oem4 = 219, Oem5 = 220, Oem6 = 221, Oem7 = 222, Oem102 = 226
};
}  // namespace VirtualKey

// The virtual-key number of an SDL key code, or 0 for keys that have none.
int VirtualKeyFromSdlKeycode(int sdlKeycode);
// The virtual-key number of a key by its place on the keyboard (SDL scan code), as the
// US layout names it: letters, digits and punctuation keys; 0 for others. Keys whose
// layout gives a character outside the Latin letters (ä on a Swedish keyboard, the
// Cyrillic letters) are known by their place, as Windows names them.
int VirtualKeyFromSdlScancode(int sdlScancode);

}  // namespace System
}  // namespace ORN
