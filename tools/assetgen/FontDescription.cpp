/*
 * Builds the description text in memory: the header with a checked picture name, then one line per
 * glyph in the order given.
 */
#include "tools/assetgen/FontDescription.h"

#include <cstdio>
#include <stdexcept>

namespace ORN {
namespace AssetGen {

std::string WriteFontCharLines(const std::vector<SFontGlyph>& glyphs) {
  std::string text;
  for (const SFontGlyph& g : glyphs) {
    char character[8];
    // Space (20) and delete (7F) fall outside both bounds and are written in hexadecimal.
    if (g.code > 0x20 && g.code < 0x7F) {
      std::snprintf(character, sizeof character, "\"%c\"", static_cast<char>(g.code));
    } else {
      std::snprintf(character, sizeof character, "%02X", static_cast<unsigned>(g.code));
    }
    char line[96];
    // The longest line fits: 5 for the key, up to 7 for the character, six numbers of at most 12
    // with their commas, and 2 for the ending make 86.
    std::snprintf(line, sizeof line, "Char=%s,%d,%d,%d,%d,%d,%d\r\n", character, g.x, g.y, g.width, g.height,
                  g.spaceBefore, g.spaceAfter);
    text += line;
  }
  return text;
}

std::string WriteFontDescription(const std::string& pictureName, const std::vector<SFontGlyph>& glyphs) {
  if (pictureName.empty() || pictureName.find_first_of(" \t\r\n") != std::string::npos) {
    throw std::invalid_argument("a font picture name must be one word: " + pictureName);
  }
  return "[FONT]\r\nBitmap = " + pictureName + "\r\n" + WriteFontCharLines(glyphs);
}

}  // namespace AssetGen
}  // namespace ORN
