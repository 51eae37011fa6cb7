#pragma once
// What the engine asks of the desktop: sizes, the storage folder, the window's place,
// message boxes, the shell.

#include <filesystem>
#include <string>

class LLE;

namespace ORN {

class CEngine;

namespace Platform {

bool GetDesktopSize(int& width, int& height);
bool GetWorkArea(int& width, int& height);
std::filesystem::path GetStoragePath(const std::filesystem::path& subPath, const std::filesystem::path& fallback);
void SetUpCrashReporting(const std::filesystem::path& folder, const std::string& applicationName);
void ShowErrorBox(const std::string& text, const CEngine& engine);
void ShowWarningBox(const std::string& text, const std::string& caption, const CEngine& engine);
void OpenWithShell(const std::string& pathOrAddress);
void ReleaseCursorClip();
void ClipCursorToPoint(LLE& lle, int clientX, int clientY);
bool IsWindowForeground(LLE& lle);
void MinimizeWindow(LLE& lle);
bool SetProcessPriority(int level);

}  // namespace Platform
}  // namespace ORN
