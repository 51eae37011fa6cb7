/*
 * Prepares the process for writing crash archives: Setup frees the newest archive name by
 * rotation, tells the crash handler where to write, then installs the handlers. A crash comes back
 * through OnPreError, which saves the snapshot to the path Setup stored.
 */
#include "Engine/CrashReport.h"

#include <algorithm>
#include <system_error>

#include "System/CrashHandler.h"

namespace ORN {
namespace CrashReport {
namespace {

bool g_setUp = false;

// The reporter keeps a pointer to it until the process ends: never destroyed.
std::string& ReportPath() {
  static std::string* path = new std::string;
  return *path;
}

std::string ArchiveName(const std::string& base, int number) { return base + std::to_string(number) + ".zip"; }

void OnPreError(void* reportPath) { SaveSnapshot(*static_cast<const std::string*>(reportPath)); }

}  // namespace

std::string ArchiveBase(const std::filesystem::path& folder) {
  std::string base = folder.string();
  std::replace(base.begin(), base.end(), '\\', '/');
  if (base.empty() || base.back() != '/') base += '/';
  return base + "CrashReport_";
}

void RotateArchives(const std::string& base) {
  std::error_code error;
  // Without an archive 0 the name is already free, so starts that follow no crash do not push
  // older archives out.
  if (!std::filesystem::exists(ArchiveName(base, 0), error)) return;
  // Goes from the highest number down so that each target has been moved away first: 4 replaces 5,
  // then 3 becomes 4. Upwards, archive 0 would overwrite 1.
  for (int n = kKeptArchives - 2; n >= 0; --n) {
    const std::string from = ArchiveName(base, n);
    if (!std::filesystem::exists(from, error)) continue;
    // A file that cannot be moved stays where it is; the rest still move.
    std::filesystem::rename(from, ArchiveName(base, n + 1), error);
  }
}

void Setup(const std::filesystem::path& folder, const std::string& applicationName) {
  if (g_setUp) return;
  g_setUp = true;

  const std::string base = ArchiveBase(folder);
  std::string& reportPath = ReportPath();
  reportPath = ArchiveName(base, 0);
  RotateArchives(base);

  System::CrashHandler::SetAppName(applicationName);
  System::CrashHandler::SetReportFilePath(reportPath);
  // The handler is given the string's address, not a copy, which is why the string must outlive
  // everything else.
  System::CrashHandler::SetPreErrorHandler(OnPreError, &reportPath);
  // Installed last, when name, path and callback are already set.
  System::CrashHandler::InstallSignalHandlers();
  System::CrashHandler::InstallTerminateHandler();
}

void SaveSnapshot(const std::string& reportPath) { System::CrashHandler::SaveSnapshot(reportPath.c_str()); }

void SetProgramVersion(const std::string& version) { System::CrashHandler::SetProgramVersion(version); }

void SetLogFile(const std::filesystem::path& path) { System::CrashHandler::SetLogFilePath(path.string()); }

}  // namespace CrashReport
}  // namespace ORN
