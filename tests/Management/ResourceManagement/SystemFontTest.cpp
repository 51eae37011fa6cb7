// The built-in font as the program carries it, and drawn for real.

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "Font/Font.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Management/ResourceManagement/SystemFont.h"
#include "System/Image.h"
#include "lle/lleFontDescription.h"
#include "tests/support/RealWindow.h"

namespace {

namespace SystemFont = ORN::SystemFont;

// Decodes the built-in picture, then reads the font description line by line and checks that its
// cells fit the picture and follow a regular grid.
TEST(SystemFontData, APictureOf1024By512AndACellForEveryByte) {
  ORN::System::Image image;
  ASSERT_TRUE(ORN::System::DecodeImage(SystemFont::kImage, SystemFont::kImageSize, image));
  EXPECT_EQ(image.width, 1024);
  EXPECT_EQ(image.height, 512);
  EXPECT_EQ(image.format, ORN::System::ImageFormat::A8R8G8B8);

  // Must stop the test on zero, since the next line indexes with the size minus one.
  ASSERT_GT(SystemFont::kDescriptionSize, 0u);
  EXPECT_EQ(SystemFont::kDescription[SystemFont::kDescriptionSize - 1], '\0') << "counted with its terminator";
  const std::string_view text(SystemFont::kDescription, SystemFont::kDescriptionSize - 1);
  EXPECT_EQ(text.substr(0, 8), "[FONT]\r\n");
  EXPECT_EQ(text.find("Bitmap"), std::string_view::npos);

  std::set<int> codes, rows;
  int minWidth = 1000, maxWidth = 0, lines = 0;
  // Starts after the 8 characters of "[FONT]\r\n". Every line, the last included, must end in
  // "\r\n", or the search below finds nothing and the test stops.
  for (std::size_t pos = 8; pos < text.size();) {
    const std::size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string_view::npos);
    const lleFontLine line = lleReadFontLine(text.substr(pos, end - pos));
    pos = end + 2;
    ++lines;
    ASSERT_EQ(line.kind, lleFontLine::Char) << text.substr(pos, 40);
    codes.insert(line.code);
    rows.insert(line.y);
    EXPECT_EQ(line.height, 38);
    // Rows are 39 apart, one more than the cell height of 38, starting at 1: 1, 40, 79 and so on
    // to 235. The last row ends at 273, well inside the height of 512.
    EXPECT_EQ((line.y - 1) % 39, 0);
    EXPECT_LE(line.x + line.width, 1024);
    minWidth = std::min(minWidth, line.width);
    maxWidth = std::max(maxWidth, line.width);
  }
  EXPECT_EQ(lines, 256);
  // Together with the count of 256 lines this shows that no code is listed twice.
  EXPECT_EQ(codes.size(), 256u);
  EXPECT_EQ(rows, (std::set<int>{1, 40, 79, 118, 157, 196, 235}));
  EXPECT_GE(minWidth, 19);
  EXPECT_LE(maxWidth, 28);
}

class SystemFontDrawing : public ORN::Test::RealWindowTest {
 protected:
  // The box around every lit pixel of the last frame, and how many there are.
  struct SInk {
    // The box starts inside out, so the first lit pixel sets all four sides. With nothing lit,
    // count stays 0 and the sides mean nothing.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  };
  SInk Ink(int threshold = 96) const {
    SInk ink;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Judges by the green channel; pixels below the threshold, such as faint glyph edges, are
        // left out of the box.
        if (Channel(At(x, y), 8) < threshold) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ++ink.count;
      }
    }
    return ink;
  }
};

TEST_F(SystemFontDrawing, ALineOfTextLandsWhereTheFontMeasuresIt) {
  ORN::CResourceManager resources;
  const ORN::FontPtr font = resources.GetFont("systemfont");
  ASSERT_TRUE(font);
  ASSERT_NE(font->GetTexture(), nullptr);
  const std::string text = "Hello, World!";
  const float width = font->GetStringWidth(text);
  EXPECT_GT(width, 120.0f);
  EXPECT_LT(width, 260.0f);

  Frame([&] { font->Render(20.0f, 50.0f, 0, text); });
  const SInk ink = Ink();
  ASSERT_GT(ink.count, 200) << "the text is drawn";
  EXPECT_GE(ink.left, 20);
  // The extra pixel makes up for the fraction lost when the width is cut to an int. The next check
  // wants at least 85 percent of the width filled, so text drawn too narrow fails as well.
  EXPECT_LE(ink.right, 20 + static_cast<int>(width) + 1);
  EXPECT_GT(ink.right - ink.left, static_cast<int>(width * 0.85f));
  EXPECT_GE(ink.top, 50);
  EXPECT_LE(ink.bottom, 50 + 38);
  // White glyphs: the lit pixels are grey, never coloured.
  EXPECT_EQ(At(ink.left + 1, (ink.top + ink.bottom) / 2) & 0xFF, (At(ink.left + 1, (ink.top + ink.bottom) / 2) >> 8) & 0xFF);

  // Two glyphs side by side: "I" then "I" lie one advance apart.
  Frame([&] { font->Render(100.0f, 100.0f, 0, "I"); });
  const SInk one = Ink();
  Frame([&] { font->Render(100.0f, 100.0f, 0, "II"); });
  const SInk two = Ink();
  EXPECT_EQ(two.left, one.left);
  // An exact doubling needs the second glyph to light the same number of pixels as the first
  // without overlapping it.
  EXPECT_EQ(two.count, 2 * one.count);
  EXPECT_NEAR(two.right - one.right, font->GetStringWidth("I"), 1.0f);

  // Centred text is centred.
  Frame([&] { font->Render(160.0f, 100.0f, 4, "Centre"); });
  // Alignment 4 takes x as the middle of the text, so the box should centre on 160.
  const SInk centred = Ink();
  EXPECT_NEAR((centred.left + centred.right) / 2.0f, 160.0f, 4.0f);
}

TEST_F(SystemFontDrawing, TheFontsColourTintsItsGlyphs) {
  ORN::CResourceManager resources;
  const ORN::FontPtr font = resources.GetFont("systemfont");
  font->SetColor(0xFFFF0000);
  Frame([&] { font->Render(10.0f, 10.0f, 0, "MMMM"); });
  int red = 0;
  for (int y = 10; y < 48; ++y)
    for (int x = 10; x < 120; ++x)
      if (Channel(At(x, y), 16) > 200) {
        // Only strongly red pixels are tested for green, as white glyphs left untinted would be
        // high in both.
        ++red;
        ASSERT_LT(Channel(At(x, y), 8), 40);
      }
  // Without this a blank frame would pass, because the check inside the loop would never run.
  EXPECT_GT(red, 100);
}

}  // namespace
