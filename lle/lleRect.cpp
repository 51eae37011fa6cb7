/*
 * Grows, orders and tests a rectangle whose corners may be stored either way round. The tests read
 * the corners through the min/max getters and leave them alone, while growing sorts them first.
 */
#include "lle/lleRect.h"

#include <cmath>
#include <utility>

void lleRect::Clear() {
  x1 = y1 = x2 = y2 = 0.0f;
  clean = true;
}

void lleRect::Normalize() {
  if (clean) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

void lleRect::Encapsulate(float x, float y) {
  if (clean) {
    x1 = x2 = x;
    y1 = y2 = y;
    clean = false;
    return;
  }
  // The comparisons below need sorted corners: with x1 = 10, x2 = 0 and x = 5 they would collapse
  // both to 5.
  Normalize();
  if (x1 > x) x1 = x;
  if (x > x2) x2 = x;
  if (y1 > y) y1 = y;
  if (y > y2) y2 = y;
}

bool lleRect::Intersect(const lleRect& other) const {
  if (clean) return false;
  const float minAx = GetMinX(), maxAx = GetMaxX(), minBx = other.GetMinX(), maxBx = other.GetMaxX();
  const float minAy = GetMinY(), maxAy = GetMaxY(), minBy = other.GetMinY(), maxBy = other.GetMaxY();
  // Twice the distance of the centres against the summed widths: 0..10 and 8..20 give 18 < 22, an
  // overlap.
  const bool xOverlap = std::fabs((minAx + maxAx) - (minBx + maxBx)) < (maxAx - minAx) + (maxBx - minBx);
  const bool yOverlap = std::fabs((minAy + maxAy) - (minBy + maxBy)) < (maxAy - minAy) + (maxBy - minBy);
  return xOverlap && yOverlap;
}

bool lleRect::TestPoint(float x, float y) const {
  if (clean) return false;
  return GetMinX() <= x && x <= GetMaxX() && GetMinY() <= y && y <= GetMaxY();
}

bool lleRect::operator==(const lleRect& other) const {
  if (clean || other.clean) return clean == other.clean;
  return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
}
