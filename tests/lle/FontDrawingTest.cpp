// Bitmap-font text drawn for real from a font description and its image on disk: where
// each glyph lands on a row of the picture, for every alignment and in a box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lle/lleFont.h"
#include "tests/lle/DrawingWindow.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::kBlack;
using ORN::Test::kBlue;
using ORN::Test::kGreen;
using ORN::Test::kRed;
using ORN::Test::kWhite;
using ORN::Test::SameColour;

// Glyphs 12 pixels high, each a solid block of one colour, two pixels apart on the image:
//   "A" red, 8 wide, 0 before and 2 after: advance 10
//   "B" green, 4 wide, 1 before and 1 after: advance 6
//   "C" blue, 6 wide, 0 before and 2 after: advance 8
//   " " transparent, 5 wide: advance 5
//   "?" white, 6 wide, 0 before and 1 after: advance 7 (drawn for characters without a glyph)
// The lines use the accepted forms: quoted, hexadecimal with and without spaces, Windows
// line ends, and a line the reader ignores.
const char kDescription[] =
    "[FONT]\r\n"
    "Bitmap = glyphs.png\r\n"
    "; a comment\r\n"
    "Char=\"A\",1,1,8,12,0,2\r\n"
    "Char= 42, 11, 1, 4, 12, 1, 1\r\n"
    "Char=43,17,1,6,12,0,2\r\n"
    "Char=20,25,1,5,12,0,0\r\n"
    "Char=\"?\",32,1,6,12,0,1\r\n";

std::string GlyphImage() {
  std::vector<std::uint32_t> pixels(48 * 16, 0x00000000);
  const auto block = [&](int x, int width, std::uint32_t colour) {
    for (int y = 1; y < 13; ++y)
      for (int i = x; i < x + width; ++i) pixels[static_cast<std::size_t>(y * 48 + i)] = colour;
  };
  block(1, 8, kRed);
  block(11, 4, kGreen);
  block(17, 6, kBlue);
  block(32, 6, kWhite);
  return ORN::Test::EncodePng(48, 16, pixels);
}

class FontDrawing : public ORN::Test::DrawingWindow {
 protected:
  void SetUp() override {
    DrawingWindow::SetUp();
    Start();
    lle->System_SetStateBool(lleBoolState::TextureFilter, false);
    ORN::Test::WriteFile(dir / "fonts" / "glyphs.png", GlyphImage());
    ORN::Test::WriteFile(dir / "fonts" / "small.fnt", kDescription);
  }
  std::string FontName() const { return (dir / "fonts" / "small.fnt").string(); }

  // The coloured runs of one row: each as its colour's letter and the pixels it covers,
  // first included, last excluded ("R20-28 G31-35").
  std::string Runs(int y) const {
    std::string runs;
    char current = '.';
    int start = 0;
    for (int x = 0; x <= shotWidth; ++x) {
      char c = '.';
      if (x < shotWidth) {
        const std::uint32_t p = At(x, y);
        c = SameColour(p, kBlack, 8) ? '.' : SameColour(p, kRed, 8) ? 'R' : SameColour(p, kGreen, 8) ? 'G'
            : SameColour(p, kBlue, 8) ? 'B' : SameColour(p, kWhite, 8) ? 'W' : 'x';
      }
      if (c == current) continue;
      if (current != '.') {
        runs += (runs.empty() ? "" : " ") + std::string(1, current) + std::to_string(start) + "-" + std::to_string(x);
      }
      current = c;
      start = x;
    }
    return runs;
  }
};

TEST_F(FontDrawing, LinesAreAlignedLeftRightAndCentredLineByLine) {
  lleFont font(FontName());
  ASSERT_FALSE(font.IsEmpty());
  ASSERT_EQ(font.GetHeight(), 12.0f);

  struct Case {
    const char* text;
    int align;
    float x, scale;
    std::vector<std::string> rows;  // the runs through the middle of each line
  };
  const Case cases[] = {
      {"AB C", lleAlign::Left, 20, 1, {"R20-28 G31-35 B41-47"}},
      {"AB C", lleAlign::Right, 300, 1, {"R271-279 G282-286 B292-298"}},  // 29 wide, ends at 300
      {"AB C", lleAlign::Center, 160, 1, {"R146-154 G157-161 B167-173"}},
      {"AB\nC", lleAlign::Right, 300, 1, {"R284-292 G295-299", "B292-298"}},  // each line measured alone
      {"AB\nC", lleAlign::Center, 160, 1, {"R152-160 G163-167", "B156-162"}},
      {"A\x01" "B", lleAlign::Left, 20, 1, {"R20-28 W30-36 G38-42"}},  // no glyph: "?"
      {"AB", lleAlign::Left, 20, 2, {"R20-36 G42-50"}},
      {"AB", lleAlign::Right, 300, 2, {"R268-284 G290-298"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    font.SetScale(c.scale);
    Frame([&] { font.Render(c.x, 30, c.align, c.text); });
    const int lineHeight = static_cast<int>(12 * c.scale);
    for (std::size_t line = 0; line < c.rows.size(); ++line) {
      EXPECT_EQ(Runs(30 + static_cast<int>(line) * lineHeight + lineHeight / 2), c.rows[line]) << "line " << line;
    }
    EXPECT_EQ(Runs(30 - 1), "");
    EXPECT_EQ(Runs(30 + static_cast<int>(c.rows.size()) * lineHeight), "");
  }

  // The font's colour tints every glyph.
  font.SetScale(1);
  font.SetColor(0xFF808080);
  Frame([&] { font.Render(20, 30, lleAlign::Left, "AB"); });
  EXPECT_TRUE(SameColour(At(24, 36), 0xFF800000));
  EXPECT_TRUE(SameColour(At(33, 36), 0xFF008000));
}

TEST_F(FontDrawing, TextInABoxWrapsAtSpacesAndTakesItsAlignment) {
  lleFont font(FontName());
  // "AB C CA BB" in a box 40 wide from (10, 100), 100 high: "AB C" is 29 wide, adding
  // " CA" would make 52, so the second line is "CA BB", 35 wide.
  struct Case {
    const char* name;
    int align;
    int top;  // of the first line
    std::string first, second;
  };
  const Case cases[] = {
      {"left, top", lleAlign::Left | lleAlign::Top, 100, "R10-18 G21-25 B31-37", "B10-16 R18-26 G34-38 G40-44"},
      {"right, bottom", lleAlign::Right | lleAlign::Bottom, 176, "R21-29 G32-36 B42-48",
       "B15-21 R23-31 G39-43 G45-49"},
      {"centred, middle", lleAlign::Center | lleAlign::Middle, 138, "R16-24 G27-31 B37-43",
       "B13-19 R21-29 G37-41 G43-47"},
      // The wrapped line is stretched to the box: its 11 free pixels go half to the one
      // space, half to the three other characters; the last line is not stretched.
      {"justified", lleAlign::Justify | lleAlign::Top, 100, "R10-18 G23-27 B40-46", "B10-16 R18-26 G34-38 G40-44"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame([&] { font.RenderInBox(10, 100, 40, 100, c.align, "AB C CA BB"); });
    EXPECT_EQ(Runs(c.top + 6), c.first);
    EXPECT_EQ(Runs(c.top + 18), c.second);
    EXPECT_EQ(Runs(c.top - 1), "");
    EXPECT_EQ(Runs(c.top + 24), "");
  }
}

}  // namespace
