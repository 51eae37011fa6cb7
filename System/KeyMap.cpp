/*
 * Translates SDL's two ways of naming a key, by key code and by scan code, into virtual-key
 * numbers. Neither function keeps state or calls the other. Both handle runs of consecutive keys
 * by arithmetic and single keys by a switch, and both give 0 for a key they do not cover.
 */
#include "System/KeyMap.h"

#include <SDL.h>

namespace ORN {
namespace System {

// The range tests need both numberings to run in step: SDLK_c is two past SDLK_a, giving 65 + 2 =
// 67. Several keys may share a number, so the mapping cannot be reversed: left and right Shift,
// Control and Alt each become one key, while the two Windows keys stay apart.
int VirtualKeyFromSdlKeycode(int key) {
  using namespace VirtualKey;
  if (key >= SDLK_a && key <= SDLK_z) return KeyA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Key0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return F1 + (key - SDLK_F1);
  // SDL does not number F13 straight after F12, so the function keys need two ranges although
  // their virtual-key numbers are continuous (123, 124).
  if (key >= SDLK_F13 && key <= SDLK_F24) return F13 + (key - SDLK_F13);
  // SDL puts keypad 0 after keypad 9, so the range starts at 1 and the switch handles 0. Keypad 5
  // gives 96 + 1 + 4 = 101.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Numpad0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return Back;
    case SDLK_TAB: return Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Return;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return Shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return Control;
    case SDLK_LALT: case SDLK_RALT: return Menu;
    case SDLK_PAUSE: return Pause;
    case SDLK_CAPSLOCK: return Capital;
    case SDLK_ESCAPE: return Escape;
    case SDLK_SPACE: return Space;
    case SDLK_PAGEUP: return Prior;
    case SDLK_PAGEDOWN: return Next;
    case SDLK_END: return End;
    case SDLK_HOME: return Home;
    case SDLK_LEFT: return Left;
    case SDLK_UP: return Up;
    case SDLK_RIGHT: return Right;
    case SDLK_DOWN: return Down;
    case SDLK_PRINTSCREEN: return Snapshot;
    case SDLK_INSERT: return Insert;
    case SDLK_DELETE: return Delete;
    case SDLK_LGUI: return LeftWin;
    case SDLK_RGUI: return RightWin;
    case SDLK_APPLICATION: return Apps;
    case SDLK_KP_0: return Numpad0;
    case SDLK_KP_MULTIPLY: return Multiply;
    case SDLK_KP_PLUS: return Add;
    case SDLK_KP_MINUS: return Subtract;
    case SDLK_KP_PERIOD: return Decimal;
    case SDLK_KP_DIVIDE: return Divide;
    case SDLK_NUMLOCKCLEAR: return NumLock;
    case SDLK_SCROLLLOCK: return Scroll;
    case SDLK_SEMICOLON: return Oem1;
    case SDLK_EQUALS: return OemPlus;
    case SDLK_COMMA: return OemComma;
    case SDLK_MINUS: return OemMinus;
    case SDLK_PERIOD: return OemPeriod;
    case SDLK_SLASH: return Oem2;
    case SDLK_BACKQUOTE: return Oem3;
    case SDLK_LEFTBRACKET: return Oem4;
    case SDLK_BACKSLASH: return Oem5;
    case SDLK_RIGHTBRACKET: return Oem6;
    case SDLK_QUOTE: return Oem7;
    case SDLK_LESS: return Oem102;
    default: return 0;
  }
}

// Covers only the keys whose character depends on the layout; Return, the arrows, function keys
// and the keypad give 0 here and need VirtualKeyFromSdlKeycode.
int VirtualKeyFromSdlScancode(int scancode) {
  using namespace VirtualKey;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return KeyA + (scancode - SDL_SCANCODE_A);
  // Scan codes run from 1 to 9 and then 0, unlike the key codes, hence the separate case for 0.
  // The key 3 gives 48 + 1 + 2 = 51.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return Key0 + 1 + (scancode - SDL_SCANCODE_1);
  switch (scancode) {
    case SDL_SCANCODE_0: return Key0;
    case SDL_SCANCODE_MINUS: return OemMinus;
    case SDL_SCANCODE_EQUALS: return OemPlus;
    case SDL_SCANCODE_LEFTBRACKET: return Oem4;
    case SDL_SCANCODE_RIGHTBRACKET: return Oem6;
    case SDL_SCANCODE_BACKSLASH: return Oem5;
    // Shares its number with the backslash key above.
    case SDL_SCANCODE_NONUSHASH: return Oem5;
    case SDL_SCANCODE_SEMICOLON: return Oem1;
    case SDL_SCANCODE_APOSTROPHE: return Oem7;
    case SDL_SCANCODE_GRAVE: return Oem3;
    case SDL_SCANCODE_COMMA: return OemComma;
    case SDL_SCANCODE_PERIOD: return OemPeriod;
    case SDL_SCANCODE_SLASH: return Oem2;
    case SDL_SCANCODE_NONUSBACKSLASH: return Oem102;
    default: return 0;
  }
}

}  // namespace System
}  // namespace ORN
