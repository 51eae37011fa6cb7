/*
 * Reads a whole font file into memory once, in the constructor, and answers every later question
 * from it through stb_truetype. Each query works out its scale from the requested pixel height and
 * multiplies font units by it, so one object serves different sizes and the const methods store
 * nothing between calls.
 */
#include "tools/assetgen/TrueTypeFont.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace ORN {
namespace AssetGen {

// info keeps a pointer into bytes instead of a copy, so bytes must not be resized or freed while
// info is in use.
struct CTrueTypeFont::SData {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

CTrueTypeFont::CTrueTypeFont(const std::filesystem::path& path) : data_(std::make_unique<SData>()) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the font " + path.string());
  data_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The reader trusts the file's tables; refuse files too short to hold a header.
  if (data_->bytes.size() < 12) throw std::runtime_error("not a TrueType font: " + path.string());
  // Index 0 also picks the first font of a collection file; a negative offset means the data was
  // not recognised.
  const int offset = stbtt_GetFontOffsetForIndex(data_->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data_->info, data_->bytes.data(), offset)) {
    throw std::runtime_error("not a TrueType font: " + path.string());
  }
}

// Defined here because unique_ptr needs the complete SData to delete it.
CTrueTypeFont::~CTrueTypeFont() = default;

// Glyph index 0 is the font's missing-glyph shape, so it counts as absent.
bool CTrueTypeFont::HasGlyph(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&data_->info, static_cast<int>(codePoint)) != 0;
}

// Font units have descent below zero, hence the sign change. With ascent 1500, descent -500 and a
// pixel height of 20, the scale is 0.01 and the result is 15 and 5.
SVerticalMetrics CTrueTypeFont::Metrics(float pixelHeight) const {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&data_->info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&data_->info, pixelHeight);
  return SVerticalMetrics{static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale};
}

// A character the font lacks is drawn as glyph 0 and raises no error; call HasGlyph first to tell
// the difference.
SGlyphBitmap CTrueTypeFont::Rasterise(char32_t codePoint, float pixelHeight) const {
  const stbtt_fontinfo* info = &data_->info;
  const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
  const int glyph = stbtt_FindGlyphIndex(info, static_cast<int>(codePoint));
  SGlyphBitmap out;
  int advance = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(info, glyph, &advance, &leftBearing);
  out.advance = static_cast<float>(advance) * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  // A space has no outline but still moves the pen, so it returns with its advance and an empty
  // bitmap.
  if (x1 <= x0 || y1 <= y0 || stbtt_IsGlyphEmpty(info, glyph)) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.left = x0;
  out.top = y0;
  out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  stbtt_MakeGlyphBitmap(info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
  return out;
}

float CTrueTypeFont::Kerning(char32_t first, char32_t second, float pixelHeight) const {
  const float scale = stbtt_ScaleForPixelHeight(&data_->info, pixelHeight);
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&data_->info, static_cast<int>(first),
                                                          static_cast<int>(second))) * scale;
}

}  // namespace AssetGen
}  // namespace ORN
