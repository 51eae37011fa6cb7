#pragma once
// Player data on disk as JSON files. A file is always written whole to a temporary file of
// its own beside its old self (System/AtomicFile.h), synced, and renamed over it, so a
// crash, a kill or a full disk leaves either the old file or the new one. Reading falls
// back to the temporary twin "<path>.tmp" that older versions wrote, when the file itself
// cannot be read (they crashed after the first write of a new file); the writer never
// writes nor removes that name.

#include <filesystem>

#include "Management/Screens/JsonText.h"

namespace ORN {

// Writes the tree's text to a temporary file, syncs it and renames it over the path. False,
// with a warning logged and the old file untouched, when the tree cannot be written or
// any step fails. A text longer than the reader takes (FileBound::kProfile) is not written
// at all: false, reported as an error with its size, errno EFBIG.
bool WriteJsonFile(const std::filesystem::path& path, const JsonTree& tree);
// The same for a file that must not exist yet: false without a warning (errno EEXIST)
// when the path is taken.
bool WriteNewJsonFile(const std::filesystem::path& path, const JsonTree& tree);

// Which file a successful read came from.
enum class EJsonSource { None, File, Temporary };

// Reads the file into the tree; when that fails, logs the reason and "Trying to read
// temporary player file." as warnings and reads path + ".tmp" instead. None (its reason
// logged as a warning too) when neither can be read. Only regular files are read: a named
// pipe, a device or a folder under either name cannot be opened, and is never waited on.
EJsonSource ReadJsonFileFrom(const std::filesystem::path& path, JsonTree* tree);
inline bool ReadJsonFile(const std::filesystem::path& path, JsonTree* tree) {
  return ReadJsonFileFrom(path, tree) != EJsonSource::None;
}

// The temporary twin that older versions wrote beside a saved file: the path followed by
// ".tmp".
std::filesystem::path TemporaryPathOf(const std::filesystem::path& path);

}  // namespace ORN
