/*
 * Checks which rectangles clippers hand to the low-level engine, using a fake that records each
 * one in order. Beginning a clipper puts its rectangle in force, and ending it brings back the one
 * around it or, with none left, the whole target. Comparing the whole recorded list also shows a
 * missing or needless call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/LowLevelEngine.h"
#include "Engine/Render/RenderClipper.h"
#include "Log/Log.h"
#include "tests/support/FakeLLE.h"
#include "tests/support/TempDir.h"

namespace {

using Clip = ORN::Test::FakeLLE::Clip;
using ORN::CRenderClipper;

class Clipping : public ::testing::Test {
 protected:
  Clipping() { ORN::SetLowLevelEngine(&lle); }
  ~Clipping() override {
    // Unset before the member lle is destroyed, so the global pointer does not dangle; the log is
    // closed because a test may have opened it in its own folder.
    ORN::SetLowLevelEngine(nullptr);
    ORN::CLog::Instance().Close();
  }
  ORN::Test::FakeLLE lle;
};

// All zeros stand for the whole target, so an empty rectangle must not reach the engine in this
// form.
const Clip kWhole{0, 0, 0, 0, false};

TEST_F(Clipping, UnsetClipperTouchesNothing) {
  CRenderClipper clipper;
  clipper.BeginClipping();
  clipper.EndClipping();
  EXPECT_TRUE(lle.clips.empty());
  EXPECT_EQ(CRenderClipper::ClippingDepth(), 0u);
}

TEST_F(Clipping, NestedClippersRestoreTheOuterRectangle) {
  CRenderClipper outer, inner;
  outer.SetClippingRect(10, 20, 300, 200);
  inner.SetClippingRect(100, 50, -40, 30.9f);  // negative width: origin stays at the first corner
  outer.BeginClipping();
  inner.BeginClipping();
  EXPECT_EQ(CRenderClipper::ClippingDepth(), 2u);
  inner.EndClipping();
  outer.EndClipping();
  // 30.9 is cut to 30, not rounded. The third entry is the outer rectangle, applied again when the
  // inner one ends.
  EXPECT_EQ(lle.clips, (std::vector<Clip>{{10, 20, 300, 200, false}, {100, 50, 40, 30, false},
                                          {10, 20, 300, 200, false}, kWhole}));
  EXPECT_EQ(CRenderClipper::ClippingDepth(), 0u);
}

// After drawing that set the low-level clipping itself, the rectangle in force comes back,
// or the whole target when none is.
TEST_F(Clipping, RestoringAppliesTheRectangleInForceAgain) {
  CRenderClipper::RestoreClipping();
  CRenderClipper clipper;
  clipper.SetClippingRect(10, 20, 300, 200);
  clipper.BeginClipping();
  CRenderClipper::RestoreClipping();
  clipper.EndClipping();
  // The first restore finds nothing in force; the one inside the clipper sends the rectangle again
  // although it has not changed.
  EXPECT_EQ(lle.clips, (std::vector<Clip>{kWhole, {10, 20, 300, 200, false}, {10, 20, 300, 200, false}, kWhole}));
}

TEST_F(Clipping, EqualRectanglesApplyOnce) {
  CRenderClipper a, b;
  a.SetClippingRect(0, 0, 64, 64);
  b.AssignClippingRect(&a);
  a.BeginClipping();
  b.BeginClipping();
  b.EndClipping();
  a.EndClipping();
  // Two calls rather than four: beginning and ending b changes nothing, so neither reaches the
  // engine.
  EXPECT_EQ(lle.clips, (std::vector<Clip>{{0, 0, 64, 64, false}, kWhole}));
}

TEST_F(Clipping, EmptyRectangleShowsNothingRatherThanEverything) {
  CRenderClipper empty;
  empty.SetClippingRect(50, 50, 0, 10);
  empty.BeginClipping();
  ASSERT_EQ(lle.clips.size(), 1u);
  EXPECT_FALSE(lle.clips[0] == kWhole);
  // What the low-level engine gets lies wholly off the target once clamped.
  EXPECT_LE(lle.clips[0].x + lle.clips[0].width, 0);
  empty.EndClipping();
  EXPECT_EQ(lle.clips.back(), kWhole);

  CRenderClipper zero;
  zero.SetClippingRect(0, 0, 0, 0);
  zero.BeginClipping();
  zero.EndClipping();
  EXPECT_EQ(lle.clips.back(), kWhole);  // never left showing nothing
}

TEST_F(Clipping, RectanglesBeyondAnyTargetStayWithinWholePixels) {
  // Scripts may give any numbers: far ones are held 2^24 out, no number shows nothing.
  constexpr int kFar = 16777216;
  const float inf = INFINITY;
  struct Case {
    float x, y, w, h;
    Clip applied;
  };
  // The far edge is worked out as x + w and then held like the near one: -1e30 + 2e30 is cut to
  // 2^24, which leaves a width of 2 * 2^24. A rectangle that shows nothing is sent as the one
  // pixel just outside the top-left corner.
  const Case cases[] = {
      {-1e30f, -1e30f, 2e30f, 2e30f, {-kFar, -kFar, 2 * kFar, 2 * kFar, false}},
      {0, 0, inf, inf, {0, 0, kFar, kFar, false}},
      {NAN, 0, 10, 10, {-1, -1, 1, 1, false}},
      {-inf, 0, inf, 10, {-1, -1, 1, 1, false}},  // -inf + inf is no number
  };
  for (const Case& c : cases) {
    lle.clips.clear();
    CRenderClipper clipper;
    clipper.SetClippingRect(c.x, c.y, c.w, c.h);
    clipper.BeginClipping();
    clipper.EndClipping();
    ASSERT_EQ(lle.clips.size(), 2u) << c.x << "," << c.y << "," << c.w << "," << c.h;
    EXPECT_EQ(lle.clips[0], c.applied) << c.x << "," << c.y << "," << c.w << "," << c.h;
    EXPECT_EQ(lle.clips[1], kWhole);
  }
}

TEST_F(Clipping, MisuseIsReportedAndSurvived) {
  ORN::Test::TempDir dir;
  ORN::CLog::Instance().SetFilePath(dir / "Log.log");
  CRenderClipper clipper;
  clipper.SetClippingRect(1, 2, 3, 4);
  clipper.EndClipping();  // never begun
  // Ending without a beginning logs the assertion, yet still applies the whole target once.
  EXPECT_EQ(lle.clips, (std::vector<Clip>{kWhole}));
  clipper.AssignClippingRect(nullptr);
  EXPECT_TRUE(clipper.IsClippingSet());
  const std::string log = ORN::Test::ReadFile(dir / "Log.log");
  EXPECT_NE(log.find("Engine/Render/RenderClipper("), std::string::npos);
  EXPECT_NE(log.find("Assertion failed: (!clippingRects.empty()) \n"), std::string::npos) << log;
  EXPECT_NE(log.find("Assertion failed: (other)"), std::string::npos);
}

}  // namespace
