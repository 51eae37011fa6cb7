#pragma once
// The parts of a path, and where the running program lies.

#include <filesystem>

namespace ORN {
namespace FS {

// The path without its last component; empty for a single component.
std::filesystem::path GetParentPath(const std::filesystem::path& path);
// The file name before its last "."; the whole name when it has none; "." and ".."
// unchanged.
std::filesystem::path GetStem(const std::filesystem::path& path);
// The file name after its last ".", without the dot; empty when there is none or the
// name is "." or "..".
std::filesystem::path GetExtension(const std::filesystem::path& path);

// The canonical path of the folder that holds the program file.
std::filesystem::path GetResourcePath();
// The canonical path of the program file.
std::filesystem::path GetFilePath();

}  // namespace FS
}  // namespace ORN
