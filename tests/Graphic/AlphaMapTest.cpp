// Alpha maps on real textures of the graphics device.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Graphic/AlphaMap.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/RealWindow.h"

namespace {

using ORN::CreateAlphaMap;

// Each test starts with a log of its own and a zero count of reported failures, which lets a test
// tell a reported refusal from a silent one.
class AlphaMap : public ORN::Test::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    ORN::CLog::Instance().SetFilePath(logDir / "Log.log");
    ORN::SetFailureHook([this] { ++failures; });
  }
  void TearDown() override {
    // The hook holds `this`, so it is cleared before the fixture goes away; a later failure would
    // otherwise count into a dead object.
    ORN::SetFailureHook(nullptr);
    // The log is closed here, while `logDir` still exists: members are destroyed only after
    // TearDown.
    ORN::CLog::Instance().Close();
    RealWindowTest::TearDown();
  }
  // Pixels of one colour with the alpha of the pattern.
  static std::vector<std::uint32_t> Pattern(int w, int h, std::uint32_t (*at)(int x, int y)) {
    // Row by row, so that pixel (x, y) lands at index y * w + x, the index the tests use to read
    // it back.
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.push_back(at(x, y));
    return out;
  }

  ORN::Test::TempDir logDir;
  int failures = 0;
};

TEST_F(AlphaMap, AMaskOfTheSameSizeGivesItsRedChannelPixelForPixel) {
  lleTexture target = MakeTexture(16, 16, Pattern(16, 16, [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(x * 16) << 8 | static_cast<std::uint32_t>(y * 16);
  }));
  // Red, green and blue differ, so that only red can be the source.
  lleTexture mask = MakeTexture(16, 16, Pattern(16, 16, [](int x, int y) {
    // x + 16 * y takes each value from 0 to 255 once over the 256 pixels, so a pixel taken from a
    // wrong place shows up as a wrong alpha.
    return 0xFF000000u | static_cast<std::uint32_t>((x + 16 * y) & 0xFF) << 16 | 0x0000FF10u;
  }));
  const std::vector<std::uint32_t> maskBefore = Pixels(mask);
  CreateAlphaMap(target, mask);
  const std::vector<std::uint32_t> result = Pixels(target);
  // Checked before the loop, which indexes up to 255.
  ASSERT_EQ(result.size(), 256u);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t pixel = result[static_cast<std::size_t>(y * 16 + x)];
      // Pixel (3, 2) is at index 35 and must get alpha 35, while its colour stays 0x003020: green
      // 3 * 16, blue 2 * 16.
      ASSERT_EQ(pixel >> 24, static_cast<std::uint32_t>((x + 16 * y) & 0xFF)) << x << "," << y;
      ASSERT_EQ(pixel & 0xFFFFFFu, static_cast<std::uint32_t>(x * 16) << 8 | static_cast<std::uint32_t>(y * 16));
    }
  }
  EXPECT_EQ(Pixels(mask), maskBefore) << "the mask is only read";
  EXPECT_EQ(failures, 0);
}

TEST_F(AlphaMap, AMaskOfTheSameSizeIsCopiedExactlyWhateverTheSize) {
  // Sizes that are not powers of two: each row and column must take its own mask pixel.
  const std::pair<int, int> sizes[] = {{64, 48}, {100, 75}, {3, 7}, {1024, 768}};
  for (const auto& [w, h] : sizes) {
    lleTexture target = MakeTexture(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0xFF000000u));
    std::vector<std::uint32_t> maskPixels;
    // Red changes by 7 from column to column and by 13 from row to row, modulo 256, so sampling
    // one column or one row off gives a different value at every pixel.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        maskPixels.push_back(0xFF000000u | static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF) << 16);
    lleTexture mask = MakeTexture(w, h, maskPixels);
    CreateAlphaMap(target, mask);
    const std::vector<std::uint32_t> result = Pixels(target);
    ASSERT_EQ(result.size(), maskPixels.size());
    // Wrong pixels are counted, not asserted one by one: a bad size gives one message instead of
    // up to 786432, and the remaining sizes still run.
    int wrong = 0;
    for (std::size_t i = 0; i < result.size(); ++i)
      if (result[i] >> 24 != ((maskPixels[i] >> 16) & 0xFF)) ++wrong;
    EXPECT_EQ(wrong, 0) << w << "x" << h;
    lle->Texture_Free(target);
    lle->Texture_Free(mask);
  }
}

