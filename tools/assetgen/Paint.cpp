/*
 * Builds paints as functions that hold their own copies of the colours and points, so they outlive
 * the arguments. The gradients turn a point into a position from 0 to 1 and look up its colour
 * among the stops.
 */
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ORN {
namespace AssetGen {
namespace {

// Stops must be in ascending order; positions outside them take the nearest end colour, and an
// empty list gives a default colour.
SColor ColorAt(const std::vector<SColorStop>& stops, float t) {
  if (stops.empty()) return SColor{};
  if (t <= stops.front().at) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const float span = stops[i].at - stops[i - 1].at;
      const float f = span > 0.0f ? (t - stops[i - 1].at) / span : 1.0f;
      return Mix(stops[i - 1].color, stops[i].color, f);
    }
  }
  return stops.back().color;
}

}  // namespace

Paint Solid(const SColor& color) {
  return [color](float, float) { return color; };
}

Paint LinearGradient(SPoint a, SPoint b, std::vector<SColorStop> stops) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float dd = dx * dx + dy * dy;
  return [=, stops = std::move(stops)](float x, float y) {
    // Projects the point onto the line. From (0, 10) to (0, 30), y = 15 gives 5 * 20 / 400 = 0.25.
    const float t = dd > 0.0f ? ((x - a.x) * dx + (y - a.y) * dy) / dd : 0.0f;
    return ColorAt(stops, std::clamp(t, 0.0f, 1.0f));
  };
}

Paint LinearGradient(SPoint a, const SColor& ca, SPoint b, const SColor& cb) {
  return LinearGradient(a, b, {{0.0f, ca}, {1.0f, cb}});
}

Paint RadialGradient(SPoint centre, float radius, std::vector<SColorStop> stops) {
  return [=, stops = std::move(stops)](float x, float y) {
    const float t = std::sqrt((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y)) / radius;
    return ColorAt(stops, std::clamp(t, 0.0f, 1.0f));
  };
}

Paint RadialGradient(SPoint centre, float radius, const SColor& inner, const SColor& outer) {
  return RadialGradient(centre, radius, {{0.0f, inner}, {1.0f, outer}});
}

}  // namespace AssetGen
}  // namespace ORN
