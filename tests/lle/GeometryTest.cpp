/*
 * Checks vector and rectangle arithmetic against small hand-computed cases. Vector results that
 * involve a square root or trigonometry are mostly compared within a tolerance, while sums and
 * scalings are compared exactly. A rectangle is clean until Encapsulate gives it a first point or
 * it is built from corners, and the rectangle tests follow that state through growing,
 * intersecting, point tests and equality.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lle/lleRect.h"
#include "lle/lleVector.h"

namespace {

constexpr float kPi = 3.14159265f;

TEST(lleVector, NormalizeUsesTheFastInverseSquareRoot) {
  lleVector v(3, 4);
  v.Normalize();
  EXPECT_NEAR(v.x, 0.6f, 2e-3f);
  EXPECT_NEAR(v.y, 0.8f, 2e-3f);
  // The single refinement step with 0.4999 is not exact: the result must differ from the
  // library square root, or the fast path was replaced.
  EXPECT_NE(lleVector::InvSqrt(25.0f), 1.0f / 5.0f);

  // The inverse root of 0 has to be finite: 0 times a finite factor stays 0, whereas 0 times
  // infinity would turn both coordinates into NaN.
  lleVector zero;
  zero.Normalize();
  EXPECT_EQ(zero, lleVector(0, 0));
  EXPECT_TRUE(std::isfinite(lleVector::InvSqrt(0.0f)));
}

TEST(lleVector, AnglesAndRotation) {
  const lleVector right(1, 0);
  const lleVector up(0, 1);
  const lleVector down(0, -1);
  // The angle is signed and runs from this vector to the argument, so up and down give opposite
  // signs. Without an argument it is measured from the +x axis.
  EXPECT_NEAR(right.Angle(&up), kPi / 2, 1e-6f);
  EXPECT_NEAR(right.Angle(&down), -kPi / 2, 1e-6f);
  EXPECT_NEAR(up.Angle(), kPi / 2, 1e-6f);

  lleVector rotated(1, 0);
  rotated.Rotate(kPi / 2);
  EXPECT_NEAR(rotated.x, 0.0f, 1e-6f);
  EXPECT_NEAR(rotated.y, 1.0f, 1e-6f);
}

TEST(lleVector, ClampShortensOnlyLongerVectors) {
  lleVector shortOne(3, 4);
  shortOne.Clamp(5);
  EXPECT_EQ(shortOne, lleVector(3, 4));

  // Length 10 against a limit of 5 halves both coordinates; the direction is kept.
  lleVector longOne(6, 8);
  longOne.Clamp(5);
  EXPECT_NEAR(longOne.x, 3.0f, 0.01f);
  EXPECT_NEAR(longOne.y, 4.0f, 0.01f);
}

TEST(lleVector, Operators) {
  const lleVector a(1, 2);
  const lleVector b(3, 5);
  EXPECT_EQ(a + b, lleVector(4, 7));
  EXPECT_EQ(b - a, lleVector(2, 3));
  EXPECT_EQ(a * 2, lleVector(2, 4));
  EXPECT_EQ(b / 2, lleVector(1.5f, 2.5f));
  EXPECT_EQ(-a, lleVector(-1, -2));
  EXPECT_TRUE(a != lleVector(1, 3));
  EXPECT_FLOAT_EQ(a.Dot(b), 13.0f);
  EXPECT_FLOAT_EQ(lleVector(3, 4).Length(), 5.0f);
}

TEST(lleRect, EncapsulateGrowsFromClean) {
  lleRect r;
  EXPECT_TRUE(r.clean);
  r.Encapsulate(5, 7);
  EXPECT_FALSE(r.clean);
  EXPECT_EQ(r, lleRect(5, 7, 5, 7));
  r.Encapsulate(1, 9);
  EXPECT_EQ(r, lleRect(1, 7, 5, 9));

  // The corners are put in order before growing: x spans 0 to 10 and is stretched to 20, y spans 0
  // to 10 and is stretched down to -5.
  lleRect reversed(10, 10, 0, 0);
  reversed.Encapsulate(20, -5);
  EXPECT_EQ(reversed, lleRect(0, -5, 20, 10));
}

TEST(lleRect, IntersectionIsStrict) {
  struct Case {
    lleRect a, b;
    bool expected;
  };
  const Case cases[] = {
      {lleRect(0, 0, 10, 10), lleRect(10, 0, 20, 10), false},  // shared edge
      {lleRect(0, 0, 10, 10), lleRect(9, 9, 20, 20), true},
      {lleRect(10, 10, 0, 0), lleRect(9, 9, 20, 20), true},    // reversed corners
      {lleRect(0, 0, 10, 10), lleRect(2, 2, 3, 3), true},      // inside
      {lleRect(0, 0, 10, 10), lleRect(0, 11, 10, 20), false},
      {lleRect(), lleRect(-1, -1, 1, 1), false},               // clean never intersects
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.Intersect(c.b), c.expected)
        << c.a.x1 << "," << c.a.y1 << "," << c.a.x2 << "," << c.a.y2 << " vs " << c.b.x1 << "," << c.b.y1;
  }
}

TEST(lleRect, PointsMeasuresAndEquality) {
  const lleRect r(10, 20, 0, 0);
  EXPECT_TRUE(r.TestPoint(10, 20));  // edges included
  EXPECT_TRUE(r.TestPoint(0, 0));
  EXPECT_FALSE(r.TestPoint(10.01f, 5));
  EXPECT_FALSE(lleRect().TestPoint(0, 0));
  EXPECT_FLOAT_EQ(r.GetWidth(), 10.0f);
  EXPECT_FLOAT_EQ(r.GetHeight(), 20.0f);
  EXPECT_FLOAT_EQ(r.GetMinX(), 0.0f);
  EXPECT_FLOAT_EQ(r.GetMaxX(), 10.0f);

  lleRect cleanA;
  lleRect cleanB(1, 2, 3, 4);
  // Clear makes a rectangle that had corners clean again, so it equals one that never had any.
  cleanB.Clear();
  cleanA.x1 = 7;  // coordinates of clean rectangles do not matter
  EXPECT_EQ(cleanA, cleanB);
  EXPECT_NE(cleanA, lleRect(0, 0, 0, 0));
  EXPECT_NE(lleRect(0, 0, 1, 1), lleRect(1, 1, 0, 0));  // equality compares as stored
}

}  // namespace
