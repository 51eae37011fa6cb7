/*
 * Sets one line of text glyph by glyph, moving a pen by each glyph's advance and by the kerning to
 * the next one. MeasureText and DrawText add up the same steps, so a measured width matches what
 * is drawn, and centring relies on that; change both together.
 */
#include "tools/assetgen/TextDrawing.h"

#include <cmath>

#include "tools/assetgen/Windows1252.h"

namespace ORN {
namespace AssetGen {
namespace {

char32_t CodePointAt(const std::string& text, std::size_t i) {
  // The cast keeps bytes above 127 from turning negative where char is signed.
  return CodePointOfWindows1252(static_cast<std::uint8_t>(text[i]));
}

}  // namespace

float MeasureText(const CTrueTypeFont& font, const std::string& text, float pixelHeight) {
  float width = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += font.Rasterise(CodePointAt(text, i), pixelHeight).advance;
    if (i + 1 < text.size()) width += font.Kerning(CodePointAt(text, i), CodePointAt(text, i + 1), pixelHeight);
  }
  return width;
}

void DrawText(CCanvas& canvas, const CTrueTypeFont& font, const std::string& text, float x, float baseline,
              float pixelHeight, const Paint& paint) {
  float pen = x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const SGlyphBitmap glyph = font.Rasterise(CodePointAt(text, i), pixelHeight);
    // Only the glyph's position is rounded; the pen keeps its fraction, so rounding errors do not
    // add up along the line.
    const int left = static_cast<int>(std::lround(pen)) + glyph.left;
    const int top = static_cast<int>(std::lround(baseline)) + glyph.top;
    for (int row = 0; row < glyph.height; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        const std::uint8_t value =
            glyph.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.width) +
                           static_cast<std::size_t>(column)];
        if (value == 0) continue;
        const int px = left + column;
        const int py = top + row;
        // The paint is asked at the canvas position of the pixel's centre, so a gradient runs
        // across the whole text instead of restarting in each glyph.
        canvas.Image().Blend(px, py, paint(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f),
                             static_cast<float>(value) / 255.0f);
      }
    }
    pen += glyph.advance;
    if (i + 1 < text.size()) pen += font.Kerning(CodePointAt(text, i), CodePointAt(text, i + 1), pixelHeight);
  }
}

void DrawTextCentred(CCanvas& canvas, const CTrueTypeFont& font, const std::string& text, float x,
                     float baseline, float pixelHeight, const Paint& paint) {
  DrawText(canvas, font, text, x - MeasureText(font, text, pixelHeight) * 0.5f, baseline, pixelHeight, paint);
}

}  // namespace AssetGen
}  // namespace ORN
