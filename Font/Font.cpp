#include "Font/Font.h"

#include "Helpers/PathText.h"
#include "Helpers/StringUtilities.h"
#include "Log/ErrorReport.h"

namespace ORN {

CFont::CFont(const std::filesystem::path& path) : lleFont(FS::ToGenericAnsi(path)) {}

CFont::CFont(const std::string& name, const char* description, std::size_t size, lleTexture texture)
    : lleFont(name, description, size, texture) {}

CFont::~CFont() = default;

std::vector<std::string> CFont::SplitIntoLines(const std::string& text, float maxWidth) const {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::vector<std::string> words = SplitString(text, " ");
  const std::size_t indent = text.find_first_not_of(' ');
  words.front().insert(0, indent == std::string::npos ? text.size() : indent, ' ');

  std::string current;
  for (std::size_t i = 0; i < words.size();) {
    const std::size_t first = i;
    while (i < words.size() && GetStringWidth(current + " " + words[i], true) < maxWidth) {
      if (!current.empty()) current += ' ';
      current += words[i++];
    }
    if (i == first) {
      ORN_ASSERT(!current.empty(), "");
      // A word wider than the line on its own still takes a line, so that the split ends.
      current = words[i++];
    }
    // The empty piece after a trailing space, alone on a new line, makes no line.
    if (current.empty()) continue;
    lines.push_back(current);
    current.clear();
  }
  return lines;
}

}  // namespace ORN
