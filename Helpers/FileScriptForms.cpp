/*
 * Wraps the path helpers for 8-bit callers: FromAnsi converts the argument, the helper does the
 * work, and ToGenericAnsi converts a resulting path back.
 */
#include "Helpers/FileScriptForms.h"

#include "Helpers/DirectoryListing.h"
#include "Helpers/FileExistence.h"
#include "Helpers/PathParts.h"
#include "Helpers/PathText.h"

namespace ORN {
namespace FS {

// Packs are asked too, unlike in IsFileExistsRaw.
bool IsFileExistsAnsi(const std::string& path) { return IsFileExists(FromAnsi(path)); }

std::string ExtractFilePath(const std::string& path) { return ToGenericAnsi(GetParentPath(FromAnsi(path))); }

std::string ExtractFileName(const std::string& path) { return ToGenericAnsi(GetStem(FromAnsi(path))); }

std::string ExtractFileExtension(const std::string& path) { return ToGenericAnsi(GetExtension(FromAnsi(path))); }

// An error raised by ListDirectory for an unreadable folder passes on to the caller.
std::vector<std::string> ParseDirectory(const std::string& path) { return ListDirectory(FromAnsi(path)); }

}  // namespace FS
}  // namespace ORN
