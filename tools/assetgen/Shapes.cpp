/*
 * Builds flat shapes as a bounding box paired with a function that gives the signed distance to
 * the edge. The basic shapes compute that distance from captured numbers, while the combining and
 * moving functions copy their operands' distance functions into a new one. A finished shape is
 * therefore a chain of nested calls that owns what it needs, and its operands may go away. No
 * distance is computed until the stored function is called with a point.
 */
#include "tools/assetgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ORN {
namespace AssetGen {
namespace {

// Stands for "far away": the distance everywhere from an empty shape, the reach of a half plane's
// box, and the inverted starting box that the first point replaces.
constexpr float kHuge = 1.0e6f;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

SBox Grow(const SBox& box, float amount) {
  return SBox{box.x0 - amount, box.y0 - amount, box.x1 + amount, box.y1 + amount};
}

}  // namespace

SShape Circle(float cx, float cy, float radius) {
  return SShape{SBox{cx - radius, cy - radius, cx + radius, cy + radius},
                [=](float x, float y) { return Length(x - cx, y - cy) - radius; }};
}

// The distance is a first-order estimate, zero on the edge and good near it. With radii 4 and 2,
// the point 5 right of the centre has k0 = 1.25 and k1 = 0.3125, which gives 1. Both radii must be
// above zero.
SShape Ellipse(float cx, float cy, float rx, float ry) {
  if (std::fabs(rx - ry) < 1.0e-4f) return Circle(cx, cy, rx);
  return SShape{SBox{cx - rx, cy - ry, cx + rx, cy + ry}, [=](float x, float y) {
                  const float px = x - cx;
                  const float py = y - cy;
                  const float k0 = Length(px / rx, py / ry);
                  const float k1 = Length(px / (rx * rx), py / (ry * ry));
                  // At the centre k1 is 0 and the division below would fail; the nearest edge is
                  // the smaller radius away.
                  if (k1 <= 0.0f) return -std::min(rx, ry);
                  return k0 * (k0 - 1.0f) / k1;
                }};
}

SShape Rect(float x0, float y0, float x1, float y1) { return RoundedRect(x0, y0, x1, y1, 0.0f); }

SShape RoundedRect(float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) * 0.5f;
  const float cy = (y0 + y1) * 0.5f;
  const float hx = (x1 - x0) * 0.5f;
  const float hy = (y1 - y0) * 0.5f;
  // A radius beyond half the shorter side is cut down to it: 100 by 20 with radius 50 uses 10,
  // which makes both ends semicircles. The corners must come in order, x0 <= x1 and y0 <= y1.
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  return SShape{SBox{x0, y0, x1, y1}, [=](float x, float y) {
                  // Symmetry folds the point into one quarter, measured from the centre of the
                  // corner's arc. For 100 by 20 with r = 10, the middle has q = (-40, 0) and gives
                  // -10; a point 53 to its right has q = (13, 0) and gives 3.
                  const float qx = std::fabs(x - cx) - hx + r;
                  const float qy = std::fabs(y - cy) - hy + r;
                  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                         std::min(std::max(qx, qy), 0.0f) - r;
                }};
}

SShape Capsule(SPoint a, SPoint b, float width) {
  const float half = width * 0.5f;
  const SBox box{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half,
                 std::max(a.x, b.x) + half, std::max(a.y, b.y) + half};
  return SShape{box, [=](float x, float y) {
                  const float px = x - a.x;
                  const float py = y - a.y;
                  const float ex = b.x - a.x;
                  const float ey = b.y - a.y;
                  const float ee = ex * ex + ey * ey;
                  // t is the nearest place on the line, 0 at a and 1 at b. The clamp makes the
                  // round ends, and when a equals b the shape is a disc.
                  const float t = ee > 0.0f ? std::clamp((px * ex + py * ey) / ee, 0.0f, 1.0f) : 0.0f;
                  return Length(px - ex * t, py - ey * t) - half;
                }};
}

SShape Polygon(std::vector<SPoint> points) {
  SBox box{kHuge, kHuge, -kHuge, -kHuge};
  for (const SPoint& p : points) {
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
  }
  // Fewer than three points enclose nothing, so the result is an empty shape that is far from
  // everywhere.
  if (points.size() < 3) return SShape{SBox{}, [](float, float) { return kHuge; }};
  // The points are moved only now, after the loop above has read them for the box.
  return SShape{box, [pts = std::move(points)](float x, float y) {
                  float best = std::numeric_limits<float>::max();
                  bool inside = false;
                  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const SPoint& vi = pts[i];
                    const SPoint& vj = pts[j];
                    const float ex = vj.x - vi.x;
                    const float ey = vj.y - vi.y;
                    const float wx = x - vi.x;
                    const float wy = y - vi.y;
                    const float ee = ex * ex + ey * ey;
                    // Nearest place on this edge; a repeated point makes an edge of length zero,
                    // which counts as its vertex.
                    const float t = ee > 0.0f ? std::clamp((wx * ex + wy * ey) / ee, 0.0f, 1.0f) : 0.0f;
                    const float bx = wx - ex * t;
                    const float by = wy - ey * t;
                    // Squared distances are compared, so one square root after the loop is enough.
                    best = std::min(best, bx * bx + by * by);
                    // Counts the edges crossed by a ray towards larger x. Comparing with > at both
                    // ends counts a shared vertex once and skips level edges, so the division is
                    // never by zero.
                    if ((vi.y > y) != (vj.y > y) && x < (vj.x - vi.x) * (y - vi.y) / (vj.y - vi.y) + vi.x) {
                      inside = !inside;
                    }
                  }
                  const float d = std::sqrt(best);
                  return inside ? -d : d;
                }};
}

