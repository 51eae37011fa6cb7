#pragma once
// Helpers over the desktop for the engine, the console and the cursor manager: screen
// sizes and density, the mouse speed and pointer, the game window, the clipboard,
// opening files and addresses with the desktop's own programs, the program's own file,
// and sleeping. The game window is the low-level engine's. Texts are Windows-1252.

#include <cstdint>
#include <string>

#include "lle/lleTypes.h"

namespace ORN {
namespace SystemUtilities {

// A rectangle of desktop pixels; right and bottom lie just outside it.
struct SScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The program, as the owner of its resources.
typedef const void* ModuleHandle;

// The primary display's desktop mode; 0 when there is no display.
int GetDesktopWidth();
int GetDesktopHeight();
// The primary display without panels and docks; 0 when there is no display.
int GetWorkAreaWidth();
int GetWorkAreaHeight();
// Pixels per inch of the screen divided by 96; 1.0 when the screen does not tell.
float GetDpiScaleX();
float GetDpiScaleY();
// The primary screen is narrower than it is high.
bool IsPortraitScreen();

// The mouse speed (1 to 20). The desktop's own pointer settings are never touched: the
// engine keeps the speed and applies it to the game's cursor.
int GetMouseSpeed();
// Clamped to 1..20.
void SetMouseSpeed(int speed);

// Makes the desktop look again at what lies under the pointer after a cursor change; the
// platform does so by itself, and the pointer is never moved for it.
void RefreshCursorPosition();
// Keeps the pointer inside the rectangle (desktop pixels) and hands back the rectangle in
// force. Confinement works inside the game window's client area only, so the rectangle
// is cut to it; when nothing is left, or there is no window, the pointer stays free and
// the whole desktop is handed back. Null ends the confinement: the pointer is free again,
// or held over the picture where the game's window holds it there (full screen between
// bands).
void ClipCursorToRect(SScreenRect* rect);
// A cursor of the system (module null: the ids below and the other standard ones) or of
// the program's own resources, which it does not carry on this system; null when there
// is none. Cursors of the system stay valid until the process ends.
lleCursor LoadCursorResource(int name, ModuleHandle module);
int GetForbiddenCursorId();  // 32648
int GetHandCursorId();       // 32649
int GetArrowCursorId();      // 32512
// The low 16 bits of the value.
int MakeResourceId(int value);
ModuleHandle GetModuleHandle();

// The game window; null while there is none.
lleWindow GetWindowHandle();
// From client pixels of the game window to desktop pixels; false without a window.
bool ClientToScreen(int& x, int& y);
void RestoreWindow();
void MinimizeWindow();
// The game window has the input focus.
bool IsWindowForeground();
// The pointer lies over the game window's client area (whatever covers it). Without a
// window the failed check is reported and the answer is false.
bool IsCursorOverClient();

// An empty text does nothing.
void SetClipboardText(const std::string& text);
// Empty when the clipboard holds no text or cannot be reached.
std::string GetClipboardText();

// Opens the file or address with the program the desktop chooses for it (xdg-open), as
// one argument and without a shell. An empty text does nothing; a failure is logged.
void OpenWithShell(const std::string& pathOrAddress);

// The program file's full path, and its folder with a trailing "/".
std::string GetModuleFilePath();
std::string GetModuleFolder();

// 1 ms.
void ShortSleep();
// The time in whole milliseconds (microseconds / 1000).
void Sleep(std::int64_t microseconds);

}  // namespace SystemUtilities
}  // namespace ORN
