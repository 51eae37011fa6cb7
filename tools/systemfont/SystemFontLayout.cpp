#include "tools/systemfont/SystemFontLayout.h"

#include "tools/assetgen/FontDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/assetgen/Windows1252.h"

namespace ORN {
namespace SystemFontGen {
namespace {

// Pixel height of the face (ascent plus descent), and where its baseline lies in a cell.
constexpr float kPixelHeight = 30.0f;
constexpr int kBaseline = 29;
constexpr int kInkMargin = 1;  // empty columns each side of the ink: no bleeding when filtered
constexpr int kCellsPerRow = (256 + kRows - 1) / kRows;

bool IsControl(int code) { return code < 0x20 || code == 0x7F; }

// A glyph rasterised small enough for its ink to fit the widest cell.
AssetGen::SGlyphBitmap FittingGlyph(const AssetGen::CTrueTypeFont& font, char32_t codePoint) {
  float height = kPixelHeight;
  AssetGen::SGlyphBitmap bitmap = font.Rasterise(codePoint, height);
  while (bitmap.width + 2 * kInkMargin > kMaxCellWidth && height > 8.0f) {
    height *= static_cast<float>(kMaxCellWidth - 2 * kInkMargin) / static_cast<float>(bitmap.width);
    height = std::floor(height * 4.0f) / 4.0f;
    bitmap = font.Rasterise(codePoint, height);
  }
  // The advance stays that of the full-size face, so the line keeps its rhythm.
  bitmap.advance = font.Rasterise(codePoint, kPixelHeight).advance;
  return bitmap;
}

}  // namespace

SSystemFont LayOutSystemFont(const AssetGen::CTrueTypeFont& font) {
  SSystemFont result;
  for (int code = 0; code < 256; ++code) {
    const int row = code / kCellsPerRow;
    AssetGen::SFontGlyph glyph;
    glyph.code = static_cast<std::uint8_t>(code);
    glyph.height = kCellHeight;
    glyph.y = 1 + row * kRowPitch;
    glyph.x = code % kCellsPerRow == 0 ? 1 : result.glyphs.back().x + result.glyphs.back().width + 1;

    const char32_t codePoint = AssetGen::CodePointOfWindows1252(static_cast<std::uint8_t>(code));
    if (IsControl(code) || codePoint == 0 || !font.HasGlyph(codePoint)) {
      glyph.width = kMinCellWidth;
      glyph.spaceAfter = -kMinCellWidth;
    } else {
      const AssetGen::SGlyphBitmap bitmap = FittingGlyph(font, codePoint);
      const int advance = static_cast<int>(std::lround(bitmap.advance));
      if (bitmap.width == 0) {
        glyph.width = std::clamp(advance, kMinCellWidth, kMaxCellWidth);
        glyph.spaceAfter = advance - glyph.width;
      } else {
        glyph.width = std::clamp(bitmap.width + 2 * kInkMargin, kMinCellWidth, kMaxCellWidth);
        const int inkX = (glyph.width - bitmap.width) / 2;
        glyph.spaceBefore = bitmap.left - inkX;
        glyph.spaceAfter = advance - glyph.spaceBefore - glyph.width;
        for (int y = 0; y < bitmap.height; ++y) {
          const int cellY = kBaseline + bitmap.top + y;
          if (cellY < 0 || cellY >= kCellHeight) continue;
          for (int x = 0; x < bitmap.width; ++x) {
            const std::uint8_t value =
                bitmap.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                                static_cast<std::size_t>(x)];
            if (value == 0) continue;
            result.picture.Set(glyph.x + inkX + x, glyph.y + cellY,
                               AssetGen::SColor{1.0f, 1.0f, 1.0f, static_cast<float>(value) / 255.0f});
          }
        }
      }
    }
    if (glyph.x + glyph.width > kPictureWidth) {
      throw std::runtime_error("the system font's row " + std::to_string(row) + " is wider than the picture");
    }
    result.glyphs.push_back(glyph);
  }
  return result;
}

std::string WriteSystemFontDescription(const std::vector<AssetGen::SFontGlyph>& glyphs) {
  // No "Bitmap" line: the program hands the font its texture.
  return "[FONT]\r\n" + AssetGen::WriteFontCharLines(glyphs);
}

}  // namespace SystemFontGen
}  // namespace ORN
