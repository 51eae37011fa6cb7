#pragma once
// A picture being drawn: premultiplied floating-point RGBA, row by row from the top.

#include <cstdint>
#include <vector>

#include "tools/assetgen/Color.h"

namespace ORN {
namespace AssetGen {

class CImage {
 public:
  CImage(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Lays the colour over the pixel with the given coverage (0 to 1).
  void Blend(int x, int y, const SColor& color, float coverage);
  // Replaces the pixel.
  void Set(int x, int y, const SColor& color);
  // The pixel as a straight colour.
  SColor Get(int x, int y) const;

  // 8-bit straight RGBA, 4 bytes a pixel. Transparent pixels next to visible ones carry
  // their neighbours' colour.
  std::vector<std::uint8_t> ToRgba8() const;
  // 8-bit RGB laid over the given opaque backdrop, 3 bytes a pixel.
  std::vector<std::uint8_t> ToRgb8(const SColor& backdrop) const;
  // The opacity as 8-bit grey, 1 byte a pixel.
  std::vector<std::uint8_t> AlphaToGrey8() const;

 private:
  int width_;
  int height_;
  std::vector<float> pixels_;  // premultiplied r, g, b, a
};

}  // namespace AssetGen
}  // namespace ORN
