#include "tools/assetgen/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/assetgen/Windows1252.h"

namespace ORN {
namespace AssetGen {
namespace {

constexpr int kPictureWidth = 512;
constexpr int kPadding = 1;  // empty pixels around every glyph: no bleeding when filtered

int NextPowerOfTwo(int value) {
  int result = 1;
  while (result < value) result *= 2;
  return result;
}

struct SPlaced {
  SGlyphBitmap bitmap;
  SFontGlyph glyph;
};

}  // namespace

SBitmapFont BuildBitmapFont(const CTrueTypeFont& font, float pixelHeight, const std::vector<std::uint8_t>& codes) {
  const SVerticalMetrics metrics = font.Metrics(pixelHeight);
  const int baseline = static_cast<int>(std::ceil(metrics.ascent));
  const int lineHeight = baseline + static_cast<int>(std::ceil(metrics.descent));

  std::vector<SPlaced> placed;
  int penX = kPadding;
  int penY = kPadding;
  for (const std::uint8_t code : codes) {
    const char32_t codePoint = CodePointOfWindows1252(code);
    if (codePoint == 0 || !font.HasGlyph(codePoint)) {
      throw std::runtime_error("the font has no glyph for the byte " + std::to_string(code));
    }
    SPlaced p;
    p.bitmap = font.Rasterise(codePoint, pixelHeight);
    const int advance = static_cast<int>(std::lround(p.bitmap.advance));
    p.glyph.code = code;
    p.glyph.height = lineHeight;
    if (p.bitmap.width == 0) {
      // A blank (space, no-break space): an empty cell as wide as its advance.
      p.glyph.width = std::max(1, advance);
      p.glyph.spaceBefore = 0;
      p.glyph.spaceAfter = advance - p.glyph.width;
    } else {
      p.glyph.width = p.bitmap.width;
      p.glyph.spaceBefore = p.bitmap.left;
      p.glyph.spaceAfter = advance - p.bitmap.left - p.bitmap.width;
    }
    if (penX + p.glyph.width + kPadding > kPictureWidth) {
      penX = kPadding;
      penY += lineHeight + kPadding;
    }
    p.glyph.x = penX;
    p.glyph.y = penY;
    penX += p.glyph.width + kPadding;
    placed.push_back(std::move(p));
  }

  SBitmapFont result{CImage(kPictureWidth, NextPowerOfTwo(penY + lineHeight + kPadding)), {}, lineHeight};
  for (const SPlaced& p : placed) {
    // The glyph's bitmap sits on the common baseline inside its cell; ink that reaches
    // past the cell (rare accents) is cut off rather than spilling into a neighbour.
    for (int row = 0; row < p.bitmap.height; ++row) {
      const int cellY = baseline + p.bitmap.top + row;
      if (cellY < 0 || cellY >= lineHeight) continue;
      for (int column = 0; column < p.bitmap.width; ++column) {
        const std::uint8_t value =
            p.bitmap.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(p.bitmap.width) +
                              static_cast<std::size_t>(column)];
        if (value == 0) continue;
        result.picture.Set(p.glyph.x + column, p.glyph.y + cellY,
                           SColor{1.0f, 1.0f, 1.0f, static_cast<float>(value) / 255.0f});
      }
    }
    result.glyphs.push_back(p.glyph);
  }
  return result;
}

}  // namespace AssetGen
}  // namespace ORN
