#pragma once
// Saved data never lies half-written: it goes to a temporary file beside the target,
// is flushed to the disk, and then replaces the target in one rename.

#include <cstddef>
#include <filesystem>
#include <string>

namespace ORN {
namespace System {

// Writes the bytes to path + ".tmp", syncs it, renames it over path and syncs the folder.
// False (and the old file untouched) when any step fails; errno tells why.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size);

inline bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}

// The same for a file that must not exist yet: false (errno EEXIST) when the path is
// taken, which is then left as it was.
bool WriteNewFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// Renames the file unless the destination exists (errno EEXIST then), and syncs the
// folder. False when the rename fails.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the folder's entries (new, renamed or removed files) durable.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace System
}  // namespace ORN
