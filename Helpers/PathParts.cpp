/*
 * Splits file names as plain text at the last dot, and finds the running program through Linux's
 * /proc. The name rules differ from the standard stem() and extension(): the dot is dropped, and a
 * leading dot counts as a separator.
 */
#include "Helpers/PathParts.h"

#include <string>
#include <system_error>

#include "Helpers/CanonicalPath.h"

namespace ORN {
namespace FS {
namespace {

std::string FileName(const std::filesystem::path& path) { return path.filename().u8string(); }

bool IsDotName(const std::string& name) { return name == "." || name == ".."; }

std::filesystem::path ProgramFile() {
  std::error_code error;
  // The kernel keeps this link pointing at the running executable; if it can't be read, callers
  // get an empty path.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

}  // namespace

std::filesystem::path GetParentPath(const std::filesystem::path& path) { return path.parent_path(); }

std::filesystem::path GetStem(const std::filesystem::path& path) {
  const std::string name = FileName(path);
  // Without this test, ".." would be cut to ".".
  if (IsDotName(name)) return std::filesystem::u8path(name);
  const std::size_t dot = name.rfind('.');
  // "a.tar.gz" gives "a.tar", and ".profile" gives an empty stem.
  return std::filesystem::u8path(dot == std::string::npos ? name : name.substr(0, dot));
}

std::filesystem::path GetExtension(const std::filesystem::path& path) {
  const std::string name = FileName(path);
  if (IsDotName(name)) return {};
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::filesystem::path() : std::filesystem::u8path(name.substr(dot + 1));
}

std::filesystem::path GetResourcePath() { return GetCanonicalPath(ProgramFile().parent_path()); }

std::filesystem::path GetFilePath() { return GetCanonicalPath(ProgramFile()); }

}  // namespace FS
}  // namespace ORN
