#pragma once
// A TrueType font file, rasterised glyph by glyph (stb_truetype, no hinting).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace ORN {
namespace AssetGen {

struct SGlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;         // pixels from the pen position to the bitmap's left edge
  int top = 0;          // pixels from the baseline to the bitmap's top edge (negative: above)
  float advance = 0.0f; // pixels from this pen position to the next
  std::vector<std::uint8_t> coverage;  // width * height, row by row
};

struct SVerticalMetrics {
  float ascent = 0.0f;   // pixels above the baseline
  float descent = 0.0f;  // pixels below the baseline (positive)
};

class CTrueTypeFont {
 public:
  // Throws std::runtime_error when the file cannot be read or is no font.
  explicit CTrueTypeFont(const std::filesystem::path& path);
  ~CTrueTypeFont();
  CTrueTypeFont(const CTrueTypeFont&) = delete;
  CTrueTypeFont& operator=(const CTrueTypeFont&) = delete;

  bool HasGlyph(char32_t codePoint) const;
  // The font scaled so that ascent plus descent spans the pixel height.
  SVerticalMetrics Metrics(float pixelHeight) const;
  SGlyphBitmap Rasterise(char32_t codePoint, float pixelHeight) const;
  // Extra advance between two characters, pixels.
  float Kerning(char32_t first, char32_t second, float pixelHeight) const;

 private:
  struct SData;
  std::unique_ptr<SData> data_;
};

}  // namespace AssetGen
}  // namespace ORN
