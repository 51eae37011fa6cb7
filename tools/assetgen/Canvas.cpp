/*
 * Paints shapes given as signed distances onto an image, asking the paint for a colour at each
 * pixel centre. Fill does the clipping and anti-aliasing; the wrapped and outlined fills are built
 * from calls to it.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace ORN {
namespace AssetGen {

void CCanvas::FillAll(const Paint& paint) {
  for (int y = 0; y < image_.Height(); ++y) {
    for (int x = 0; x < image_.Width(); ++x) {
      image_.Blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 1.0f);
    }
  }
}

void CCanvas::Fill(const SShape& shape, const Paint& paint) {
  // One pixel of margin: the anti-aliased edge reaches half a pixel past the shape.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.bounds.x0)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.bounds.y0)) - 1);
  const int x1 = std::min(image_.Width(), static_cast<int>(std::ceil(shape.bounds.x1)) + 1);
  const int y1 = std::min(image_.Height(), static_cast<int>(std::ceil(shape.bounds.y1)) + 1);
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      // The distance is negative inside the shape: -0.5 or less covers the pixel fully, 0 gives
      // half, 0.5 or more nothing.
      const float coverage = std::clamp(0.5f - shape.distance(px, py), 0.0f, 1.0f);
      if (coverage > 0.0f) image_.Blend(x, y, paint(px, py), coverage);
    }
  }
}

// Draws nine shifted copies so that the picture tiles. On a width of 64, a part at x = -3
// reappears at 61. The paint is shifted back, so each copy keeps the shape's own colours.
void CCanvas::FillWrapped(const SShape& shape, const Paint& paint) {
  const float w = static_cast<float>(image_.Width());
  const float h = static_cast<float>(image_.Height());
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const float ox = static_cast<float>(dx) * w;
      const float oy = static_cast<float>(dy) * h;
      Fill(Moved(shape, ox, oy), [&paint, ox, oy](float x, float y) { return paint(x - ox, y - oy); });
    }
  }
}

void CCanvas::FillOutlined(const SShape& shape, const Paint& paint, const SColor& edge, float edgeWidth) {
  // The grown shape goes first; the fill then covers its middle and leaves the rim.
  Fill(Grown(shape, edgeWidth), edge);
  Fill(shape, paint);
}

}  // namespace AssetGen
}  // namespace ORN
