#include <gtest/gtest.h>

#include <cmath>

#include "lle/lleRect.h"
#include "lle/lleSprite.h"
#include "tests/support/FakeLLE.h"

namespace {

using ORN::Test::FakeLLE;
using ORN::Test::ScopedStandIn;

struct Point {
  float x, y;
};

// The tolerance absorbs the rounding that sine and cosine leave in coordinates of a few hundred.
void ExpectCorners(const lleQuad& quad, const Point (&expected)[4], const char* what) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(quad.v[i].x, expected[i].x, 1e-4f) << what << ", corner " << i;
    EXPECT_NEAR(quad.v[i].y, expected[i].y, 1e-4f) << what << ", corner " << i;
  }
}

void ExpectCoordinates(const lleQuad& quad, const Point (&expected)[4], const char* what) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quad.v[i].tx, expected[i].x) << what << ", corner " << i;
    EXPECT_FLOAT_EQ(quad.v[i].ty, expected[i].y) << what << ", corner " << i;
  }
}

class Sprite : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the fake is ready to take the texture.
  Sprite() { texture = lle.AddTexture(1, 256, 128, 200, 100); }

  // Draws the sprite at the origin and hands back the quad it produced.
  lleQuad Drawn(lleSprite& sprite) {
    // back() needs at least one recorded quad, which this draw supplies. The quad is returned by
    // value, so later draws that grow the list leave it intact.
    sprite.Render(0, 0);
    return lle.quads.back();
  }

  FakeLLE lle;
  // Declared after the fake, so it is destroyed first and lleCreate() stops handing out the fake
  // before the fake is gone.
  ScopedStandIn standIn{&lle};
  lleTexture texture = nullptr;
};

TEST_F(Sprite, StartsWhiteAtHalfDepthWithAlphaBlendAndItsTextureRectangle) {
  // Left is 32 / 256 = 0.125 and right (32 + 64) / 256 = 0.375; top is 16 / 128 = 0.125 and bottom
  // (16 + 32) / 128 = 0.375.
  lleSprite sprite(texture, 32, 16, 64, 32);
  const lleQuad quad = Drawn(sprite);
  EXPECT_EQ(quad.tex, texture);
  EXPECT_EQ(quad.blend, 2);
  for (const lleVertex& v : quad.v) {
    EXPECT_EQ(v.col, 0xFFFFFFFFu);
    EXPECT_EQ(v.z, 0.5f);
  }
  // Pixel coordinates over the surface size (256 x 128), not the image size.
  ExpectCoordinates(quad, {{0.125f, 0.125f}, {0.375f, 0.125f}, {0.375f, 0.375f}, {0.125f, 0.375f}}, "uv");
  EXPECT_EQ(sprite.GetWidth(), 64.0f);
  EXPECT_EQ(sprite.GetHeight(), 32.0f);
}

TEST_F(Sprite, WithoutTextureCoordinatesArePixels) {
  // With a size of 1 x 1 the division changes nothing: right is 3 + 10 = 13 and bottom 4 + 20 =
  // 24.
  lleSprite sprite(nullptr, 3, 4, 10, 20);
  ExpectCoordinates(Drawn(sprite), {{3, 4}, {13, 4}, {13, 24}, {3, 24}}, "uv");

  // A texture the engine does not know (size 0) is measured as 1 x 1 too.
  lleSprite unknown(FakeLLE::Texture(99), 3, 4, 10, 20);
  ExpectCoordinates(Drawn(unknown), {{3, 4}, {13, 4}, {13, 24}, {3, 24}}, "unknown texture");
  for (const lleVertex& v : lle.quads.back().v) EXPECT_TRUE(std::isfinite(v.tx) && std::isfinite(v.ty));
}

