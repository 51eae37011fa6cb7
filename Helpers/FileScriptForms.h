#pragma once
// The 8-bit forms of the file helpers that scripts call. Each takes its argument as a
// path ("\" counts as "/") and gives paths back in 8-bit generic form.

#include <string>
#include <vector>

namespace ORN {
namespace FS {

bool IsFileExistsAnsi(const std::string& path);                  // "IsFileExists"
// "IsFileExistsRaw" is IsFileExistsRaw itself (FileExistence.h).
std::string ExtractFilePath(const std::string& path);            // "ExtractFilePath": the parent path
std::string ExtractFileName(const std::string& path);            // "ExtractFileName": the stem
std::string ExtractFileExtension(const std::string& path);       // "ExtractFileExtension": without the dot
std::vector<std::string> ParseDirectory(const std::string& path);  // "ParseDirectory"

}  // namespace FS
}  // namespace ORN
