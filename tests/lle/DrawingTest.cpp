// Drawing for real: the device, batches, clipping, transforms, textures and render targets,
// with the picture read back just before the buffers are swapped.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Log/Log.h"
#include "System/Clock.h"
#include "System/FaultHooks.h"
#include "System/GlContext.h"
#include "System/GlInfo.h"
#include "System/GlRenderer.h"
#include "System/SystemTraits.h"
#include "System/Window.h"
#include "lle/lle.h"
#include "tests/lle/DrawingWindow.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::kBlack;
using ORN::Test::kBlue;
using ORN::Test::kGreen;
using ORN::Test::kRed;
using ORN::Test::kWhite;
using ORN::Test::Quad;
using ORN::Test::SameColour;

class Drawing : public ORN::Test::DrawingWindow {};

TEST_F(Drawing, SetupClearsAndTheSceneIsRequiredForDrawing) {
  Start();
  EXPECT_EQ(lle->Gfx_StartBatch(llePrimitive::Quads, nullptr, 2, nullptr), nullptr) << "no scene is open";
  ASSERT_TRUE(lle->Gfx_BeginScene(nullptr));
  EXPECT_FALSE(lle->Gfx_BeginScene(nullptr)) << "a scene is already open";
  lle->Gfx_Clear(kBlue, nullptr);
  lle->Gfx_EndScene();
  EXPECT_TRUE(SameColour(At(0, 0), kBlue));
  EXPECT_TRUE(SameColour(At(kWidth - 1, kHeight - 1), kBlue));

  const lleQuad q = Quad(0, 0, 50, 50, kRed);
  lle->Gfx_RenderQuad(&q);  // outside a scene: ignored
  Frame([] {});
  EXPECT_TRUE(SameColour(At(10, 10), kBlack));
}

TEST_F(Drawing, AfterTheDriverWasAskedAboutItselfTheWindowDrawsWhole) {
  // As at start-up, where the machine report asks first: the window takes over the
  // context made for that question, first used on a far smaller window.
  std::string error;
  ASSERT_FALSE(ORN::SystemTraits::Video(error).empty()) << error;
  Start();
  Frame([&] { Draw(Quad(kWidth - 20, kHeight - 20, kWidth, kHeight, kRed)); }, kBlue);
  EXPECT_TRUE(SameColour(At(0, 0), kBlue));
  EXPECT_TRUE(SameColour(At(kWidth - 10, kHeight - 10), kRed));
  EXPECT_TRUE(SameColour(At(kWidth - 30, kHeight - 10), kBlue));
  // Asked while the window draws, the driver answers through the window's own context,
  // which draws on undisturbed.
  ORN::System::GlDescription description;
  ASSERT_TRUE(ORN::System::QueryGlDescription(description, error)) << error;
  EXPECT_GT(description.maxTextureSize, 0);
  Frame([&] { Draw(Quad(0, 0, 20, 20, kGreen)); }, kBlue);
  EXPECT_TRUE(SameColour(At(10, 10), kGreen));
  EXPECT_TRUE(SameColour(At(kWidth - 10, kHeight - 10), kBlue));
}

TEST_F(Drawing, BlendModesAndColourAdd) {
  Start();
  lleTexture grey = MakeTexture(1, 1, {0xFF404040});
  Frame(
      [&] {
        Draw(Quad(0, 0, 10, 10, 0x80FF0000));                          // alpha blend over blue
        Draw(Quad(10, 0, 20, 10, 0x80FF0000, nullptr, 0));             // added to the destination
        Draw(Quad(20, 0, 30, 10, 0xFF808080, grey, lleBlend::AlphaBlend));  // texture times colour
        Draw(Quad(30, 0, 40, 10, 0xFF202020, grey, lleBlend::AlphaBlend | lleBlend::ColorAdd));  // plus
        Draw(Quad(40, 0, 50, 10, 0x80202020, grey, lleBlend::ColorAdd));  // plus, added at half weight
      },
      kBlue);
  EXPECT_TRUE(SameColour(At(5, 5), 0xFF80007F));
  EXPECT_TRUE(SameColour(At(15, 5), 0xFF8000FF));
  EXPECT_TRUE(SameColour(At(25, 5), 0xFF202020));
  EXPECT_TRUE(SameColour(At(35, 5), 0xFF606060));
  EXPECT_TRUE(SameColour(At(45, 5), 0xFF3030FF));
  EXPECT_TRUE(SameColour(At(55, 5), kBlue));
}

