// The screen, mouse-speed, clipboard, shell, program and sleep helpers.

#include "System/Utilities/SystemUtilities.h"

#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "Log/Log.h"
#include "System/Clipboard.h"
#include "System/Display.h"
#include "System/MouseSpeed.h"
#include "System/Paths.h"
#include "System/Spawn.h"
#include "System/TextEncoding.h"

namespace ORN {
namespace SystemUtilities {
namespace {

constexpr float kStandardDpi = 96.0f;

// The density of one axis relative to 96: a reading of 144 gives 1.5, and 95.8 is rounded to 96
// first and gives exactly 1.0.
float DpiScale(bool horizontal) {
  float x = 0.0f;
  float y = 0.0f;
  if (!System::GetPrimaryDpi(x, y)) return 1.0f;
  // The desktop's pixels per inch are whole numbers.
  return static_cast<float>(std::lround(horizontal ? x : y)) / kStandardDpi;
}

}  // namespace

int GetDesktopWidth() {
  System::DisplaySize size;
  return System::GetPrimaryDesktopSize(size) ? size.width : 0;
}

int GetDesktopHeight() {
  System::DisplaySize size;
  return System::GetPrimaryDesktopSize(size) ? size.height : 0;
}

int GetWorkAreaWidth() {
  System::DisplayRect area;
  return System::GetPrimaryWorkArea(area) ? area.width : 0;
}

int GetWorkAreaHeight() {
  System::DisplayRect area;
  return System::GetPrimaryWorkArea(area) ? area.height : 0;
}

float GetDpiScaleX() { return DpiScale(true); }
float GetDpiScaleY() { return DpiScale(false); }

bool IsPortraitScreen() {
  System::DisplaySize size;
  // A square screen counts as not portrait, and so does a missing display.
  return System::GetPrimaryDesktopSize(size) && size.width < size.height;
}

int GetMouseSpeed() { return System::GetMouseSpeed(); }
void SetMouseSpeed(int speed) { System::SetMouseSpeed(speed); }

int GetForbiddenCursorId() { return 32648; }
int GetHandCursorId() { return 32649; }
int GetArrowCursorId() { return 32512; }
// The mask also brings negative values into 0..65535: -1 becomes 65535, and 0x12345 becomes
// 0x2345.
int MakeResourceId(int value) { return value & 0xFFFF; }

ModuleHandle GetModuleHandle() {
  // Only the address matters: it is never null and stays the same for the whole run, which lets
  // LoadCursorResource tell the program from the system, whose module is null.
  static const char program = 0;
  return &program;
}

void SetClipboardText(const std::string& text) {
  if (text.empty()) return;
  System::SetClipboardText(text);
}

std::string GetClipboardText() { return System::GetClipboardText(); }

void OpenWithShell(const std::string& pathOrAddress) {
  if (pathOrAddress.empty()) return;
  // The program gets UTF-8, while the warning below quotes the text as the caller passed it.
  std::string argument = System::Cp1252ToUtf8(pathOrAddress);
  // A name that starts with "-" would read as an option: make it a plain relative path.
  if (argument[0] == '-') argument = "./" + argument;
  std::string error;
  // A negative result means the start failed; what xdg-open does afterwards is not looked at here.
  if (System::StartProgram("xdg-open", {argument}, error) < 0) {
    CLog::Instance().Warning("Cannot open \"" + pathOrAddress + "\" with the shell: " + error);
  }
}

std::string GetModuleFilePath() {
  // With an error code passed in, an unreadable link gives an empty text instead of an exception.
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : System::AnsiFromPath(program);
}

std::string GetModuleFolder() { return System::AnsiFromPath(System::ProgramFolder()); }

void ShortSleep() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

void Sleep(std::int64_t microseconds) {
  // The division drops the remainder: 1999 microseconds sleep for 1 ms, while 999 or a negative
  // time return at once.
  const std::int64_t milliseconds = microseconds / 1000;
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace SystemUtilities
}  // namespace ORN
