#pragma once
// The user's folders and the choice of the folder where the game keeps its files (log,
// settings, players): the first of the user's application-data folders where a file can
// really be written.

#include <filesystem>

#include "System/SpecialFolders.h"

namespace ORN {
namespace SystemUtilities {

using System::ESpecialFolder;

// The special folder (ESpecialFolder, created when missing) joined with the sub-path,
// whose folders are created too. Empty when the special folder cannot be had.
std::filesystem::path GetSpecialFolderPath(int folder, const std::filesystem::path& subPath);

// Whether a file made in the folder keeps what is written into it. The probe file is
// removed again. An empty path names no folder: false.
bool IsFolderWritable(const std::filesystem::path& folder);

// Creates the folders of the path when it does not exist; hands the path back.
std::filesystem::path EnsureFolder(const std::filesystem::path& path);

// The first writable of: the roaming, the common and the local application-data folder,
// each joined with the sub-path, then the fallback folder itself. A special folder that
// cannot be had is passed over. Throws std::runtime_error when none is writable.
std::filesystem::path GetStoragePath(const std::filesystem::path& subPath, const std::filesystem::path& fallback);

// The text of that error.
extern const char kNoStoragePathMessage[];

}  // namespace SystemUtilities
}  // namespace ORN