TEST_F(Drawing, TransparentQuadsAreDroppedAndUncounted) {
  Start();
  std::uint64_t calls = Frame([&] {
    for (int i = 0; i < 5; ++i) Draw(Quad(0, 0, 100, 100, 0x00FFFFFF));
    EXPECT_EQ(lle->Gfx_GetQuadCount(), 0);
    lleQuad oneVisible = Quad(0, 0, 100, 100, 0x00FFFFFF);
    oneVisible.v[2].col = 0x01FFFFFF;
    Draw(oneVisible);
    EXPECT_EQ(lle->Gfx_GetQuadCount(), 1);
  });
  EXPECT_EQ(calls, 1u);
  EXPECT_TRUE(lle->Gfx_BeginScene(nullptr));
  EXPECT_EQ(lle->Gfx_GetQuadCount(), 0) << "counted per scene";
  lle->Gfx_EndScene();
}

TEST_F(Drawing, BatchesBreakOnlyWhereTheySpecified) {
  Start();
  lleTexture a = MakeTexture(1, 1, {kRed});
  lleTexture b = MakeTexture(1, 1, {kGreen});
  EXPECT_EQ(Frame([&] {
              for (int i = 0; i < 2001; ++i) lle->Gfx_RenderLine(0, 0, 10, 10, kWhite, 0.5f);
            }),
            2u);
  EXPECT_EQ(Frame([&] {
              for (int i = 0; i < 10; ++i) Draw(Quad(0, 0, 10, 10, kWhite, i % 2 ? a : b));
            }),
            10u);
  EXPECT_EQ(Frame([&] {
              for (int i = 0; i < 2500; ++i) Draw(Quad(0, 0, 10, 10, kWhite, a));
            }),
            3u);
  EXPECT_EQ(Frame([&] {
              Draw(Quad(0, 0, 10, 10, kWhite, a));
              Draw(Quad(0, 0, 10, 10, kWhite, a, 3));
              lle->Gfx_RenderRect(0, 0, 5, 5, kWhite);
              lleTriple t;
              t.v[1].x = 5;
              t.v[2].y = 5;
              t.v[0].col = t.v[1].col = t.v[2].col = kWhite;
              lle->Gfx_RenderTriple(&t);
            }),
            4u);
}

TEST_F(Drawing, StartBatchHandsOutTheBufferAndFinishBatchIsBounded) {
  Start();
  std::uint64_t calls = Frame([&] {
    int max = 0;
    EXPECT_NE(lle->Gfx_StartBatch(llePrimitive::Quads, nullptr, 2, &max), nullptr);
    EXPECT_EQ(max, 1000);
    EXPECT_NE(lle->Gfx_StartBatch(llePrimitive::Triples, nullptr, 2, &max), nullptr);
    EXPECT_EQ(max, 1333);
    lleVertex* v = lle->Gfx_StartBatch(llePrimitive::Lines, nullptr, 2, &max);
    EXPECT_EQ(max, 2000);
    EXPECT_EQ(lle->Gfx_StartBatch(5, nullptr, 2, &max), nullptr);
    ASSERT_NE(v, nullptr);
    // Quads written straight into the buffer: a green square, then a count far too large.
    v = lle->Gfx_StartBatch(llePrimitive::Quads, nullptr, 2, &max);
    const lleQuad q = Quad(10, 10, 30, 30, kGreen);
    for (int i = 0; i < max; ++i) std::copy(q.v, q.v + 4, v + 4 * i);
    lle->Gfx_FinishBatch(1000000);
  });
  EXPECT_EQ(calls, 1u) << "the empty batches drew nothing; the clamped one drew once";
  EXPECT_TRUE(SameColour(At(20, 20), kGreen));
}

