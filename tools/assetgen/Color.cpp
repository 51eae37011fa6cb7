/*
 * Small arithmetic on straight-alpha colours, each function returning a new value.
 */
#include "tools/assetgen/Color.h"

#include <algorithm>

namespace ORN {
namespace AssetGen {

// t is used unclamped, so a value outside 0 to 1 runs past a or b.
SColor Mix(const SColor& a, const SColor& b, float t) {
  return SColor{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
}

SColor Shade(const SColor& color, float factor) {
  const auto channel = [factor](float v) { return std::clamp(v * factor, 0.0f, 1.0f); };
  return SColor{channel(color.r), channel(color.g), channel(color.b), color.a};
}

SColor WithAlpha(const SColor& color, float alpha) {
  return SColor{color.r, color.g, color.b, alpha};
}

}  // namespace AssetGen
}  // namespace ORN
