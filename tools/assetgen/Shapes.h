#pragma once
// Shapes as signed distance fields: the distance from a point to the shape's edge,
// negative inside. Drawing turns the distance at each pixel centre into coverage, which
// gives anti-aliased edges for free. Distances of combined shapes are exact near the
// edges, which is all that the coverage needs.

#include <functional>
#include <vector>

namespace ORN {
namespace AssetGen {

struct SPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// An axis-aligned box that holds the whole shape.
struct SBox {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
};

struct SShape {
  SBox bounds;
  std::function<float(float x, float y)> distance;
};

SShape Circle(float cx, float cy, float radius);
SShape Ellipse(float cx, float cy, float rx, float ry);
SShape Rect(float x0, float y0, float x1, float y1);
SShape RoundedRect(float x0, float y0, float x1, float y1, float radius);
// A line from a to b with round ends.
SShape Capsule(SPoint a, SPoint b, float width);
// A closed polygon, points in either winding; the even-odd rule decides the inside.
SShape Polygon(std::vector<SPoint> points);
// A circular band of the given thickness centred on the radius.
SShape Ring(float cx, float cy, float radius, float thickness);
// Everything on the side of the line through the point that the normal points away from.
SShape HalfPlane(SPoint point, SPoint normal);

SShape Union(const SShape& a, const SShape& b);
SShape Union(const std::vector<SShape>& shapes);
SShape Subtract(const SShape& a, const SShape& b);
SShape Intersect(const SShape& a, const SShape& b);
// A band of the given width along the shape's edge.
SShape Outline(const SShape& shape, float width);
// The shape grown (positive) or shrunk (negative) by the amount.
SShape Grown(const SShape& shape, float amount);
SShape Rotated(const SShape& shape, float radians, SPoint centre);
SShape Moved(const SShape& shape, float dx, float dy);

}  // namespace AssetGen
}  // namespace ORN