TEST_F(Drawing, ClippingScalesToTheWindowAndClipsNegativeOrigins) {
  Start(640, 480);  // the window shows the logical space at half size
  Frame([&] {
    lle->Gfx_SetClipping(-10, 20, 100, 50, false);  // logical x 0..90, y 20..70
    Draw(Quad(0, 0, 640, 480, kWhite));
    lle->Gfx_SetClipping(200, 200, 40, 40, false);
    Draw(Quad(0, 0, 640, 480, kRed));  // the projection follows the clip: it covers it exactly
  });
  EXPECT_TRUE(SameColour(At(1, 12), kWhite));
  EXPECT_TRUE(SameColour(At(43, 33), kWhite));
  EXPECT_TRUE(SameColour(At(46, 12), kBlack));
  EXPECT_TRUE(SameColour(At(20, 8), kBlack));
  EXPECT_TRUE(SameColour(At(20, 36), kBlack));
  EXPECT_TRUE(SameColour(At(101, 101), kRed));
  EXPECT_TRUE(SameColour(At(118, 118), kRed));
  EXPECT_TRUE(SameColour(At(121, 110), kBlack));
}

TEST_F(Drawing, TransformMovesScalesAndTurns) {
  Start();
  Frame([&] {
    lle->Gfx_SetTransform(0, 0, 100, 50, 0, 1, 1);
    Draw(Quad(0, 0, 10, 10, kRed));
    lle->Gfx_SetTransform(200, 100, 0, 0, 0, 2, 2);  // doubled about (200, 100)
    Draw(Quad(200, 100, 210, 110, kGreen));
    lle->Gfx_SetTransform(1, 2, 3, 4, 5, 6, 0);  // identity
    Draw(Quad(0, 0, 10, 10, kBlue));
    lle->Gfx_SetTransform(50, 200, 0, 0, static_cast<float>(M_PI / 2), 1, 1);
    Draw(Quad(50, 200, 70, 205, kWhite));  // a bar turned to point up
  });
  EXPECT_TRUE(SameColour(At(105, 55), kRed));
  EXPECT_TRUE(SameColour(At(5, 5), kBlue));
  EXPECT_TRUE(SameColour(At(218, 118), kGreen));
  EXPECT_TRUE(SameColour(At(222, 110), kBlack));
  EXPECT_TRUE(SameColour(At(52, 185), kWhite));
  EXPECT_TRUE(SameColour(At(60, 202), kBlack));
}

TEST_F(Drawing, TextureLockRoundTrip) {
  Start();
  lle->System_SetStateBool(lleBoolState::TextureFilter, false);
  lleTexture t = lle->Texture_Create(8, 4);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(lle->Texture_GetWidth(t, false), 8);
  EXPECT_EQ(lle->Texture_GetHeight(t, true), 4);
  int pitch = 0;
  std::uint32_t* p = lle->Texture_Lock(t, false, 0, 0, 0, 0, &pitch);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(pitch, 8);
  EXPECT_EQ(p[0], 0u) << "a new texture is transparent black";
  EXPECT_EQ(lle->Texture_Lock(t, true, 0, 0, 0, 0, nullptr), nullptr) << "already locked";
  for (int i = 0; i < 32; ++i) p[i] = i < 16 ? kRed : kGreen;  // top half red
  lle->Texture_Unlock(t);
  // A part of it: the pointer is the rectangle's corner, the pitch the whole row.
  std::uint32_t* part = lle->Texture_Lock(t, false, 6, 2, 2, 2, &pitch);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part[0], kGreen);
  part[0] = part[1] = part[pitch] = part[pitch + 1] = kBlue;
  lle->Texture_Unlock(t);
  const std::uint32_t* read = lle->Texture_Lock(t, true, 0, 0, 0, 0, nullptr);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read[2 * 8 + 6], kBlue);
  EXPECT_EQ(read[2 * 8 + 5], kGreen);
  lle->Texture_Unlock(t);
  // Rectangles outside the texture are refused.
  for (const auto& r : std::vector<std::vector<int>>{{-1, 0, 2, 2}, {7, 0, 2, 2}, {0, 3, 1, 2}, {0, 0, 9, 1},
                                                     {0, 0, -1, 2}}) {
    EXPECT_EQ(lle->Texture_Lock(t, false, r[0], r[1], r[2], r[3], nullptr), nullptr) << r[0] << "," << r[1];
  }
  EXPECT_EQ(lle->Texture_Lock(nullptr, false, 0, 0, 0, 0, nullptr), nullptr);

  Frame([&] { Draw(Quad(0, 0, 80, 40, kWhite, t)); });
  EXPECT_TRUE(SameColour(At(5, 5), kRed));
  EXPECT_TRUE(SameColour(At(5, 35), kGreen));
  EXPECT_TRUE(SameColour(At(65, 25), kBlue));
  EXPECT_TRUE(SameColour(At(55, 25), kGreen));
  lle->Texture_Free(t);
}

