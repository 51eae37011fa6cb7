// Sprites and frame animations drawn for real: the picture is checked against where the
// sprite's rectangle must land, pixel by pixel across the window.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lle/lleAnimation.h"
#include "lle/lleRect.h"
#include "lle/lleSprite.h"
#include "tests/lle/DrawingWindow.h"

namespace {

using ORN::Test::kBlack;
using ORN::Test::kBlue;
using ORN::Test::kGreen;
using ORN::Test::kRed;
using ORN::Test::kWhite;
using ORN::Test::SameColour;

constexpr std::uint32_t kYellow = 0xFFFFFF00;

class SpriteDrawing : public ORN::Test::DrawingWindow {
 protected:
  void SetUp() override {
    DrawingWindow::SetUp();
    Start();
    // Nearest texels, so that the colour of a texel region ends at its edge.
    lle->System_SetStateBool(lleBoolState::TextureFilter, false);
  }
};

// A 64 x 32 texture, yellow, holding at (16, 8) a 32 x 16 rectangle in four quarters: red
// top-left, green top-right, blue bottom-left, white bottom-right. A sprite that shows any
// yellow took the wrong part of the texture.
constexpr float kRectX = 16, kRectY = 8, kRectW = 32, kRectH = 16;

std::uint32_t QuarterColour(float u, float v) {
  if (v < kRectH / 2) return u < kRectW / 2 ? kRed : kGreen;
  return u < kRectW / 2 ? kBlue : kWhite;
}

std::vector<std::uint32_t> QuartersTexture() {
  std::vector<std::uint32_t> pixels(64 * 32, kYellow);
  for (int y = 0; y < kRectH; ++y) {
    for (int x = 0; x < kRectW; ++x) {
      pixels[static_cast<std::size_t>((y + kRectY) * 64 + x + kRectX)] =
          QuarterColour(static_cast<float>(x), static_cast<float>(y));
    }
  }
  return pixels;
}

struct Placement {
  const char* name;
  bool ex;  // RenderEx, else Render
  float x, y, rotation, hscale, vscale;
  float hotX, hotY;
  bool flipX, flipY;
};

TEST_F(SpriteDrawing, RotatedScaledAndFlippedSpritesCoverTheirRectangleAboutTheHotSpot) {
  lleTexture texture = MakeTexture(64, 32, QuartersTexture());
  const Placement cases[] = {
      {"plain, hot spot inside", false, 60, 50, 0, 1, 1, 8, 4, false, false},
      {"turned 30 degrees, doubled", true, 160, 120, 0.5235988f, 2, 0, 16, 8, false, false},
      {"turned back, stretched, hot spot at a corner, mirrored", true, 150, 110, -2.0f, 1.5f, 3, 0, 16, true,
       false},
      {"upside down and mirrored, hot spot outside", true, 170, 130, 1.0f, 2.5f, 2, -10, 20, true, true},
      {"plain, flipped vertically", false, 200, 100, 0, 1, 1, 32, 0, false, true},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    lleSprite sprite(texture, kRectX, kRectY, kRectW, kRectH);
    sprite.SetHotSpot(c.hotX, c.hotY);
    sprite.SetFlip(c.flipX, c.flipY, false);
    Frame([&] {
      if (c.ex) {
        sprite.RenderEx(c.x, c.y, c.rotation, c.hscale, c.vscale);
      } else {
        sprite.Render(c.x, c.y);
      }
    });
    ASSERT_EQ(shotWidth, kWidth);

    // Every pixel's centre taken back into the sprite's own pixels: inside the rectangle it
    // shows the (mirrored) quarter there, outside it the background. Centres within about
    // a pixel of an edge or a quarter boundary may go either way and are skipped.
    const float sx = c.hscale;
    const float sy = c.vscale == 0 ? c.hscale : c.vscale;
    const float margin = 1.5f / std::fmin(sx, sy);
    const float cs = std::cos(c.rotation), sn = std::sin(c.rotation);
    lleRect lit;
    int inside = 0, outside = 0;
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        const float dx = px + 0.5f - c.x, dy = py + 0.5f - c.y;
        const float u = (dx * cs + dy * sn) / sx + c.hotX;
        const float v = (-dx * sn + dy * cs) / sy + c.hotY;
        const std::uint32_t seen = At(px, py);
        if (!SameColour(seen, kBlack)) lit.Encapsulate(px + 0.5f, py + 0.5f);
        const bool in = u > margin && u < kRectW - margin && v > margin && v < kRectH - margin &&
                        std::fabs(u - kRectW / 2) > margin && std::fabs(v - kRectH / 2) > margin;
        const bool out = u < -margin || u > kRectW + margin || v < -margin || v > kRectH + margin;
        if (in) {
          ++inside;
          const std::uint32_t expected = QuarterColour(c.flipX ? kRectW - u : u, c.flipY ? kRectH - v : v);
          ASSERT_TRUE(SameColour(seen, expected)) << "at " << px << "," << py << " (sprite " << u << "," << v << ")";
        } else if (out) {
          ++outside;
          ASSERT_TRUE(SameColour(seen, kBlack)) << "at " << px << "," << py << " (sprite " << u << "," << v << ")";
        }
      }
    }
    EXPECT_GT(inside, 150);
    EXPECT_GT(outside, 1000);

