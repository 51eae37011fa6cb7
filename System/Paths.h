#pragma once
// Paths on the platform are UTF-8; the engine's 8-bit interfaces carry them as
// Windows-1252 text in generic form ("/" separators). These convert between the two.

#include <filesystem>
#include <string>

namespace ORN {
namespace System {

std::filesystem::path PathFromAnsi(const std::string& cp1252Path);
std::string AnsiFromPath(const std::filesystem::path& path);

// The folder of the running program, with a trailing "/".
std::filesystem::path ProgramFolder();

}  // namespace System
}  // namespace ORN