TEST_F(Drawing, AllFiveAddressingModes) {
  Start();
  lle->System_SetStateBool(lleBoolState::TextureFilter, false);
  lleTexture t = MakeTexture(2, 1, {kRed, kGreen});
  constexpr std::uint32_t kBack = kBlue;
  const char* expected[] = {"RGRGRG", "GRRGGR", "RRRGGG", "BBRGBB", "GRRGGG"};
  for (int mode = 1; mode <= 5; ++mode) {
    lle->System_SetStateInt(lleIntState::TextureAddress, mode);
    EXPECT_EQ(lle->System_GetStateInt(lleIntState::TextureAddress), mode);
    Frame([&] { Draw(Quad(0, 0, 60, 10, kWhite, t, 2, -1, 0, 2, 1)); }, kBack);
    std::string seen;
    for (int x = 5; x < 60; x += 10) {
      const std::uint32_t c = At(x, 5);
      seen += SameColour(c, kRed) ? 'R' : SameColour(c, kGreen) ? 'G' : SameColour(c, kBack) ? 'B' : '?';
    }
    EXPECT_EQ(seen, expected[mode - 1]) << "mode " << mode;
  }
}

TEST_F(Drawing, RenderTargetsHoldTheirPictureTheRightWayUp) {
  Start(640, 480);
  lleTarget target = lle->Target_Create(64, 32);
  ASSERT_NE(target, nullptr);
  lleTexture texture = lle->Target_GetTexture(target);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(lle->Target_GetTexture(nullptr), nullptr);
  EXPECT_EQ(lle->Texture_GetWidth(texture, false), 64);

  ASSERT_TRUE(lle->Gfx_BeginScene(target));
  lle->Gfx_Clear(0, nullptr);
  Draw(Quad(0, 0, 64, 8, kRed));  // the top rows
  // Clipping inside a target is in the target's own pixels: no window scaling, no letterbox.
  lle->Gfx_SetClipping(32, 16, 16, 16, false);
  Draw(Quad(0, 0, 640, 480, kGreen));
  lle->Gfx_EndScene();
  EXPECT_TRUE(pixels.empty()) << "a target's scene is not presented";

  const std::uint32_t* p = lle->Texture_Lock(texture, true, 0, 0, 0, 0, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], kRed);
  EXPECT_EQ(p[7 * 64 + 63], kRed);
  EXPECT_EQ(p[8 * 64], 0u);
  EXPECT_EQ(p[16 * 64 + 32], kGreen);
  EXPECT_EQ(p[31 * 64 + 47], kGreen);
  EXPECT_EQ(p[31 * 64 + 48], 0u);
  EXPECT_EQ(p[15 * 64 + 40], 0u);
  lle->Texture_Unlock(texture);

  // Drawn on the back buffer at half size: red on top, green at the bottom right.
  Frame([&] { Draw(Quad(0, 0, 64, 32, kWhite, texture)); });
  EXPECT_TRUE(SameColour(At(10, 1), kRed));
  EXPECT_TRUE(SameColour(At(10, 10), kBlack));
  EXPECT_TRUE(SameColour(At(20, 12), kGreen));
  lle->Target_Free(target);
  EXPECT_FALSE(lle->Gfx_BeginScene(target)) << "a freed target is refused";
}