TEST_F(Sprite, DrawingPlacesTheCorners) {
  const float kQuarter = 1.5707964f;
  struct Case {
    const char* what;
    float hotX, hotY, rotation, hscale, vscale;
    Point corners[4];
  };
  // A 40 x 20 sprite drawn at (100, 200).
  const Case cases[] = {
      {"plain, hot spot", 10, 5, 0, 1, 1, {{90, 195}, {130, 195}, {130, 215}, {90, 215}}},
      {"scaled, vertical 0 takes the horizontal", 10, 5, 0, 2, 0, {{80, 190}, {160, 190}, {160, 230}, {80, 230}}},
      {"scaled apart", 0, 0, 0, 2, 3, {{100, 200}, {180, 200}, {180, 260}, {100, 260}}},
      {"quarter turn about the top-left", 0, 0, kQuarter, 1, 1, {{100, 200}, {100, 240}, {80, 240}, {80, 200}}},
      {"quarter turn about the centre", 20, 10, kQuarter, 1, 1, {{110, 180}, {110, 220}, {90, 220}, {90, 180}}},
      {"half turn, scaled", 20, 10, 2 * kQuarter, 0.5f, 0, {{110, 205}, {90, 205}, {90, 195}, {110, 195}}},
  };
  for (const Case& c : cases) {
    lleSprite sprite(texture, 0, 0, 40, 20);
    // The hot spot is the point that lands on (100, 200), and scaling and turning happen around
    // it. Scaled by 2 with hot spot (10, 5), the left edge is 100 - 10 * 2 = 80. A quarter turn
    // takes an offset (dx, dy) to (-dy, dx), so the top-right corner at (40, 0) lands on (100,
    // 240).
    sprite.SetHotSpot(c.hotX, c.hotY);
    sprite.RenderEx(100, 200, c.rotation, c.hscale, c.vscale);
    ExpectCorners(lle.quads.back(), c.corners, c.what);
  }

  lleSprite sprite(texture, 0, 0, 40, 20);
  sprite.SetHotSpot(10, 5);
  sprite.Render(100, 200);
  ExpectCorners(lle.quads.back(), {{90, 195}, {130, 195}, {130, 215}, {90, 215}}, "Render");
  sprite.RenderInRect(1, 2, 3, 4);
  ExpectCorners(lle.quads.back(), {{1, 2}, {3, 2}, {3, 4}, {1, 4}}, "RenderInRect ignores the hot spot");
  sprite.RenderToCorners(1, 2, 3, 4, 5, 6, 7, 8);
  ExpectCorners(lle.quads.back(), {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, "RenderToCorners");
  // Six cases and three direct calls: every draw yields exactly one quad.
  EXPECT_EQ(lle.quads.size(), std::size(cases) + 3);
}

TEST_F(Sprite, TransformedBoundsHoldTheCorners) {
  lleSprite sprite(texture, 0, 0, 40, 20);
  sprite.SetHotSpot(20, 10);
  // The starting numbers are stale on purpose: a box that was merely extended would keep 1 as its
  // left edge.
  lleRect rect(1, 2, 3, 4);
  // Left is 100 - 20 * 2 = 60 and right 60 + 40 * 2 = 140; the unscaled height gives 190 to 210.
  sprite.GetTransformedBounds(100, 200, 0, 2, 1, rect);
  EXPECT_EQ(rect, lleRect(60, 190, 140, 210));

  // The turned sprite is 20 wide and 40 high around (100, 200).
  sprite.GetTransformedBounds(100, 200, 1.5707964f, 1, 1, rect);
  EXPECT_NEAR(rect.x1, 90, 1e-4f);
  EXPECT_NEAR(rect.y1, 180, 1e-4f);
  EXPECT_NEAR(rect.x2, 110, 1e-4f);
  EXPECT_NEAR(rect.y2, 220, 1e-4f);

  // Unlike drawing, a vertical scale of 0 stays 0.
  sprite.GetTransformedBounds(100, 200, 0, 2, 0, rect);
  EXPECT_FALSE(rect.clean);
  EXPECT_EQ(rect.GetHeight(), 0.0f);
  EXPECT_EQ(rect.GetWidth(), 80.0f);
}

TEST_F(Sprite, FlipsSwapTextureCoordinates) {
  lleSprite sprite(nullptr, 0, 0, 10, 20);
  const Point plain[4] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
  const Point horizontal[4] = {{10, 0}, {0, 0}, {0, 20}, {10, 20}};
  const Point both[4] = {{10, 20}, {0, 20}, {0, 0}, {10, 0}};

  sprite.SetFlip(true, false, false);
  ExpectCoordinates(Drawn(sprite), horizontal, "horizontal");
  // The flags are a state, not a toggle, so repeating them must not swap the coordinates back.
  sprite.SetFlip(true, false, false);
  ExpectCoordinates(Drawn(sprite), horizontal, "horizontal twice");
  sprite.SetFlip(true, true, false);
  ExpectCoordinates(Drawn(sprite), both, "both");
  sprite.SetFlip(false, false, false);
  ExpectCoordinates(Drawn(sprite), plain, "undone");

  // A new rectangle shows with the same flips.
  sprite.SetFlip(true, false, false);
  sprite.SetTextureRect(20, 30, 5, 5);
  ExpectCoordinates(Drawn(sprite), {{25, 30}, {20, 30}, {20, 35}, {25, 35}}, "new rectangle");
  // Each variable starts as the opposite of the expected answer, so the test passes only if all
  // three are written.
  bool h = false, v = true, s = true;
  sprite.GetFlip(&h, &v, &s);
  EXPECT_TRUE(h);
  EXPECT_FALSE(v);
  EXPECT_FALSE(s);
}

TEST_F(Sprite, HotSpotMirroringUsesTheFlagsAsTheyStoodBeforeTheCall) {
  lleSprite sprite(nullptr, 0, 0, 40, 20);
  sprite.SetHotSpot(10, 5);
  // Horizontal was still off before this call, so nothing is mirrored yet.
  sprite.SetFlip(true, false, true);
  EXPECT_EQ(sprite.GetHotX(), 10.0f);
  EXPECT_EQ(sprite.GetHotY(), 5.0f);
  sprite.SetFlip(true, true, true);  // mirrored back and again with horizontal set
  EXPECT_EQ(sprite.GetHotX(), 10.0f);
  EXPECT_EQ(sprite.GetHotY(), 5.0f);
  sprite.SetFlip(true, true, false);  // mirrored back with both flags, not again
  // Undoing uses the flags left by the previous call, both set: 40 - 10 = 30 and 20 - 5 = 15.
  EXPECT_EQ(sprite.GetHotX(), 30.0f);
  EXPECT_EQ(sprite.GetHotY(), 15.0f);
}

TEST_F(Sprite, ChangingTheTextureKeepsThePixelRectangle) {
  lleSprite sprite(texture, 32, 16, 64, 32);
  sprite.SetFlip(true, false, false);
  const lleTexture wide = lle.AddTexture(2, 512, 64, 512, 64);
  // The pixel rectangle is divided by the new surface: 32 / 512 on the left, 16 / 64 = 0.25 at the
  // top and 48 / 64 = 0.75 at the bottom.
  sprite.SetTexture(wide);
  const lleQuad quad = Drawn(sprite);
  EXPECT_EQ(quad.tex, wide);
  ExpectCoordinates(quad, {{96.0f / 512, 0.25f}, {32.0f / 512, 0.25f}, {32.0f / 512, 0.75f}, {96.0f / 512, 0.75f}},
                    "flipped rectangle on the new texture");
  sprite.SetTexture(nullptr);
  ExpectCoordinates(Drawn(sprite), {{96, 16}, {32, 16}, {32, 48}, {96, 48}}, "no texture");
}

TEST_F(Sprite, ScrollingWrapsTheOriginAroundTheImage) {
  // The image is 200 x 100 inside a 256 x 128 surface.
  lleSprite sprite(texture, 10, 20, 32, 32);
  float x = 0, y = 0, w = 0, h = 0;
  // 10 - 20 = -10 wraps to 190 over the image width of 200, and 20 - 30 = -10 to 90 over its
  // height of 100. Wrapping over the surface would give 246 and 118.
  sprite.ChangeTextureRect(-20, -30);
  sprite.GetTextureRect(&x, &y, &w, &h);
  EXPECT_FLOAT_EQ(x, 190);
  EXPECT_FLOAT_EQ(y, 90);
  EXPECT_EQ(w, 32.0f);
  EXPECT_EQ(h, 32.0f);
  // 190 + 415 = 605 wraps to 5. 90 + 10 = 100 wraps to 0, so the image size itself is already
  // outside the range.
  sprite.ChangeTextureRect(415, 10);
  sprite.GetTextureRect(&x, &y, nullptr, nullptr);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 0);

  // Without an image there is nothing to wrap around, and no division by its size.
  lleSprite bare(nullptr, 10, 20, 32, 32);
  bare.ChangeTextureRect(-20, -30);
  bare.GetTextureRect(&x, &y, nullptr, nullptr);
  EXPECT_EQ(x, -10.0f);
  EXPECT_EQ(y, -10.0f);
}

