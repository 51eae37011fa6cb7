#pragma once
// The engine's font description text: "[FONT]", the "Bitmap" line naming the glyph
// picture beside the description, and one "Char" line per glyph.

#include <string>
#include <vector>

#include "tools/assetgen/BitmapFont.h"

namespace ORN {
namespace AssetGen {

// Lines end with "\r\n". Printable ASCII characters are written quoted ("A", and the
// double quote as """), every other byte in hexadecimal, so the text stays 7-bit.
// The picture name must hold no white space.
std::string WriteFontDescription(const std::string& pictureName, const std::vector<SFontGlyph>& glyphs);
// The "Char=" lines alone, one a glyph: printable ASCII quoted, other codes in hexadecimal.
std::string WriteFontCharLines(const std::vector<SFontGlyph>& glyphs);

}  // namespace AssetGen
}  // namespace ORN