TEST_F(Drawing, DebugOutlinesAreDrawnAtTheEndOfTheScene) {
  Start();
  lle->System_SetStateBool(lleBoolState::DebugOutlines, true);
  const std::uint64_t calls = Frame([&] { Draw(Quad(100, 100, 150, 150, kBlack)); });
  EXPECT_EQ(calls, 2u);
  // 0x0088FF at half alpha over black, on one side or the other of the edge at x 100.
  EXPECT_TRUE(SameColour(At(100, 125), 0xFF004480, 3) || SameColour(At(99, 125), 0xFF004480, 3));
  EXPECT_TRUE(SameColour(At(125, 125), kBlack));
}

TEST_F(Drawing, TexturesLoadFromFilesAndMemoryAndBadFilesGiveNull) {
  Start();
  std::vector<std::uint32_t> image(300 * 200, kGreen);
  const std::string png = ORN::Test::EncodePng(300, 200, image);
  ORN::Test::WriteFile(dir / "picture.png", png);
  lleTexture fromFile = lle->Texture_Load((dir / "picture.png").c_str(), 0, false);
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(lle->Texture_GetWidth(fromFile, true), 300);
  EXPECT_EQ(lle->Texture_GetWidth(fromFile, false), 300);  // any size is a texture size here
  EXPECT_EQ(lle->Texture_GetHeight(fromFile, true), 200);
  lleTexture fromMemory = lle->Texture_Load(png.data(), png.size(), true);
  ASSERT_NE(fromMemory, nullptr);
  EXPECT_NE(lle->Texture_Lock(fromMemory, true, 0, 0, 0, 0, nullptr), nullptr);
  lle->Texture_Unlock(fromMemory);

  const std::string dxt = ORN::Test::DdsHeader(4, 4, "DXT1") + std::string("\x00\xF8\x1F\x00\0\0\0\0", 8);
  lleTexture compressed = lle->Texture_Load(dxt.data(), dxt.size(), false);
  ASSERT_NE(compressed, nullptr);
  EXPECT_EQ(lle->Texture_Lock(compressed, false, 0, 0, 0, 0, nullptr), nullptr) << "DXT textures lock as null";
  Frame([&] { Draw(Quad(0, 0, 40, 40, kWhite, compressed)); });
  EXPECT_TRUE(SameColour(At(20, 20), kRed));

  ORN::Test::TempDir logDir;
  ORN::CLog::Instance().SetFilePath(logDir / "Log.log");
  const std::string bad[] = {png.substr(0, png.size() / 3), std::string("not an image at all"),
                             ORN::Test::DdsHeader(512, 512, "DXT5") + std::string(64, '\0')};
  for (const auto& b : bad) EXPECT_EQ(lle->Texture_Load(b.data(), b.size(), false), nullptr);
  EXPECT_EQ(lle->Texture_Load((dir / "missing.png").c_str(), 0, false), nullptr);
  EXPECT_EQ(lle->Texture_Load(nullptr, 0, false), nullptr);
  // A file whose header claims far more pixels than it holds: a null texture and the reason.
  ORN::Test::WriteFile(dir / "liar.bmp", ORN::Test::EncodeBmp(300, 200, image).substr(0, 1000));
  EXPECT_EQ(lle->Texture_Load((dir / "liar.bmp").c_str(), 0, false), nullptr);
  ORN::CLog::Instance().Close();
  const std::string log = ORN::Test::ReadFile(logDir / "Log.log");
  EXPECT_NE(log.find("liar.bmp - picture cannot be read: BMP: the file ends before the 300x200 pixels its header "
                     "declares\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("A picture in memory (19 bytes) cannot be read: not a picture of a kind read here"),
            std::string::npos);

  lle->Texture_Free(fromFile);
  lle->Texture_Free(fromMemory);
  EXPECT_EQ(lle->Texture_GetWidth(fromMemory, true), 0);
  lle->Texture_Free(compressed);
}

TEST_F(Drawing, FreeingTheCurrentTextureDrawsItsQuadsFirst) {
  Start();
  lleTexture t = MakeTexture(1, 1, {kRed});
  Frame([&] {
    Draw(Quad(0, 0, 20, 20, kWhite, t));
    lle->Texture_Free(t);
    lleTexture u = MakeTexture(1, 1, {kGreen});  // may take the freed one's place
    Draw(Quad(20, 0, 40, 20, kWhite, u));
  });
  EXPECT_TRUE(SameColour(At(10, 10), kRed));
  EXPECT_TRUE(SameColour(At(30, 10), kGreen));
}

}  // namespace

