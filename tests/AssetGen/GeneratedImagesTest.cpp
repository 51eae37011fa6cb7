// The generated pictures decode as the engine will decode them, at their sizes, with
// transparent edges where a sprite needs them and opaque pixels where it is hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "tests/AssetGen/DecodedImage.h"
#include "tests/AssetGen/GeneratedAssets.h"

namespace ORN {
namespace Test {
namespace {

enum class EEdges { Opaque, Transparent };

struct SExpectedImage {
  int width;
  int height;
  EEdges edges;  // Opaque: every pixel; Transparent: the four corners
};

// The map is built on the first call and shared afterwards. Callers compare iterators obtained
// from separate calls, which is valid only because each call returns the same map.
const std::map<std::string, SExpectedImage>& ExpectedImages() {
  static const std::map<std::string, SExpectedImage> images = {
      {"Texture/Backgrounds/pattern.png", {128, 128, EEdges::Opaque}},
      {"Texture/Backgrounds/harbour_dusk.png", {1024, 768, EEdges::Opaque}},
      {"Texture/Backgrounds/lighthouse_room.png", {1024, 768, EEdges::Opaque}},
      {"Texture/Objects/key.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/anchor.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/shell.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/lantern.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/coin.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/bottle.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/rope.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/compass.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/map.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/fish.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/hat.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/bell.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/cup.png", {128, 128, EEdges::Transparent}},
      {"Texture/Objects/spyglass.png", {128, 128, EEdges::Transparent}},
      {"Texture/Harbour/pier.png", {352, 112, EEdges::Transparent}},
      {"Texture/Room/bookcase.png", {316, 296, EEdges::Transparent}},
      {"Texture/Room/chart.png", {230, 194, EEdges::Transparent}},
      {"Texture/Room/table.png", {340, 208, EEdges::Transparent}},
      {"Texture/Room/lamp.png", {84, 126, EEdges::Transparent}},
      {"Texture/Room/chest.png", {220, 128, EEdges::Transparent}},
      {"Texture/Interface/button_menu.png", {576, 56, EEdges::Transparent}},
      {"Texture/Interface/button_close.png", {144, 48, EEdges::Transparent}},
      {"Texture/Interface/checkbox.png", {80, 40, EEdges::Transparent}},
      {"Texture/Interface/options_panel.png", {560, 460, EEdges::Transparent}},
      {"Texture/Interface/slider_track.png", {320, 24, EEdges::Transparent}},
      {"Texture/Interface/slider_fill.png", {320, 24, EEdges::Transparent}},
      {"Texture/Interface/slider_thumb.png", {84, 36, EEdges::Transparent}},
      {"Texture/Interface/edit_field.png", {320, 44, EEdges::Transparent}},
      {"Texture/Interface/task_panel.png", {1024, 104, EEdges::Transparent}},
      {"Texture/Interface/hint_gauge.png", {128, 40, EEdges::Transparent}},
      {"Texture/Interface/inventory_slot.png", {60, 60, EEdges::Transparent}},
      {"Texture/Interface/banner.png", {560, 150, EEdges::Transparent}},
      {"Texture/Cursors/arrow.png", {32, 32, EEdges::Transparent}},
      {"Texture/Cursors/search.png", {32, 32, EEdges::Transparent}},
      {"Texture/Cursors/hand.png", {32, 32, EEdges::Transparent}},
      {"Texture/Cursors/hold.png", {32, 32, EEdges::Transparent}},
      {"Texture/Cursors/closed.png", {32, 32, EEdges::Transparent}},
      {"Texture/Cursors/dialog.png", {32, 32, EEdges::Transparent}},
      {"Texture/Cursors/gears.png", {128, 32, EEdges::Transparent}},
      {"Texture/Cursors/directions.png", {256, 32, EEdges::Transparent}},
      {"Texture/Logo/company_logo_mini.png", {256, 128, EEdges::Transparent}},
      {"Texture/Logo/game_logo.png", {512, 256, EEdges::Transparent}},
      {"Texture/Logo/CE.png", {256, 64, EEdges::Transparent}},
      {"Texture/Animations/gull.png", {256, 128, EEdges::Transparent}},
      {"Texture/Particles/glow.png", {64, 64, EEdges::Transparent}},
      {"Texture/Compositions/boat_hull.png", {160, 48, EEdges::Transparent}},
      {"Texture/Compositions/boat_sail.png", {80, 112, EEdges::Transparent}},
      {"Texture/Compositions/boat_pennant.png", {128, 16, EEdges::Transparent}},
  };
  return images;
}

// Tests the entry's own path, not the paths of the files that its recipe makes.
bool IsPng(const AssetGen::SAssetEntry& entry) {
  return entry.kind == AssetGen::EAssetKind::Image && EndsWith(entry.path, ".png");
}

// Works in both directions: each generated file must decode, and the final count shows that no
// expected picture is missing. A size or edge rule is applied only to paths in the table, so a new
// picture needs a row there to be checked further.
TEST(GeneratedImagesTest, PngPicturesDecodeWithTheirSizesAndTransparency) {
  const CGeneratedAssets assets(IsPng);
  std::size_t checked = 0;
  for (const std::string& path : assets.Files()) {
    SCOPED_TRACE(path);
    const SDecodedImage image = DecodeImage(assets.Read(path));
    ASSERT_TRUE(image.ok);
    // The decoder expands every picture to four channels, so only this count shows whether the
    // file itself stores alpha.
    EXPECT_EQ(image.channelsInFile, 4);
    const auto expected = ExpectedImages().find(path);
    if (expected == ExpectedImages().end()) continue;  // a new picture: it decodes, nothing more is known
    ++checked;
    ASSERT_EQ(image.width, expected->second.width);
    ASSERT_EQ(image.height, expected->second.height);
    // Each pixel falls into exactly one tally: 255 is opaque, 0 is transparent, and 1 to 254 is
    // partial.
    int opaque = 0, partial = 0, transparent = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const int a = image.Alpha(x, y);
        (a == 255 ? opaque : a == 0 ? transparent : partial) += 1;
      }
    }
    if (expected->second.edges == EEdges::Opaque) {
      EXPECT_EQ(opaque, image.width * image.height);
    } else {
      const int w = image.width - 1;
      const int h = image.height - 1;
      // Alpha values can't be negative, so the sum is zero only when all four corners are fully
      // transparent.
      EXPECT_EQ(image.Alpha(0, 0) + image.Alpha(w, 0) + image.Alpha(0, h) + image.Alpha(w, h), 0);
      EXPECT_GT(opaque, 0);
      EXPECT_GT(transparent, 0);
      EXPECT_GT(partial, 0) << "edges are anti-aliased";
    }
  }
  EXPECT_EQ(checked, ExpectedImages().size()) << "every expected picture is made";
}

TEST(GeneratedImagesTest, TransparentPixelsBesideASpriteCarryItsColourNotBlack) {
  // A filtered, scaled sprite blends its edge with the transparent pixels around it: the
  // white glow must fade out white, not through grey.
  const CGeneratedAssets assets([](const AssetGen::SAssetEntry& e) { return e.path == "Texture/Particles/glow.png"; });
  const SDecodedImage image = DecodeImage(assets.Read("Texture/Particles/glow.png"));
  ASSERT_TRUE(image.ok);
  int bordering = 0;
  // The outermost rows and columns are skipped so that each visited pixel has four neighbours; a
  // 64 by 64 picture leaves 62 by 62 to visit.
  for (int y = 1; y + 1 < image.height; ++y) {
    for (int x = 1; x + 1 < image.width; ++x) {
      if (image.Alpha(x, y) != 0) continue;
      // Keeps only transparent pixels with a visible neighbour to the left, right, above or below.
      // Diagonal neighbours don't count.
      if (image.Alpha(x - 1, y) + image.Alpha(x + 1, y) + image.Alpha(x, y - 1) + image.Alpha(x, y + 1) == 0) continue;
      ++bordering;
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      // The smallest of the three channels must reach 250, so a tint fails as well as a grey.
      EXPECT_GE(std::min({p[0], p[1], p[2]}), 250) << "at " << x << ", " << y;
    }
  }
  // Without this, a picture with no such border pixels would pass with nothing compared.
  EXPECT_GT(bordering, 0);
}

TEST(GeneratedImagesTest, SheetsHoldDistinctFramesThatStayInTheirCells) {
  struct SSheet {
    const char* path;
    int frame;    // square frames
    int columns;  // to a row
    int frames;
    int visible;  // opaque pixels each frame has at least
  };
  // Columns times frame size gives the sheet's width: the gull has 4 columns of 64, so its 8
  // frames fill two rows of a 256 by 128 picture.
  for (const SSheet sheet : {SSheet{"Texture/Animations/gull.png", 64, 4, 8, 100},
                             SSheet{"Texture/Cursors/gears.png", 32, 4, 4, 100},
                             SSheet{"Texture/Cursors/directions.png", 32, 8, 8, 100},
                             SSheet{"Texture/Interface/checkbox.png", 40, 2, 2, 100}}) {
    SCOPED_TRACE(sheet.path);
    const CGeneratedAssets assets([&](const AssetGen::SAssetEntry& e) { return e.path == sheet.path; });
    const SDecodedImage image = DecodeImage(assets.Read(sheet.path));
    ASSERT_TRUE(image.ok);
    const int size = sheet.frame;
    std::vector<std::vector<std::uint8_t>> frames;
    for (int n = 0; n < sheet.frames; ++n) {
      // Frames run left to right, then down. Frame 5 of the gull lies in column 1 of row 1, so its
      // top left pixel is at 64, 64.
      const int fx = (n % sheet.columns) * size;
      const int fy = (n / sheet.columns) * size;
      std::vector<std::uint8_t> alpha;
      for (int y = 0; y < size; ++y) {
        // Copying row by row puts the pixel at x, y of the frame at index y * size + x, which the
        // border check relies on.
        for (int x = 0; x < size; ++x) alpha.push_back(image.Alpha(fx + x, fy + y));
      }
      int visible = 0;
      // Only fully opaque pixels count here; soft edges add nothing.
      for (const auto a : alpha) visible += a == 255 ? 1 : 0;
      EXPECT_GT(visible, sheet.visible) << "frame " << n;
      // Nothing touches the frame's border, so frames never bleed into each other.
      for (int i = 0; i < size; ++i) {
        // The four terms are the top row, bottom row, left column and right column. With size 32
        // and i 3 they read indexes 3, 995, 96 and 127. The corners are read twice, which doesn't
        // matter when everything must be zero.
        EXPECT_EQ(alpha[i] + alpha[(size - 1) * size + i] + alpha[i * size] + alpha[i * size + size - 1], 0)
            << "frame " << n;
      }
      // A frame is compared with all earlier ones, not just the one before it. Only alpha is
      // compared, so frames that differ in colour alone would count as equal.
      for (const auto& earlier : frames) EXPECT_NE(alpha, earlier) << "frame " << n;
      frames.push_back(alpha);
    }
  }
}

// The parts of the lighthouse room are cut out of the room at their rectangles: each is
// drawn whole inside its picture, nothing of it cut off at the border.
TEST(GeneratedImagesTest, RoomPiecesLieWholeInsideTheirPictures) {
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  const CGeneratedAssets assets([](const AssetGen::SAssetEntry& e) { return e.path.rfind("Texture/Room/", 0) == 0; });
  // The exact count keeps the loop from passing over an empty list, and has to change when a room
  // piece is added or removed.
  ASSERT_EQ(assets.Files().size(), 5u);
  for (const std::string& path : assets.Files()) {
    SCOPED_TRACE(path);
    const SDecodedImage image = DecodeImage(assets.Read(path));
    ASSERT_TRUE(image.ok);
    // Summing is enough because no alpha value is negative: one visible border pixel makes the
    // total positive. Corners are added twice without changing the outcome.
    int border = 0;
    for (int x = 0; x < image.width; ++x) border += image.Alpha(x, 0) + image.Alpha(x, image.height - 1);
    for (int y = 0; y < image.height; ++y) border += image.Alpha(0, y) + image.Alpha(image.width - 1, y);
    EXPECT_EQ(border, 0);
  }
}

TEST(GeneratedImagesTest, JpegPictureComesWithAGreyMaskOfItsSize) {
  // The selection matches only the colour picture's entry, yet two files are expected: the mask
  // comes from that same entry. The comparison also fixes their order.
  const CGeneratedAssets assets([](const AssetGen::SAssetEntry& e) { return EndsWith(e.path, ".rgb.jpg"); });
  ASSERT_EQ(assets.Files(),
            (std::vector<std::string>{"Texture/Pictures/portrait.rgb.jpg", "Texture/Pictures/portrait.alpha.jpg"}));
  const SDecodedImage color = DecodeImage(assets.Read("Texture/Pictures/portrait.rgb.jpg"));
  const SDecodedImage mask = DecodeImage(assets.Read("Texture/Pictures/portrait.alpha.jpg"));
  ASSERT_TRUE(color.ok);
  ASSERT_TRUE(mask.ok);
  EXPECT_EQ(color.channelsInFile, 3);
  EXPECT_EQ(color.width, 256);
  EXPECT_EQ(color.height, 256);
  EXPECT_EQ(mask.width, color.width);
  EXPECT_EQ(mask.height, color.height);
  for (int i = 0; i < mask.width * mask.height; ++i) {
    const std::uint8_t* p = &mask.rgba[static_cast<std::size_t>(i) * 4];
    // Grey means equal channels, with a little room for JPEG's lossy coding: 128, 126, 130 differs
    // by 4 in total and passes. The assertion is fatal, so a coloured mask reports one pixel
    // rather than up to 65536.
    ASSERT_LE(std::abs(p[0] - p[1]) + std::abs(p[0] - p[2]), 4) << "grey at pixel " << i;
  }
  // The engine takes the mask's red channel as the picture's opacity.
  EXPECT_LT(mask.Red(0, 0), 8);
  EXPECT_LT(mask.Red(255, 255), 8);
  // Together with the two corners this shows that the mask runs from almost clear to almost solid,
  // and isn't inverted. The limits stop short of 0 and 255 because JPEG doesn't keep exact values.
  EXPECT_GT(mask.Red(128, 128), 247);
}

}  // namespace
}  // namespace Test
}  // namespace ORN
