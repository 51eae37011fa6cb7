/*
 * Carries paths to and from Windows-1252 text, leaving the encoding to System and unifying
 * separators here.
 */
#include "Helpers/PathText.h"

#include <algorithm>

#include "System/Paths.h"

namespace ORN {
namespace FS {

std::string ToGenericAnsi(const std::filesystem::path& path) {
  std::string text = System::AnsiFromPath(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::filesystem::path FromAnsi(const std::string& text) {
  std::string generic = text;
  // This must precede the conversion: a POSIX path takes "\" as an ordinary character.
  std::replace(generic.begin(), generic.end(), '\\', '/');
  return System::PathFromAnsi(generic);
}

}  // namespace FS
}  // namespace ORN
