#include <gtest/gtest.h>

#include <climits>

#include "lle/lleRandom.h"

namespace {

TEST(lleRandom, ReplaysTheLinearCongruentialSequence) {
  // seed = seed * 214013 + 2531011; Int = min + (seed ^ seed >> 15) % span.
  lleRandom::Seed(1);
  const int expected[] = {79, 32, 87, 53, 11};
  for (const int value : expected) EXPECT_EQ(lleRandom::Int(0, 99), value);

  lleRandom::Seed(1);
  EXPECT_EQ(lleRandom::Int(-1000, 1000), 608);

  // Float = min + (max - min) * (seed >> 16) * 65537 / 2^32.
  lleRandom::Seed(1);
  EXPECT_NEAR(lleRandom::Float(0, 1), 0.00062562f, 1e-7f);
  EXPECT_NEAR(lleRandom::Float(0, 1), 0.78179598f, 1e-6f);
  EXPECT_NEAR(lleRandom::Float(10, 20), 10.9665064f, 1e-5f);
}

TEST(lleRandom, DegenerateRanges) {
  lleRandom::Seed(12345);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(lleRandom::Int(5, 5), 5);
    EXPECT_EQ(lleRandom::Float(2, 2), 2.0f);
    EXPECT_EQ(lleRandom::Int(10, 3), 10);  // reversed: a defined answer, no division by zero
    EXPECT_EQ(lleRandom::Int(1, 0), 1);
  }
  // The whole int range: every draw is some int, none out of range by construction.
  lleRandom::Int(INT_MIN, INT_MAX);
}

TEST(lleRandom, StaysInRange) {
  lleRandom::Seed(7);
  for (int i = 0; i < 2000; ++i) {
    const int n = lleRandom::Int(-3, 4);
    EXPECT_GE(n, -3);
    EXPECT_LE(n, 4);
    const float f = lleRandom::Float(-1.5f, 2.5f);
    EXPECT_GE(f, -1.5f);
    EXPECT_LT(f, 2.5f);
  }
}

}  // namespace
