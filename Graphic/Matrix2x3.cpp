/*
 * Composes affine maps and applies them to points and quads. Translate, Scale and Rotate each
 * build a one-step matrix and hand it to Matrix2x3Multiply, so a step acts on the result of the
 * steps before it. From the identity, translating by (10, 0) and then scaling by 2 sends the
 * origin to (20, 0); the other order sends it to (10, 0).
 */
#include "Graphic/Matrix2x3.h"

#include <cmath>

namespace ORN {

void Matrix2x3Identity(SMatrix2x3& m) { m = SMatrix2x3(); }

void Matrix2x3Multiply(SMatrix2x3& m, const SMatrix2x3& n) {
  // Computed whole before m is assigned, since each term reads the old m; this also lets n be m
  // itself.
  const SMatrix2x3 r{m.a * n.a + m.b * n.c,           m.a * n.b + m.b * n.d,           m.c * n.a + m.d * n.c,
                     m.c * n.b + m.d * n.d,           m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
  m = r;
}

void Matrix2x3Translate(SMatrix2x3& m, float x, float y) { Matrix2x3Multiply(m, SMatrix2x3{1, 0, 0, 1, x, y}); }

void Matrix2x3Scale(SMatrix2x3& m, float sx, float sy) { Matrix2x3Multiply(m, SMatrix2x3{sx, 0, 0, sy, 0, 0}); }

void Matrix2x3Rotate(SMatrix2x3& m, float radians) {
  const float s = MathSin(radians);
  const float c = MathCos(radians);
  Matrix2x3Multiply(m, SMatrix2x3{c, s, -s, c, 0, 0});
}

lleVector Matrix2x3TransformPoint(const SMatrix2x3& m, const lleVector& p) {
  return lleVector(m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty);
}

void Matrix2x3TransformQuad(const SMatrix2x3& m, lleQuad& quad) {
  for (lleVertex& v : quad.v) {
    const lleVector p = Matrix2x3TransformPoint(m, lleVector(v.x, v.y));
    v.x = p.x;
    v.y = p.y;
  }
}

float MathAbs(float v) { return std::fabs(v); }
float MathSin(float radians) { return std::sin(radians); }
float MathCos(float radians) { return std::cos(radians); }
float DegToRad(float degrees) { return degrees * 3.1415927f / 180.0f; }

}  // namespace ORN
