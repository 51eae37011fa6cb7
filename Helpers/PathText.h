#pragma once
// Paths cross into 8-bit interfaces (the pack layer, the log, scripts) in their generic
// form: every "\" becomes "/", and the text is Windows-1252.

#include <filesystem>
#include <string>

namespace ORN {
namespace FS {

// The path in generic form as 8-bit text.
std::string ToGenericAnsi(const std::filesystem::path& path);

// A path from 8-bit text; "\" separators are taken as "/".
std::filesystem::path FromAnsi(const std::string& text);

}  // namespace FS
}  // namespace ORN
