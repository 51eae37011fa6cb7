#pragma once
// What fills a shape: a colour for every point.

#include <functional>
#include <vector>

#include "tools/assetgen/Color.h"
#include "tools/assetgen/Shapes.h"

namespace ORN {
namespace AssetGen {

using Paint = std::function<SColor(float x, float y)>;

struct SColorStop {
  float at = 0.0f;  // 0 to 1
  SColor color;
};

Paint Solid(const SColor& color);
// Colours along the line from a to b, constant across it.
Paint LinearGradient(SPoint a, SPoint b, std::vector<SColorStop> stops);
Paint LinearGradient(SPoint a, const SColor& ca, SPoint b, const SColor& cb);
// Colours by distance from the centre, stop 1 at the radius.
Paint RadialGradient(SPoint centre, float radius, std::vector<SColorStop> stops);
Paint RadialGradient(SPoint centre, float radius, const SColor& inner, const SColor& outer);

}  // namespace AssetGen
}  // namespace ORN
