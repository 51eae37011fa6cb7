/*
 * Converts paths between Windows-1252 text and the file system's UTF-8, and finds the program's
 * folder.
 */
#include "System/Paths.h"

#include <system_error>

#include "System/TextEncoding.h"

namespace ORN {
namespace System {

std::filesystem::path PathFromAnsi(const std::string& cp1252Path) {
  return std::filesystem::u8path(Cp1252ToUtf8(cp1252Path));
}

std::string AnsiFromPath(const std::filesystem::path& path) { return Utf8ToCp1252(path.generic_u8string()); }

// Falls back to the current folder when the link cannot be read. Appending an empty name adds the
// trailing separator.
std::filesystem::path ProgramFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path folder = error ? std::filesystem::current_path(error) : program.parent_path();
  return folder / "";
}

}  // namespace System
}  // namespace ORN
