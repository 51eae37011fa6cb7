#include <gtest/gtest.h>

#include <cstdlib>

#include "lle/lleScreenMapping.h"

namespace {

lleScreenMapping Mapping(int logicalW, int logicalH, int fullW, int fullH) {
  lleScreenMapping m;
  m.SetLogicalSize(logicalW, logicalH);
  m.SetFullScreenSize(fullW, fullH);
  return m;
}

TEST(lleScreenMapping, AspectIsTruncatedToThreeDecimals) {
  struct Case {
    int lw, lh, fw, fh;
    float aspect;
    bool differs;
  };
  const Case cases[] = {
      {1024, 768, 1280, 800, 0.833f, true},
      {1024, 768, 1920, 1080, 0.75f, true},
      {1024, 768, 1024, 768, 1.0f, false},
      {1024, 768, 1280, 1024, 1.066f, true},
  };
  for (const auto& c : cases) {
    const auto m = Mapping(c.lw, c.lh, c.fw, c.fh);
    EXPECT_FLOAT_EQ(m.Aspect(), c.aspect) << c.fw << "x" << c.fh;
    EXPECT_EQ(m.AspectDiffers(), c.differs) << c.fw << "x" << c.fh;
  }
}

TEST(lleScreenMapping, LetterboxOnAWideScreen) {
  const auto m = Mapping(1024, 768, 1280, 800);
  EXPECT_NEAR(m.LetterboxScale(), 0.96f, 1e-5f);
  EXPECT_NEAR(m.LetterboxOffsetX(), -102.4f, 1e-3f);
  EXPECT_FLOAT_EQ(m.LetterboxOffsetY(), 0.0f);

  struct Point {
    int sx, sy, gx, gy;
  };
  const Point points[] = {{0, 0, 0, 0}, {107, 0, 0, 0}, {1279, 799, 1023, 767}, {50, 400, 0, 384}};
  for (const auto& p : points) {
    int x = p.sx, y = p.sy;
    m.LetterboxedToGame(x, y);
    EXPECT_EQ(x, p.gx) << p.sx << "," << p.sy;
    EXPECT_EQ(y, p.gy) << p.sx << "," << p.sy;
  }
  int x = 0, y = 0;
  m.GameToLetterboxed(x, y);
  EXPECT_EQ(x, 106);  // the picture starts after the left bar
  EXPECT_EQ(y, 0);

  int vx = 0, vy = 0, vw = 1280, vh = 800;
  m.LetterboxViewport(vx, vy, vw, vh);
  EXPECT_EQ(vx, 106);   // 106.67, the band's width
  EXPECT_EQ(vw, 1067);  // to 1173.33: bands of 106 and 107 columns
  EXPECT_EQ(vy, 0);
  EXPECT_EQ(vh, 800);
}

TEST(lleScreenMapping, LetterboxOnATallScreen) {
  const auto m = Mapping(1024, 768, 1280, 1024);  // bars above and below
  EXPECT_NEAR(m.LetterboxScale(), 0.8f, 1e-5f);
  EXPECT_NEAR(m.LetterboxOffsetY(), -0.8f * (1024 - 960) * 0.5f, 1e-3f);
  int vx = 0, vy = 0, vw = 1280, vh = 1024;
  m.LetterboxViewport(vx, vy, vw, vh);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vw, 1280);
  EXPECT_EQ(vy, 32);   // (1024 - 960) / 2: bands of 32 rows above and below
  EXPECT_EQ(vh, 960);  // 1280 * 3 / 4
}

// The drawn picture and the pointer go through one letterbox: the viewport of the whole
// screen starts where the logical origin lies on the screen and ends where its far corner
// does, and the bands on either side differ by a pixel at most.
TEST(lleScreenMapping, TheLetterboxedPictureLiesWhereThePointerIsMapped) {
  struct Case {
    int fw, fh;
  };
  const Case cases[] = {{1280, 1024}, {1920, 1080}, {1280, 800}, {1366, 768}, {2560, 1080}, {1600, 1200}};
  for (const auto& c : cases) {
    const auto m = Mapping(1024, 768, c.fw, c.fh);
    int vx = 0, vy = 0, vw = c.fw, vh = c.fh;
    m.LetterboxViewport(vx, vy, vw, vh);
    if (!m.AspectDiffers()) {
      EXPECT_EQ(vw, c.fw);
      EXPECT_EQ(vh, c.fh);
      continue;
    }
    int x = 0, y = 0;
    m.GameToLetterboxed(x, y);
    EXPECT_EQ(x, vx) << c.fw << "x" << c.fh;
    EXPECT_EQ(y, vy) << c.fw << "x" << c.fh;
    // The picture's last pixel maps to (or, where the picture ends inside a pixel, next
    // to) the last logical unit.
    x = vx + vw - 1;
    y = vy + vh - 1;
    m.LetterboxedToGame(x, y);
    EXPECT_GE(x, 1022) << c.fw << "x" << c.fh;
    EXPECT_GE(y, 766) << c.fw << "x" << c.fh;
    EXPECT_LE(std::abs((c.fw - vx - vw) - vx), 1) << c.fw << "x" << c.fh;
    EXPECT_LE(std::abs((c.fh - vy - vh) - vy), 1) << c.fw << "x" << c.fh;
  }
}

TEST(lleScreenMapping, PlainConversionsTruncate) {
  lleScreenMapping m;
  m.SetWindowSize(800, 600);
  m.SetFullScreenSize(1280, 1024);
  int x = 799, y = 599;
  m.WindowToGame(x, y);
  EXPECT_EQ(x, 1022);  // 799 * 1.28 = 1022.72
  EXPECT_EQ(y, 766);
  x = 1023, y = 767;
  m.GameToWindow(x, y);
  EXPECT_EQ(x, 799);
  EXPECT_EQ(y, 599);
  x = 640, y = 512;
  m.FullScreenToGame(x, y);
  EXPECT_EQ(x, 512);
  EXPECT_EQ(y, 384);
  m.GameToFullScreen(x, y);
  EXPECT_EQ(x, 640);
  EXPECT_EQ(y, 512);
}

TEST(lleScreenMapping, MouseSpeedTakesTheRatioCloserToOne) {
  const auto m = Mapping(1024, 768, 1280, 800);  // ratios 1.25 and 1.0417
  EXPECT_NEAR(m.MouseSpeedFactor(), 800.0f / 768.0f, 1e-6f);
  EXPECT_EQ(m.ScaledMouseSpeed(10), 10);
  EXPECT_EQ(m.ScaledMouseSpeed(20), 20);
  EXPECT_EQ(Mapping(1024, 768, 2048, 1536).ScaledMouseSpeed(15), 20);  // clamped
  EXPECT_EQ(Mapping(1024, 768, 512, 384).ScaledMouseSpeed(1), 1);
}

}  // namespace