namespace {

class FullScreen : public Drawing {
 protected:
  // Full screen at the test display's own size, with the logical picture of another shape.
  void StartFullScreen() {
    int w = 0, h = 0;
    ASSERT_TRUE(ORN::System::Window::GetDesktopSize(w, h));
    lle->System_SetStateBool(lleBoolState::Windowed, false);
    lle->System_SetStateInt(lleIntState::FullScreenWidth, w);
    lle->System_SetStateInt(lleIntState::FullScreenHeight, h);
    Start(1024, 768);
  }
};

TEST_F(FullScreen, LetterboxBarsKeepTheLogicalAspect) {
  StartFullScreen();
  int w = 0, h = 0;
  ORN::System::Window::GetDesktopSize(w, h);
  lle->System_SetStateBool(lleBoolState::AspectCorrection, true);
  ASSERT_TRUE(lle->System_GetStateBool(lleBoolState::AspectDiffers));
  // Bars above and below (the test display is wider than high by less than 4:3), or left
  // and right: either way the logical picture keeps its shape inside them.
  int x = 0, y = 0, pw = w, ph = h;
  {
    const float aspect = std::trunc(1000.0f * ((1024.0f / 768.0f) / (static_cast<float>(w) / h))) / 1000.0f;
    if (aspect > 1.0f) {
      y = static_cast<int>(std::trunc(h * (1.0f - 1.0f / aspect) * 0.5f));
      ph = static_cast<int>(h / aspect);
    } else {
      x = static_cast<int>(std::trunc((1.0f - aspect) * w * 0.5f));
      pw = static_cast<int>(aspect * w);
    }
  }
  ASSERT_TRUE(x > 2 || y > 2) << "the test display must differ in shape from 4:3";
  Frame([&] {
    lle->Gfx_SetClipping(0, 0, 1024, 768, false);
    Draw(Quad(0, 0, 1024, 768, kWhite));
    Draw(Quad(0, 0, 512, 384, kRed));  // the top-left quarter of the logical picture
  });
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w * h));
  EXPECT_TRUE(SameColour(At(x + pw / 2 - 2, y + 1), kRed));
  EXPECT_TRUE(SameColour(At(x + 1, y + ph / 2 - 2), kRed));
  EXPECT_TRUE(SameColour(At(x + pw / 2 + 2, y + ph / 2 + 2), kWhite));
  EXPECT_TRUE(SameColour(At(x + pw - 2, y + ph - 2), kWhite));
  if (y > 0) {
    EXPECT_TRUE(SameColour(At(w / 2, y - 2), kBlack));
    EXPECT_TRUE(SameColour(At(w / 2, y + ph + 1), kBlack));
  } else {
    EXPECT_TRUE(SameColour(At(x - 2, h / 2), kBlack));
    EXPECT_TRUE(SameColour(At(x + pw + 1, h / 2), kBlack));
  }

  // Without aspect correction the picture fills the screen.
  lle->System_SetStateBool(lleBoolState::AspectCorrection, false);
  Frame([&] {
    lle->Gfx_SetClipping(0, 0, 1024, 768, false);
    Draw(Quad(0, 0, 1024, 768, kWhite));
  });
  EXPECT_TRUE(SameColour(At(1, 1), kWhite));
  EXPECT_TRUE(SameColour(At(w - 2, h - 2), kWhite));
}