TEST_F(Sprite, ColoursDepthsBlendAndTheQuadAtTheOrigin) {
  lleSprite sprite(texture, 0, 0, 40, 20);
  sprite.SetAllColors(0x80112233u);
  sprite.SetCornerColor(2, 0x01020304u);
  sprite.SetCornerColor(4, 0u);
  sprite.SetAllDepths(0.25f);
  sprite.SetBlendMode(1);
  EXPECT_EQ(sprite.GetColor(0), 0x80112233u);
  EXPECT_EQ(sprite.GetColor(2), 0x01020304u);
  EXPECT_EQ(sprite.GetColor(4), 0u);
  // Corners are numbered 0 to 3; an index outside them reads as 0.
  EXPECT_EQ(sprite.GetColor(-1), 0u);
  // Drawing elsewhere first shows that the quad at the origin does not depend on the last place
  // drawn.
  sprite.Render(500, 500);
  const lleQuad quad = sprite.GetQuadAtOrigin();
  ExpectCorners(quad, {{0, 0}, {40, 0}, {40, 20}, {0, 20}}, "at the origin");
  EXPECT_EQ(quad.blend, 1);
  EXPECT_EQ(quad.v[1].z, 0.25f);
  EXPECT_EQ(quad.v[2].col, 0x01020304u);
}

TEST_F(Sprite, EveryInstanceHoldsOneReference) {
  {
    lleSprite sprite(texture, 0, 0, 1, 1);
    lleSprite copy(sprite);
    EXPECT_EQ(lleStandInReferences(), 2);
    // The target already holds a reference of its own, so assigning leaves the count at two.
    copy = sprite;
    EXPECT_EQ(lleStandInReferences(), 2);
    EXPECT_EQ(lle.releases, 0);
  }
  // One release from each destructor.
  EXPECT_EQ(lle.releases, 2);
}

}  // namespace
