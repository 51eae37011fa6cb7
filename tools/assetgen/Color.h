#pragma once
// Colours of the drawing code: straight (not premultiplied) red, green, blue and alpha,
// each 0 to 1.

#include <cstdint>

namespace ORN {
namespace AssetGen {

struct SColor {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// 0xRRGGBB with the given opacity.
constexpr SColor Rgb(std::uint32_t rgb, float alpha = 1.0f) {
  return SColor{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Straight interpolation of every channel: t = 0 gives a, t = 1 gives b.
SColor Mix(const SColor& a, const SColor& b, float t);
// The colour with red, green and blue multiplied by the factor (clamped to 0..1).
SColor Shade(const SColor& color, float factor);
SColor WithAlpha(const SColor& color, float alpha);

}  // namespace AssetGen
}  // namespace ORN
