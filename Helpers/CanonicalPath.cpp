#include "Helpers/CanonicalPath.h"

#include <algorithm>
#include <string>

namespace ORN {
namespace FS {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void Trim(std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  text = text.substr(begin, end - begin);
}

void CollapseSlashes(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  text.swap(out);
}

// Each "/./" becomes "/"; the search goes on from the "/" left behind, so "/././" gives "/".
void DropCurrentFolders(std::string& text) {
  for (std::size_t at = text.find("/./"); at != std::string::npos; at = text.find("/./", at)) {
    text.replace(at, 3, "/");
  }
}

// A "/.." that ends a component: followed by "/" or by the end of the text.
std::size_t FindParentStep(const std::string& text, std::size_t from) {
  for (std::size_t at = text.find("/..", from); at != std::string::npos; at = text.find("/..", at + 1)) {
    if (at + 3 == text.size() || text[at + 3] == '/') return at;
  }
  return std::string::npos;
}

void FoldParentSteps(std::string& text) {
  std::size_t from = 0;
  for (std::size_t at = FindParentStep(text, from); at != std::string::npos; at = FindParentStep(text, from)) {
    if (at == 0) {
      // The root's parent is the root.
      text.erase(0, 3);
      if (text.empty() || text[0] != '/') text.insert(0, "/");
      continue;
    }
    const std::size_t slash = text.rfind('/', at - 1);
    const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const std::string component = text.substr(begin, at - begin);
    if (component == ".") {
      text.erase(begin, 2);
      continue;
    }
    if (component == ".." || component.empty()) {
      // Nothing left to climb out of: "../.." stays as it is.
      from = at + 1;
      continue;
    }
    if (slash == std::string::npos) {
      text.erase(0, at + 3);
      if (!text.empty() && text[0] == '/') text.erase(0, 1);
    } else {
      text.erase(slash, at + 3 - slash);
      if (text.empty()) text = "/";
    }
  }
}

}  // namespace

std::filesystem::path GetCanonicalPath(const std::filesystem::path& path) {
  // Worked on as UTF-8, the platform's own spelling, so that no character is lost.
  std::string text = path.u8string();
  std::replace(text.begin(), text.end(), '\\', '/');
  // A step can bring out work for another ("b/../ c" leaves " c" to trim), and a key must
  // come out the same when canonicalised again: repeat until nothing changes. Every pass
  // that changes the text shortens it, so this ends.
  for (std::string before; before != text;) {
    before = text;
    Trim(text);
    if (text.find("//") != std::string::npos) CollapseSlashes(text);
    DropCurrentFolders(text);
    FoldParentSteps(text);
  }
  return std::filesystem::u8path(text);
}

}  // namespace FS
}  // namespace ORN
