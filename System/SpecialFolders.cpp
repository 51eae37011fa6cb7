/*
 * Resolves a folder number to a path by trying sources in order, starting with an environment
 * variable. The helpers signal "no answer" with an empty path, which lets a case move on to its
 * next source. Nothing is cached, and no folder is created or checked for existence.
 */
#include "System/SpecialFolders.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "System/FileBounds.h"
#include "System/FileReading.h"

namespace ORN {
namespace System {
namespace {

using std::filesystem::path;

// An empty text gives no answer either, since an empty path is not absolute.
path AbsoluteOrEmpty(const std::string& text) {
  path result(text);
  return result.is_absolute() ? result : path();
}

path FromVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? AbsoluteOrEmpty(value) : path();
}

path Home() { return FromVariable("HOME"); }

// Home is tested first because joining an empty path with ".config" would give a relative path
// that depends on the working directory.
path UnderHome(const char* relative) {
  const path home = Home();
  return home.empty() ? path() : home / relative;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in $XDG_CONFIG_HOME/user-dirs.dirs.
path DocumentsFromUserDirs() {
  path config = FromVariable("XDG_CONFIG_HOME");
  if (config.empty()) config = UnderHome(".config");
  if (config.empty()) return path();
  // Read only when it is a regular file: a named pipe or a device under its name is passed
  // over like a missing file, and so is a file far larger than any such list.
  std::string text;
  if (!ReadFileBytes(config / "user-dirs.dirs", &text, FileBound::kSettings)) return path();
  std::istringstream lines(text);
  const std::string key = "XDG_DOCUMENTS_DIR=";
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    // The size test keeps a lone quote from passing as both the opening and the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return path();
    value = value.substr(1, value.size() - 2);
    const std::string homePrefix = "$HOME";
    if (value.compare(0, homePrefix.size(), homePrefix) == 0) {
      const path home = Home();
      if (home.empty()) return path();
      // With HOME=/home/user, "$HOME/Texts" becomes "/home/user/Texts"; the slash comes from the
      // rest of the value, so plain joining of strings is enough.
      value = home.string() + value.substr(homePrefix.size());
    }
    return AbsoluteOrEmpty(value);
  }
  return path();
}

path FirstDataDir() {
  const char* value = std::getenv("XDG_DATA_DIRS");
  if (!value || !*value) return "/usr/local/share";
  const std::string dirs = value;
  // The first absolute entry; relative ones are to be ignored.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const path entry = AbsoluteOrEmpty(dirs.substr(start, end - start));
    if (!entry.empty()) return entry;
    start = end + 1;
  }
  // The default above serves only an unset or empty variable; a list without an absolute entry
  // gives no folder.
  return path();
}

}  // namespace

path GetSpecialFolder(int folder) {
  path result;
  switch (folder) {
    case ESpecialFolder::RoamingAppData:
      result = FromVariable("XDG_DATA_HOME");
      if (result.empty()) result = UnderHome(".local/share");
      break;
    case ESpecialFolder::CommonAppData:
      result = FirstDataDir();
      break;
    case ESpecialFolder::LocalAppData:
      result = FromVariable("XDG_STATE_HOME");
      if (result.empty()) result = UnderHome(".local/state");
      break;
    case ESpecialFolder::Documents:
      result = FromVariable("XDG_DOCUMENTS_DIR");
      if (result.empty()) result = DocumentsFromUserDirs();
      if (result.empty()) result = UnderHome("Documents");
      break;
    default:
      break;
  }
  // Works on the text alone: "." and ".." are folded without following links, and an empty path
  // stays empty.
  return result.lexically_normal();
}

}  // namespace System
}  // namespace ORN
