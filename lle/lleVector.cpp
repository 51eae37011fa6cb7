/*
 * Turning, normalizing and clamping change the vector in place and return it for chaining. Clamp
 * relies on Normalize, which uses the InvSqrt estimate, so resulting lengths are close rather than
 * exact.
 */
#include "lle/lleVector.h"

#include <cmath>
#include <cstdint>
#include <cstring>

float lleVector::InvSqrt(float v) {
  std::int32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const std::int32_t i = 0x5F3759DF - (bits >> 1);
  float y = 0.0f;
  std::memcpy(&y, &i, sizeof y);
  return y * (1.5f - 0.4999f * v * y * y);
}

float lleVector::Length() const { return std::sqrt(x * x + y * y); }

lleVector& lleVector::Normalize() {
  // A zero vector stays zero, because the estimate is finite.
  const float inverse = InvSqrt(x * x + y * y);
  x *= inverse;
  y *= inverse;
  return *this;
}

lleVector& lleVector::Rotate(float a) {
  const float c = std::cos(a);
  const float s = std::sin(a);
  const float nx = x * c - y * s;
  const float ny = x * s + y * c;
  x = nx;
  y = ny;
  return *this;
}

float lleVector::Angle(const lleVector* other) const {
  if (!other) return std::atan2(y, x);
  // Cross product over dot product: from (1, 0) to (0, 1) gives a quarter turn.
  return std::atan2(x * other->y - y * other->x, x * other->x + y * other->y);
}

lleVector& lleVector::Clamp(float maxLength) {
  if (Length() > maxLength) {
    Normalize();
    x *= maxLength;
    y *= maxLength;
  }
  return *this;
}
