#pragma once
// A 2D vector of two floats.

class lleVector {
 public:
  float x = 0.0f;
  float y = 0.0f;

  lleVector() = default;
  lleVector(float x_, float y_) : x(x_), y(y_) {}

  // Fast inverse square root: one refinement step with the factor 0.4999. Finite for 0.
  static float InvSqrt(float v);

  float Dot(const lleVector& other) const { return x * other.x + y * other.y; }
  float Length() const;
  lleVector& Normalize();
  lleVector& Rotate(float radians);
  // Without a vector, the angle of this one; with one, the signed angle from this to it.
  float Angle(const lleVector* other = nullptr) const;
  lleVector& Clamp(float maxLength);

  lleVector operator+(const lleVector& v) const { return lleVector(x + v.x, y + v.y); }
  lleVector operator-(const lleVector& v) const { return lleVector(x - v.x, y - v.y); }
  lleVector operator*(float s) const { return lleVector(x * s, y * s); }
  lleVector operator/(float s) const { return lleVector(x / s, y / s); }
  lleVector operator-() const { return lleVector(-x, -y); }
  lleVector& operator+=(const lleVector& v) { x += v.x; y += v.y; return *this; }
  lleVector& operator-=(const lleVector& v) { x -= v.x; y -= v.y; return *this; }
  lleVector& operator*=(float s) { x *= s; y *= s; return *this; }
  lleVector& operator/=(float s) { x /= s; y /= s; return *this; }
  bool operator==(const lleVector& v) const { return x == v.x && y == v.y; }
  bool operator!=(const lleVector& v) const { return x != v.x || y != v.y; }
};
