#pragma once
// Whole-file reads and writes. Text mode follows the game's files: CR LF on disk, LF in
// memory.

#include <filesystem>
#include <string>

namespace ORN {
namespace FS {

// The whole file, from disk or, when it is not on disk, from a pack; empty (and an error
// logged) on failure. In text mode CR LF pairs on disk arrive as LF; packed content is
// never translated.
std::string ReadTextFile(const std::filesystem::path& path, bool binary = false);
// The same, telling an empty file from a failure: false (and the error logged) when the
// file could not be read.
bool TryReadFile(const std::filesystem::path& path, bool binary, std::string* content);

// Replaces the file with the content (through a temporary file, so an old file is never
// left half-written). In text mode every LF is written as CR LF. No folder is created.
// False, with an error logged, when the file cannot be written.
bool WriteTextFile(const std::string& content, const std::filesystem::path& path, bool binary = false);

}  // namespace FS
}  // namespace ORN
