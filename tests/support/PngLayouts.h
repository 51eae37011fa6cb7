#pragma once
// PNG files of the layouts that stb_image_write does not make (grey, grey with alpha,
// palette, 16-bit, a transparent colour key, interlacing), written with libpng for tests
// and fuzz seeds.

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {
namespace Test {

struct SPngLayout {
  int width = 0;
  int height = 0;
  int colourType = 6;  // as in the file: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  int bitDepth = 8;
  bool interlaced = false;
  // Every row as the file stores it before filtering: samples packed to the bit depth,
  // 16-bit samples high byte first. Holds height rows of (width * channels * depth + 7) / 8 bytes.
  std::vector<std::uint8_t> samples;
  // A palette picture's colours as ARGB; an alpha below 255 goes into the transparency chunk.
  std::vector<std::uint32_t> palette;
  // A grey (one value) or RGB (three values) colour that stands for transparent, when given.
  std::vector<std::uint16_t> transparentColour;
};

// The file, or an empty string when libpng refuses the layout.
std::string EncodePngLayout(const SPngLayout& layout);

// The bytes of one row of the layout.
std::size_t PngRowBytes(const SPngLayout& layout);

}  // namespace Test
}  // namespace ORN
