#include "Helpers/DirectoryListing.h"

#include <algorithm>

#include "System/Paths.h"

namespace ORN {
namespace FS {

std::vector<std::string> ListDirectory(const std::filesystem::path& folder) {
  // Sorted by the names as the file system spells them, so the order never depends on
  // the file system's own.
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end(),
            [](const std::filesystem::path& a, const std::filesystem::path& b) { return a.native() < b.native(); });
  std::vector<std::string> result;
  result.reserve(names.size());
  for (const auto& name : names) result.push_back(System::AnsiFromPath(name));
  return result;
}

}  // namespace FS
}  // namespace ORN
