#pragma once
// The built-in font's picture and description: every byte 0 to 255 has a cell 38 pixels
// high, 19 to 28 wide, in seven rows 39 pixels apart from y = 1, on a 1024 by 512 picture.
// Bytes without a character (controls, the code page's gaps) get an empty cell that takes
// no room in a line.

#include <string>
#include <vector>

#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/TrueTypeFont.h"

namespace ORN {
namespace SystemFontGen {

constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 512;
constexpr int kCellHeight = 38;
constexpr int kRowPitch = 39;
constexpr int kRows = 7;
constexpr int kMinCellWidth = 19;
constexpr int kMaxCellWidth = 28;

struct SSystemFont {
  AssetGen::CImage picture{kPictureWidth, kPictureHeight};
  std::vector<AssetGen::SFontGlyph> glyphs;  // codes 0 to 255 in order
};

// Throws std::runtime_error when the cells do not fit the picture.
SSystemFont LayOutSystemFont(const AssetGen::CTrueTypeFont& font);

// "[FONT]" and one "Char" line per glyph, lines ending with "\r\n"; no "Bitmap" line.
std::string WriteSystemFontDescription(const std::vector<AssetGen::SFontGlyph>& glyphs);

}  // namespace SystemFontGen
}  // namespace ORN
