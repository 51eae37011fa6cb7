#pragma once
// Crash reports: archives "CrashReport_0.zip" to "CrashReport_5.zip" in the storage
// folder, 0 the newest. At start an existing archive 0 moves up one number (5 drops out)
// so that the next crash has the name free, and the reporter is configured to write
// there.

#include <filesystem>
#include <string>

namespace ORN {
namespace CrashReport {

constexpr int kKeptArchives = 6;

// Once per process: rotates the archives and configures the reporter.
void Setup(const std::filesystem::path& folder, const std::string& applicationName);
// The reporter's pre-error handler: saves an archive to the report path.
void SaveSnapshot(const std::string& reportPath);
// Told to the reporter for the report: the program's version and the log file to pack.
void SetProgramVersion(const std::string& version);
void SetLogFile(const std::filesystem::path& path);

// The folder as the reporter gets it ("\" written as "/"), ending with "/", then
// "CrashReport_".
std::string ArchiveBase(const std::filesystem::path& folder);
// When base "0.zip" exists, moves base n ".zip" to n + 1 for n = 4 down to 0, replacing;
// a move that fails is skipped.
void RotateArchives(const std::string& base);

}  // namespace CrashReport
}  // namespace ORN
