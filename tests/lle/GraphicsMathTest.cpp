// The arithmetic of the device that needs no display: format grades and the full-screen
// format choice, projections, the view transform and the clipping rectangle.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "lle/lleDisplayModes.h"
#include "lle/lleView.h"

namespace {

using ORN::System::DisplayMode;
using ORN::System::PixelFormat;

// The grades rank 32-bit formats above 16-bit ones, and within the same channel layout the one
// with alpha above the one without. Unknown gets 0, below every usable format.
TEST(DisplayModeChoice, GradesAndDepth) {
  EXPECT_EQ(lleDisplayModes::Grade(PixelFormat::A8R8G8B8), 5);
  EXPECT_EQ(lleDisplayModes::Grade(PixelFormat::X8R8G8B8), 4);
  EXPECT_EQ(lleDisplayModes::Grade(PixelFormat::A1R5G5B5), 3);
  EXPECT_EQ(lleDisplayModes::Grade(PixelFormat::X1R5G5B5), 2);
  EXPECT_EQ(lleDisplayModes::Grade(PixelFormat::R5G6B5), 1);
  EXPECT_EQ(lleDisplayModes::Grade(PixelFormat::Unknown), 0);
  EXPECT_EQ(lleDisplayModes::BitsPerPixel(PixelFormat::X8R8G8B8), 32);
  EXPECT_EQ(lleDisplayModes::BitsPerPixel(PixelFormat::A1R5G5B5), 16);
}

TEST(DisplayModeChoice, HighestGradeOfTheExactSize) {
  const std::vector<DisplayMode> modes = {
      {1280, 800, PixelFormat::X8R8G8B8}, {1280, 800, PixelFormat::X1R5G5B5}, {1280, 800, PixelFormat::R5G6B5},
      {1024, 768, PixelFormat::A8R8G8B8}, {1280, 801, PixelFormat::A8R8G8B8}, {1280, 800, PixelFormat::Unknown},
  };
  // At 1280 x 800 the two 16-bit candidates have grades 2 and 1, so X1R5G5B5 wins over R5G6B5.
  EXPECT_EQ(lleDisplayModes::ChooseFullScreenFormat(modes, 1280, 800, 16), PixelFormat::X1R5G5B5);
  // The grade 5 mode is 1280 x 801, one line too tall, so the grade 4 mode of the exact size is
  // taken.
  EXPECT_EQ(lleDisplayModes::ChooseFullScreenFormat(modes, 1280, 800, 32), PixelFormat::X8R8G8B8);
  EXPECT_EQ(lleDisplayModes::ChooseFullScreenFormat(modes, 1024, 768, 32), PixelFormat::A8R8G8B8);
  // This size is listed with a 32-bit format alone. A request for 16 bits gets Unknown and does
  // not fall back to another depth.
  EXPECT_EQ(lleDisplayModes::ChooseFullScreenFormat(modes, 1024, 768, 16), PixelFormat::Unknown);
  EXPECT_EQ(lleDisplayModes::ChooseFullScreenFormat(modes, 800, 600, 32), PixelFormat::Unknown);
  const std::vector<DisplayMode> unknownOnly = {{640, 480, PixelFormat::Unknown}};
  EXPECT_EQ(lleDisplayModes::ChooseFullScreenFormat(unknownOnly, 640, 480, 32), PixelFormat::Unknown);
}

// Apply changes its arguments in place; x and y are this function's own copies, so the caller's
// values are not touched.
void ExpectMaps(const lleAffine& m, float x, float y, float ex, float ey) {
  m.Apply(x, y);
  EXPECT_NEAR(x, ex, 1e-4f);
  EXPECT_NEAR(y, ey, 1e-4f);
}

TEST(ViewArithmetic, ProjectionPutsTheLogicalRectangleOnTheDevice) {
  const lleAffine whole = lleView::Projection(0, 0, 1024, 768);
  ExpectMaps(whole, 0, 0, -1, 1);  // top-left
  ExpectMaps(whole, 1024, 768, 1, -1);
  ExpectMaps(whole, 512, 384, 0, 0);
  // The arguments are a corner and a size: 100 + 200 and 50 + 100 give the opposite corner (300,
  // 150).
  const lleAffine part = lleView::Projection(100, 50, 200, 100);
  ExpectMaps(part, 100, 50, -1, 1);
  ExpectMaps(part, 300, 150, 1, -1);
  EXPECT_TRUE(lleView::Projection(0, 0, 0, 100).IsIdentity());  // nothing visible, no division by 0
}

TEST(ViewArithmetic, TransformScalesAndTurnsAboutItsPoint) {
  // A vertical scale of 0 gives the identity, and the shift and rotation passed with it are
  // dropped too.
  EXPECT_TRUE(lleView::Transform(5, 6, 7, 8, 1.0f, 3, 0).IsIdentity());
  const lleAffine move = lleView::Transform(0, 0, 30, -5, 0, 1, 1);
  ExpectMaps(move, 1, 1, 31, -4);
  // Distances from the fixed point are multiplied per axis: 10 to the right becomes 20 and 10 down
  // becomes 30, so (110, 110) lands on (120, 130).
  const lleAffine scale = lleView::Transform(100, 100, 0, 0, 0, 2, 3);
  ExpectMaps(scale, 100, 100, 100, 100);  // the fixed point
  ExpectMaps(scale, 110, 110, 120, 130);
  const float quarter = static_cast<float>(M_PI / 2);
  const lleAffine turn = lleView::Transform(100, 100, 0, 0, quarter, 1, 1);
  ExpectMaps(turn, 110, 100, 100, 90);  // turned by -rotation: +x goes to -y
}

TEST(ViewArithmetic, ClippingIsCutToTheTarget) {
  struct Case {
    int x, y, w, h;
    int ex, ey, ew, eh;
  };
  // Each row gives a requested rectangle and the result on a 1024 x 768 target. Cutting the left
  // side also shortens the width: x -10 with width 100 ends at 90, so 0 and 90 remain. At the
  // right, 1000 + 100 is cut to 1024, leaving 24. A start beyond the target keeps its position and
  // gets size 0, and a negative size becomes 0 as well.
  const Case cases[] = {
      {-10, 20, 100, 50, 0, 20, 90, 50},
      {0, 0, 0, 0, 0, 0, 1024, 768},        // width 0: the whole target
      {0, 0, 0, 99, 0, 0, 1024, 768},
      {1000, 700, 100, 100, 1000, 700, 24, 68},
      {-50, -50, 20, 20, 0, 0, 0, 0},        // entirely outside
      {2000, 10, 10, 10, 2000, 10, 0, 10},
      {10, 10, -5, 10, 10, 10, 0, 10},
      // The ends of the int range: nothing overflows on the way.
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0, 0, 0, 0},
      {INT_MIN, 0, INT_MAX, 10, 0, 0, 0, 10},
      {5, 5, INT_MAX, INT_MAX, 5, 5, 1019, 763},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0},
  };
  for (const auto& c : cases) {
    // ClipToTarget writes its results back into these variables, so copies are passed and the
    // failure message can still print the request.
    int x = c.x, y = c.y, w = c.w, h = c.h;
    lleView::ClipToTarget(x, y, w, h, 1024, 768);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{c.ex, c.ey, c.ew, c.eh}))
        << c.x << "," << c.y << "," << c.w << "," << c.h;
  }
}

}  // namespace
