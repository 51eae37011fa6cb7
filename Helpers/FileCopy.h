#pragma once
// Copying game files (also out of a pack) and removing files.

#include <filesystem>

namespace ORN {
namespace FS {

// Copies the source over the destination, through the save writer (System/AtomicFile.h):
// the destination appears only whole, and a link standing under its name is replaced, not
// written through. A source on disk must be a regular file (the file-system error is raised
// when it is not, or when the system refuses); a source found only in a pack is written out
// byte for byte; a source found nowhere is reported and nothing is written.
void CopyFile(const std::filesystem::path& source, const std::filesystem::path& destination);
inline void DuplicateFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  CopyFile(source, destination);
}

// Removes the file or empty folder; true when the path no longer exists. Never raises.
bool RemoveFile(const std::filesystem::path& path);

}  // namespace FS
}  // namespace ORN