    // The box the sprite reports for this placement is the one drawn, to within the pixel
    // or two next to a turned corner where no pixel centre is covered.
    lleRect bounds;
    sprite.GetTransformedBounds(c.x, c.y, c.rotation, sx, sy, bounds);
    EXPECT_NEAR(lit.x1, bounds.x1, 2.0f);
    EXPECT_NEAR(lit.y1, bounds.y1, 2.0f);
    EXPECT_NEAR(lit.x2, bounds.x2, 2.0f);
    EXPECT_NEAR(lit.y2, bounds.y2, 2.0f);
  }
  lle->Texture_Free(texture);
}

// Seven 16 x 16 frames from (32, 0) on a 64-pixel-wide image: frames 0 and 1 on the top
// row, then 2 to 5 on the next row from its left edge, 6 below. Each frame has its own
// colour and a white strip along its right edge; the rest of the image is yellow.
const std::uint32_t kFrameColours[7] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF00FF,
                                        0xFF00FFFF, 0xFF808000, 0xFF008080};
const int kFrameOrigins[7][2] = {{32, 0}, {48, 0}, {0, 16}, {16, 16}, {32, 16}, {48, 16}, {0, 32}};

std::vector<std::uint32_t> FramesTexture() {
  std::vector<std::uint32_t> pixels(64 * 48, kYellow);
  for (int f = 0; f < 7; ++f) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        pixels[static_cast<std::size_t>((kFrameOrigins[f][1] + y) * 64 + kFrameOrigins[f][0] + x)] =
            x >= 12 ? kWhite : kFrameColours[f];
      }
    }
  }
  return pixels;
}

TEST_F(SpriteDrawing, AnAnimationShowsEachFrameFromItsPlaceOnTheImage) {
  lleTexture texture = MakeTexture(64, 48, FramesTexture());
  lleAnimation animation(texture, 7, 10.0f, 32, 0, 16, 16);
  animation.SetMode(llePlayMode::PingPong | llePlayMode::Loop);
  animation.SetHotSpot(8, 8);
  animation.Play();
  animation.Update(0.5f);  // the first update after Play counts no time

  // Drawn at three times its size around (100, 100): the frame's colour left of the
  // centre, its white strip near the right edge (the left edge once mirrored).
  const auto shown = [&](bool mirrored) {
    Frame([&] { animation.RenderEx(100, 100, 0, 3); });
    const std::uint32_t body = At(mirrored ? 110 : 90, 100);
    const std::uint32_t strip = At(mirrored ? 78 : 122, 100);
    EXPECT_TRUE(SameColour(strip, kWhite)) << "frame " << animation.GetFrame();
    EXPECT_TRUE(SameColour(At(100, 74), kBlack) && SameColour(At(100, 126), kBlack))
        << "frame " << animation.GetFrame();
    for (int f = 0; f < 7; ++f) {
      if (SameColour(body, kFrameColours[f])) return f;
    }
    ADD_FAILURE() << std::hex << "colour 0x" << body << " is no frame's";
    return -1;
  };

  const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2};
  std::vector<int> seen;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    seen.push_back(shown(false));
    EXPECT_EQ(seen.back(), animation.GetFrame());
    animation.Update(0.1f);
  }
  EXPECT_EQ(seen, expected);

  // Mirrored, the strip moves to the other side and stays there as the frames change.
  animation.SetFlip(true, false, false);
  seen.clear();
  for (int i = 0; i < 4; ++i) {
    seen.push_back(shown(true));
    animation.Update(0.1f);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6}));
  lle->Texture_Free(texture);
}

}  // namespace