// Clipping to the screen carries the picture's scale and place on over the bands: a square
// drawn across the picture's edge shows in the band too, where the picture's own clipping
// cuts it off.
TEST_F(FullScreen, ClippingToTheScreenReachesIntoTheBands) {
  StartFullScreen();
  int w = 0, h = 0;
  ORN::System::Window::GetDesktopSize(w, h);
  lle->System_SetStateBool(lleBoolState::AspectCorrection, true);
  const lleQuad square = Quad(1004, 748, 1044, 788, kRed);  // over the corner, 20 units each way
  // A point of the square past the picture's edge: below it when the bands lie above and
  // below, right of it otherwise; and one inside the picture.
  const bool bandsAside = w * 3 > h * 4;  // wider than 4:3
  int bandX = bandsAside ? 1034 : 1014, bandY = bandsAside ? 758 : 778;
  lle->Input_GameToScreenCorrected(bandX, bandY);
  int insideX = 1014, insideY = 758;
  lle->Input_GameToScreenCorrected(insideX, insideY);
  for (const bool toScreen : {false, true}) {
    Frame([&] {
      if (toScreen) {
        lle->Gfx_SetClippingToScreen();
      } else {
        lle->Gfx_SetClipping(0, 0, 1024, 768, false);
      }
      Draw(square);
    });
    EXPECT_TRUE(SameColour(At(insideX, insideY), kRed)) << toScreen;
    EXPECT_TRUE(SameColour(At(bandX, bandY), toScreen ? kRed : kBlack)) << toScreen << " at " << bandX << "," << bandY;
  }
}

TEST_F(Drawing, ModeSwitchRestoresTheDevice) {
  Start();
  lleTexture t = MakeTexture(1, 1, {kGreen});
  lle->System_SetStateBool(lleBoolState::Windowed, false);
  EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::Windowed));
  EXPECT_EQ(listener.restores, 1);
  lle->System_SetStateBool(lleBoolState::Windowed, true);
  EXPECT_EQ(listener.restores, 2);
  // Textures survive; drawing goes on.
  Frame([&] { Draw(Quad(0, 0, 20, 20, kWhite, t)); });
  EXPECT_TRUE(SameColour(At(10, 10), kGreen));

  // No switch while a scene is open.
  ASSERT_TRUE(lle->Gfx_BeginScene(nullptr));
  lle->System_SetStateBool(lleBoolState::Windowed, false);
  EXPECT_TRUE(lle->System_GetStateBool(lleBoolState::Windowed));
  lle->Gfx_EndScene();
}

// A clock that only moves when slept on, and counts the sleeping.
class SleepClock final : public ORN::System::IClock {
 public:
  double Milliseconds() override { return now_; }
  void Sleep(double ms) override {
    now_ += ms;
    slept += ms;
  }
  double slept = 0;

 private:
  double now_ = 1000.0;
};

TEST_F(Drawing, AResetThatFailsTwiceIsReportedOnceAndStallsNoLaterFrame) {
  Start();
  SleepClock clock;
  ORN::System::SetClock(&clock);
  ORN::System::FailNextDeviceResets(1000);
  ::testing::internal::CaptureStderr();
  lle->System_SetStateBool(lleBoolState::Windowed, false);  // the switch resets the device
  EXPECT_EQ(clock.slept, 1000.0) << "one wait between the two tries";
  EXPECT_EQ(listener.exitRequests, 1);
  EXPECT_EQ(listener.restores, 0);

  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(lle->Gfx_BeginScene(nullptr)) << "the device is lost";
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(clock.slept, 1000.0) << "later frames try once and do not wait";
  EXPECT_EQ(listener.exitRequests, 1);
  const std::string text = "Can't reset video device. Please restart the application.";
  const auto first = messages.find(text);
  ASSERT_NE(first, std::string::npos) << messages;
  EXPECT_EQ(messages.find(text, first + 1), std::string::npos) << "the box is shown once";

  // Once the device can be reset again, the next scene restores it.
  ORN::System::FailNextDeviceResets(0);
  EXPECT_TRUE(lle->Gfx_BeginScene(nullptr));
  EXPECT_EQ(listener.restores, 1);
  lle->Gfx_Clear(kBlue, nullptr);
  lle->Gfx_EndScene();
  EXPECT_TRUE(SameColour(At(5, 5), kBlue));
}

TEST_F(Drawing, OneFailedTryIsRetriedAfterAWait) {
  Start();
  SleepClock clock;
  ORN::System::SetClock(&clock);
  ORN::System::FailNextDeviceResets(1);
  lle->System_SetStateBool(lleBoolState::Windowed, false);
  EXPECT_EQ(clock.slept, 1000.0);
  EXPECT_EQ(listener.exitRequests, 0);
  EXPECT_EQ(listener.restores, 1);
  EXPECT_TRUE(lle->Gfx_BeginScene(nullptr));
  lle->Gfx_EndScene();
}

}  // namespace
