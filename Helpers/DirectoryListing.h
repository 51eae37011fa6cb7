#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ORN {
namespace FS {

// The names (file-name part, 8-bit) of the folder's files and sub-folders, in name order;
// not recursive. Raises the file-system error when the folder cannot be read.
std::vector<std::string> ListDirectory(const std::filesystem::path& folder);

}  // namespace FS
}  // namespace ORN
