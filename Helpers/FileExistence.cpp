/*
 * Looks paths up on disk and in packs, and compares their spelling with the disk's.
 */
#include "Helpers/FileExistence.h"

#include <system_error>

#include "Helpers/PathText.h"
#include "Helpers/ResourceAccess.h"

namespace ORN {
namespace FS {
namespace {

bool ExistsOnDisk(const std::filesystem::path& path) {
  std::error_code error;
  // With an error code, exists gives false instead of throwing when the path cannot be queried.
  return std::filesystem::exists(path, error);
}

}  // namespace

bool IsFileExists(const std::filesystem::path& path) {
  if (ExistsOnDisk(path)) return true;
  return IsResourcePacked(ToGenericAnsi(path));
}

bool IsFileExistsRaw(const std::string& path) { return ExistsOnDisk(FromAnsi(path)); }

bool IsPathCaseExact(const std::filesystem::path& path) {
  // A path not on disk, even a packed one, has no spelling to compare and passes.
  if (!ExistsOnDisk(path)) return true;
  const std::filesystem::path parent = path.parent_path();
  // Ends the recursion: "a" has an empty parent, and "/" is its own parent.
  if (parent.empty() || parent == path) return true;
  const std::filesystem::path last = path.filename();
  // "a/b/", "a/." and "a/.." name no entry of their own: the folder before them decides.
  if (last.empty() || last == "." || last == "..") return IsPathCaseExact(parent);
  // Checks one component per call: for "a/B/c", first "c" in "a/B", then "B" in "a".
  for (const auto& entry : std::filesystem::directory_iterator(parent)) {
    if (entry.path().filename() == last) return IsPathCaseExact(parent);
  }
  return false;
}

}  // namespace FS
}  // namespace ORN