TEST_F(AlphaMap, ASmallerMaskIsStretchedNearestPixel) {
  // The target is twice the mask in both directions, so target pixel (x, y) must take mask pixel
  // (x / 2, y / 2). Pixel (5, 3) takes (2, 1), whose red is 2 * 2 + 1 = 5.
  lleTexture target = MakeTexture(256, 256, std::vector<std::uint32_t>(256 * 256, 0xFF336699u));
  lleTexture mask = MakeTexture(128, 128, Pattern(128, 128, [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>((x * 2 + y) & 0xFF) << 16;
  }));
  CreateAlphaMap(target, mask);
  const std::vector<std::uint32_t> result = Pixels(target);
  for (int y = 0; y < 256; ++y) {
    for (int k = 0; k < 128; ++k) {
      const std::uint32_t left = result[static_cast<std::size_t>(y * 256 + 2 * k)];
      const std::uint32_t right = result[static_cast<std::size_t>(y * 256 + 2 * k + 1)];
      // Columns 2k and 2k + 1 share mask column k. Neighbouring mask columns differ by 2, so
      // blending between them would make the pair unequal.
      ASSERT_EQ(left, right) << "column pair " << k << " of row " << y;
      ASSERT_EQ(left >> 24, static_cast<std::uint32_t>((k * 2 + y / 2) & 0xFF)) << k << "," << y;
    }
  }
  // A mask larger than the target, or of another shape, is sampled without reading past it.
  lleTexture tall = MakeTexture(3, 1000, std::vector<std::uint32_t>(3000, 0xFFFF0000u));
  lleTexture wide = MakeTexture(999, 2, std::vector<std::uint32_t>(1998, 0xFF800000u));
  // Three columns are picked out of 999 and 1000 rows out of 2. The mask has one colour, so this
  // checks that sampling stays inside it, not which pixel is picked: every alpha must be 0x80.
  CreateAlphaMap(tall, wide);
  for (const std::uint32_t pixel : Pixels(tall)) ASSERT_EQ(pixel, 0x80FF0000u);
}

TEST_F(AlphaMap, ABlackMaskHidesTheTargetButKeepsItsColours) {
  lleTexture target = MakeTexture(8, 8, std::vector<std::uint32_t>(64, 0xFF20C040u));
  // Green and blue are full and red is 0, so an alpha taken from brightness or from another
  // channel would not come out as 0.
  lleTexture mask = MakeTexture(8, 8, std::vector<std::uint32_t>(64, 0xFF00FFFFu));
  CreateAlphaMap(target, mask);
  for (const std::uint32_t pixel : Pixels(target)) ASSERT_EQ(pixel, 0x0020C040u);
  Frame([&] {
    const lleQuad quad = ORN::Test::TexturedQuad(target, 8, 8);
    lle->Gfx_RenderQuad(&quad);
  }, 0xFF0000FFu);
  // With alpha ignored, 0x20C040 would show here instead of the blue given to Frame.
  EXPECT_EQ(At(4, 4) & 0xFFFFFFu, 0x0000FFu) << "the target is drawn fully transparent";
}

TEST_F(AlphaMap, NullOrUnlockableTexturesLeaveTheTargetAlone) {
  lleTexture target = MakeTexture(4, 4, std::vector<std::uint32_t>(16, 0xFF102030u));
  CreateAlphaMap(target, nullptr);
  CreateAlphaMap(nullptr, target);
  // One report for each null argument, whichever side it is on.
  EXPECT_EQ(failures, 2);
  const std::string log = ORN::Test::ReadFile(logDir / "Log.log");
  // The match starts behind the line number of the report, so it does not depend on where the
  // assertion stands in its source.
  EXPECT_NE(log.find("): Assertion failed: (target && alphaMap) \n"), std::string::npos) << log;

  // A compressed texture cannot be locked: nothing is written and nothing reported.
  const std::string dxt = ORN::Test::DdsHeader(4, 4, "DXT1") + std::string(8, '\0');
  lleTexture compressed = lle->Texture_Load(dxt.data(), dxt.size(), false);
  ASSERT_NE(compressed, nullptr);
  CreateAlphaMap(target, compressed);
  CreateAlphaMap(compressed, target);
  CreateAlphaMap(target, target);  // already locked as the target
  // Had the target served as its own mask, its red 0x10 would have become its alpha in place of
  // 0xFF.
  for (const std::uint32_t pixel : Pixels(target)) ASSERT_EQ(pixel, 0xFF102030u);
  EXPECT_EQ(failures, 2);
}

}  // namespace