SShape Ring(float cx, float cy, float radius, float thickness) {
  const float outer = radius + thickness * 0.5f;
  // Folds the disc's distance about its edge: radius 10 and thickness 4 cover 8 to 12, and a point
  // 9 from the centre gives 1 - 2 = -1.
  return SShape{SBox{cx - outer, cy - outer, cx + outer, cy + outer}, [=](float x, float y) {
                  return std::fabs(Length(x - cx, y - cy) - radius) - thickness * 0.5f;
                }};
}

SShape HalfPlane(SPoint point, SPoint normal) {
  // Scaling the normal to length 1 makes the result a true distance; a normal of length zero gives
  // no direction and must not be passed.
  const float n = Length(normal.x, normal.y);
  const float nx = normal.x / n;
  const float ny = normal.y / n;
  return SShape{SBox{-kHuge, -kHuge, kHuge, kHuge},
                [=](float x, float y) { return (x - point.x) * nx + (y - point.y) * ny; }};
}

SShape Union(const SShape& a, const SShape& b) {
  const SBox box{std::min(a.bounds.x0, b.bounds.x0), std::min(a.bounds.y0, b.bounds.y0),
                 std::max(a.bounds.x1, b.bounds.x1), std::max(a.bounds.y1, b.bounds.y1)};
  return SShape{box, [da = a.distance, db = b.distance](float x, float y) {
                  return std::min(da(x, y), db(x, y));
                }};
}

SShape Union(const std::vector<SShape>& shapes) {
  if (shapes.empty()) return SShape{SBox{}, [](float, float) { return kHuge; }};
  SShape result = shapes.front();
  for (std::size_t i = 1; i < shapes.size(); ++i) result = Union(result, shapes[i]);
  return result;
}

// Negating b's distance swaps its inside and outside. Cutting can only take away, so a's box still
// holds the result.
SShape Subtract(const SShape& a, const SShape& b) {
  return SShape{a.bounds, [da = a.distance, db = b.distance](float x, float y) {
                  return std::max(da(x, y), -db(x, y));
                }};
}

SShape Intersect(const SShape& a, const SShape& b) {
  // Boxes that do not overlap give an inverted box: 0 to 10 with 20 to 30 gives x0 = 20 and x1 =
  // 10.
  const SBox box{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                 std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
  return SShape{box, [da = a.distance, db = b.distance](float x, float y) {
                  return std::max(da(x, y), db(x, y));
                }};
}

SShape Outline(const SShape& shape, float width) {
  // The band lies half inside the edge and half outside, so the box grows by half the width only.
  const float half = width * 0.5f;
  return SShape{Grow(shape.bounds, half), [d = shape.distance, half](float x, float y) {
                  return std::fabs(d(x, y)) - half;
                }};
}

SShape Grown(const SShape& shape, float amount) {
  // When shrinking, the box keeps its size; it is then larger than needed but still holds the
  // shape.
  return SShape{Grow(shape.bounds, std::max(amount, 0.0f)),
                [d = shape.distance, amount](float x, float y) { return d(x, y) - amount; }};
}

SShape Rotated(const SShape& shape, float radians, SPoint centre) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const SBox& b = shape.bounds;
  // The new box encloses the four turned corners of the old one, so it may be looser than the
  // shape, and repeated turns loosen it further.
  SBox box{kHuge, kHuge, -kHuge, -kHuge};
  for (const SPoint corner : {SPoint{b.x0, b.y0}, SPoint{b.x1, b.y0}, SPoint{b.x1, b.y1}, SPoint{b.x0, b.y1}}) {
    const float dx = corner.x - centre.x;
    const float dy = corner.y - centre.y;
    const float x = centre.x + dx * c - dy * s;
    const float y = centre.y + dx * s + dy * c;
    box = SBox{std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
  }
  return SShape{box, [d = shape.distance, c, s, centre](float x, float y) {
                  // Turn the point back by the angle and ask the unrotated shape.
                  const float dx = x - centre.x;
                  const float dy = y - centre.y;
                  return d(centre.x + dx * c + dy * s, centre.y - dx * s + dy * c);
                }};
}

SShape Moved(const SShape& shape, float dx, float dy) {
  const SBox& b = shape.bounds;
  return SShape{SBox{b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy},
                [d = shape.distance, dx, dy](float x, float y) { return d(x - dx, y - dy); }};
}

}  // namespace AssetGen
}  // namespace ORN
