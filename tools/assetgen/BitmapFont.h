#pragma once
// A bitmap font for the engine: the glyphs of a TrueType font laid out on one picture,
// with each glyph's rectangle and the space before and after it.

#include <cstdint>
#include <vector>

#include "tools/assetgen/Image.h"
#include "tools/assetgen/TrueTypeFont.h"

namespace ORN {
namespace AssetGen {

struct SFontGlyph {
  std::uint8_t code = 0;  // the Windows-1252 byte
  int x = 0;              // rectangle on the picture, pixels
  int y = 0;
  int width = 0;
  int height = 0;
  int spaceBefore = 0;    // pixels, may be negative
  int spaceAfter = 0;
};

struct SBitmapFont {
  CImage picture;  // white glyphs, their coverage as opacity
  std::vector<SFontGlyph> glyphs;
  int lineHeight = 0;  // every rectangle's height: glyphs share one baseline
};

// Lays out the glyphs of the given bytes (Windows-1252) rasterised at the pixel height.
// Throws std::runtime_error when the font has no glyph for one of them.
SBitmapFont BuildBitmapFont(const CTrueTypeFont& font, float pixelHeight, const std::vector<std::uint8_t>& codes);

}  // namespace AssetGen
}  // namespace ORN
