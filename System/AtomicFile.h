#pragma once
// Saved data never lies half-written: it goes to a temporary file beside the target,
// is flushed to the disk, and then replaces the target in one rename.

#include <cstddef>
#include <filesystem>
#include <string>

namespace ORN {
namespace System {

// Writes the bytes to path + ".tmp", syncs it, renames it over path and syncs the folder.
// False (and the old file untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size);

inline bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace System
}  // namespace ORN
