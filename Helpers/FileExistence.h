#pragma once
// Whether a game file exists: loose on disk first, then in an attached pack.

#include <filesystem>
#include <string>

namespace ORN {
namespace FS {

// On disk (file or folder), else whether a pack holds the path. Never raises.
bool IsFileExists(const std::filesystem::path& path);
// On disk only; packs are not asked. The path is 8-bit text.
bool IsFileExistsRaw(const std::string& path);
// False only when the path exists on disk and one of its components is spelled there
// with other letter case. The first component of a relative path is not compared.
// Raises the file-system error when an existing folder cannot be listed.
bool IsPathCaseExact(const std::filesystem::path& path);

}  // namespace FS
}  // namespace ORN
