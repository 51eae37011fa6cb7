#pragma once
// Thin forms of the file system's own operations. Unless noted, they raise the
// file-system error when the system refuses.

#include <cstdint>
#include <ctime>
#include <filesystem>

namespace ORN {
namespace FS {

std::time_t GetCurrentTimeSeconds();
void SetCurrentFolder(const std::filesystem::path& folder);
std::uintmax_t GetFileSize(const std::filesystem::path& path);
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// The path made absolute against the current folder.
std::filesystem::path GetAbsolutePath(const std::filesystem::path& path);
// These three never raise.
bool IsRegularFile(const std::filesystem::path& path);
bool IsExistsOnDisk(const std::filesystem::path& path);
// A folder, or a symbolic link (whatever it points to).
bool IsDirectory(const std::filesystem::path& path);
// True when the folder was made.
bool CreateFolder(const std::filesystem::path& path);
bool CreateFolders(const std::filesystem::path& path);
// Removes the file or the folder with everything in it. With repeat set, failures are
// retried a few times while the path still exists, and nothing is raised; the result
// says whether the path is gone.
bool RemoveTree(const std::filesystem::path& path, bool repeat);

}  // namespace FS
}  // namespace ORN
