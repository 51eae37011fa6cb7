#pragma once
// An axis-aligned rectangle given by two corners, in any order, with a clean (empty)
// flag: a clean rectangle holds no point yet.

class lleRect {
 public:
  float x1 = 0.0f;
  float y1 = 0.0f;
  float x2 = 0.0f;
  float y2 = 0.0f;
  bool clean = true;

  lleRect() = default;
  lleRect(float x1_, float y1_, float x2_, float y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_), clean(false) {}

  void Clear();
  // Puts the corners in order (unless clean).
  void Normalize();
  // Grows the rectangle to hold the point.
  void Encapsulate(float x, float y);
  // Strict overlap: rectangles that only share an edge do not intersect.
  bool Intersect(const lleRect& other) const;
  // Edges included; never true for a clean rectangle.
  bool TestPoint(float x, float y) const;

  float GetMinX() const { return x1 < x2 ? x1 : x2; }
  float GetMaxX() const { return x1 < x2 ? x2 : x1; }
  float GetMinY() const { return y1 < y2 ? y1 : y2; }
  float GetMaxY() const { return y1 < y2 ? y2 : y1; }
  float GetWidth() const { return GetMaxX() - GetMinX(); }
  float GetHeight() const { return GetMaxY() - GetMinY(); }

  bool operator==(const lleRect& other) const;
  bool operator!=(const lleRect& other) const { return !(*this == other); }
};
