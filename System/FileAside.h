#pragma once
// Damaged or unwanted files are never deleted: they are put aside beside themselves under
// the first free name of "<name><suffix>", "<name><suffix>.1", "<name><suffix>.2" and so
// on, so that a later one never replaces an earlier one.

#include <filesystem>
#include <string>

namespace ORN {
namespace System {

// Renames the file to the first free aside name, never replacing a file, and syncs the
// folder. The name it took; empty (errno tells why) when it stays where it is.
std::filesystem::path MoveAside(const std::filesystem::path& path, const std::string& suffix);

// Writes the bytes, safely, as a new file under the first free aside name of the path (the
// path itself is left alone), with the path's permissions. The name written; empty (errno
// tells why) on failure.
std::filesystem::path CopyAside(const std::filesystem::path& path, const std::string& suffix,
                                const std::string& bytes);

}  // namespace System
}  // namespace ORN
