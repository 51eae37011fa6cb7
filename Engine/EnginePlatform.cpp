/*
 * Carries out the engine's desktop requests through the window and message box wrappers. Crash
 * reporting, shell opening and cursor clipping are empty here, and the priority call reports
 * false, so callers get no effect from them.
 */
#include "Engine/EnginePlatform.h"

#include <stdexcept>

#include "Engine/Engine.h"
#include "Log/Log.h"
#include "System/MessageBox.h"
#include "System/Window.h"
#include "lle/lle.h"

namespace ORN {
namespace Platform {

bool GetDesktopSize(int& width, int& height) { return System::Window::GetDesktopSize(width, height); }

bool GetWorkArea(int& width, int& height) { return System::Window::GetDesktopSize(width, height); }

// Joins the sub-path to XDG_DATA_HOME and creates any missing folders; the second argument is
// ignored. An unset variable throws. The sub-path must be relative, since an absolute one would
// replace the base folder in the join.
std::filesystem::path GetStoragePath(const std::filesystem::path& subPath, const std::filesystem::path&) {
  const char* home = std::getenv("XDG_DATA_HOME");
  if (!home) throw std::runtime_error("Cannot create any storage path. The game is terminating.");
  const auto path = std::filesystem::path(home) / subPath;
  std::filesystem::create_directories(path);
  return path;
}

void SetUpCrashReporting(const std::filesystem::path&, const std::string&) {}

void ShowErrorBox(const std::string& text, const CEngine& engine) {
  const std::string caption = "Error - " + engine.GetApplicationTitle();
  // Logged before the box opens, so the text is kept even if the box does not appear. The
  // low-level engine must already exist, as its window is asked for below.
  CLog::Instance().Info("Message box: " + caption + ": " + text);
  System::ShowMessageBox(caption, text, System::MessageBoxKind::Error,
                         engine.GetLLE()->System_GetStateHwnd(lleWindowState::Window));
}

void ShowWarningBox(const std::string& text, const std::string& caption, const CEngine& engine) {
  const std::string full = caption + " - " + engine.GetApplicationTitle();
  CLog::Instance().Info("Message box: " + full + ": " + text);
  System::ShowMessageBox(full, text, System::MessageBoxKind::Warning,
                         engine.GetLLE()->System_GetStateHwnd(lleWindowState::Window));
}

void OpenWithShell(const std::string&) {}
void ReleaseCursorClip() {}
void ClipCursorToPoint(LLE&, int, int) {}

bool IsWindowForeground(LLE& lle) {
  const System::Window* window = lle.System_GetStateHwnd(lleWindowState::Window);
  return window && window->HasInputFocus();
}

void MinimizeWindow(LLE& lle) {
  if (System::Window* window = lle.System_GetStateHwnd(lleWindowState::Window)) window->Minimize();
}

bool SetProcessPriority(int) { return false; }

}  // namespace Platform
}  // namespace ORN
