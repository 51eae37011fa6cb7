#pragma once
// A 2D affine matrix of six floats (a, b, c, d, tx, ty): the point (x, y) maps to
// (a x + c y + tx, b x + d y + ty). Each operation appends a step: "M followed by N" applies
// M first. Sines and cosines are single precision; a positive angle turns the x axis
// towards the y axis (clockwise on the screen, whose y axis points down).

#include "lle/lleTypes.h"
#include "lle/lleVector.h"

namespace ORN {

struct SMatrix2x3 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
};

void Matrix2x3Identity(SMatrix2x3& m);
// m = m followed by n.
void Matrix2x3Multiply(SMatrix2x3& m, const SMatrix2x3& n);
void Matrix2x3Translate(SMatrix2x3& m, float x, float y);
void Matrix2x3Scale(SMatrix2x3& m, float sx, float sy);
void Matrix2x3Rotate(SMatrix2x3& m, float radians);
lleVector Matrix2x3TransformPoint(const SMatrix2x3& m, const lleVector& point);
// Maps the x and y of the quad's four vertices in place.
void Matrix2x3TransformQuad(const SMatrix2x3& m, lleQuad& quad);

float MathAbs(float v);
float MathSin(float radians);
float MathCos(float radians);
float DegToRad(float degrees);

}  // namespace ORN
