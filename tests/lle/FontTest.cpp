#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lle/lleFont.h"
#include "lle/lleFontDescription.h"
#include "lle/lleSprite.h"
#include "tests/support/FakeLLE.h"

namespace {

using ORN::Test::FakeLLE;
using ORN::Test::ScopedStandIn;

struct Glyph {
  unsigned char code;
  int width, height, before, after;
};

// A description with one "Char" line per glyph; glyph i lies at x = 32 * i on the image.
std::string Describe(const std::vector<Glyph>& glyphs, const std::string& head = "[FONT]\n") {
  std::string text = head;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    char line[96];
    std::snprintf(line, sizeof line, "Char=%X,%d,0,%d,%d,%d,%d\n", g.code, static_cast<int>(32 * i), g.width, g.height,
                  g.before, g.after);
    text += line;
  }
  return text;
}

// Every glyph 10 wide and 20 high, the space 5, with no space around them.
const std::vector<Glyph> kPlain = {{'a', 10, 20, 0, 0}, {'b', 10, 20, 0, 0}, {' ', 5, 20, 0, 0},
                                   {'?', 8, 20, 0, 0},  {'^', 7, 20, 0, 0},  {'\\', 4, 20, 0, 0},
                                   {'W', 30, 20, 0, 0}, {0xE9, 9, 20, 0, 0}};
// "a" with one pixel before and two after; "b" 12 wide.
const std::vector<Glyph> kSpaced = {{'a', 10, 20, 1, 2}, {'b', 12, 20, 0, 0}, {' ', 5, 20, 0, 0},
                                    {'?', 8, 20, 0, 0},  {'^', 7, 20, 0, 0},  {'\\', 4, 20, 0, 0}};

class Font : public ::testing::Test {
 protected:
  Font() { texture = lle.AddTexture(5, 512, 64, 512, 64); }

  // A font from a description in memory, on the test texture.
  std::unique_ptr<lleFont> Make(const std::vector<Glyph>& glyphs) {
    const std::string text = Describe(glyphs);
    glyphs_ = glyphs;
    return std::make_unique<lleFont>("fonts/test.fnt", text.data(), text.size(), texture);
  }

  // The characters drawn since quad `from`, told apart by their place on the image.
  std::string Drawn(std::size_t from = 0) const {
    std::string codes;
    for (std::size_t i = from; i < lle.quads.size(); ++i) {
      const int index = static_cast<int>(std::lround(lle.quads[i].v[0].tx * 512.0f)) / 32;
      codes += static_cast<char>(glyphs_.at(static_cast<std::size_t>(index)).code);
    }
    return codes;
  }

  float Left(std::size_t quad) const { return lle.quads.at(quad).v[0].x; }
  float Right(std::size_t quad) const { return lle.quads.at(quad).v[1].x; }
  float Top(std::size_t quad) const { return lle.quads.at(quad).v[0].y; }

  FakeLLE lle;
  ScopedStandIn standIn{&lle};
  lleTexture texture = nullptr;
  std::vector<Glyph> glyphs_;
};

TEST(FontLine, CharLinesInTheirAcceptedForms) {
  struct Case {
    const char* line;
    unsigned char code;
    int numbers[6];
  };
  const Case cases[] = {
      {"Char=41,1,2,3,4,5,6", 'A', {1, 2, 3, 4, 5, 6}},
      {"Char= 41 , 1 , 2 , 3 , 4 , -5 , 6", 'A', {1, 2, 3, 4, -5, 6}},
      {"Char=\"A\",1,2,3,4,5,6", 'A', {1, 2, 3, 4, 5, 6}},
      {"Char = \"\"\" ,1,2,3,4,5,6 trailing words", '"', {1, 2, 3, 4, 5, 6}},
      {"Char= 0,1,1,19,38,-1,9", 0, {1, 1, 19, 38, -1, 9}},
      {"Char=e9,0,0,1,1,0,0", 0xE9, {0, 0, 1, 1, 0, 0}},
      {"Char=00Ff,0,0,1,1,+2,0", 0xFF, {0, 0, 1, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    const lleFontLine read = lleReadFontLine(c.line);
    ASSERT_EQ(read.kind, lleFontLine::Char) << c.line;
    EXPECT_EQ(read.code, c.code) << c.line;
    const int got[6] = {read.x, read.y, read.width, read.height, read.spaceBefore, read.spaceAfter};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.numbers[i]) << c.line << ", number " << i;
  }

  const char* ignored[] = {
      "Char=1FF,1,2,3,4,5,6",                // code above 255
      "Char 41,1,2,3,4,5,6",                 // no "="
      "Char=41,1,2,3,4,5",                   // five numbers
      "Char=41,1,2,x,4,5,6",                 // not a number
      "Char=41 1,2,3,4,5,6",                 // no comma
      "Char=,1,2,3,4,5,6",                   // no character
      "Char=\"A,1,2,3,4,5,6",                // unclosed quote
      "Char=\"",                             // nothing after the quote
      "Char=41,99999999999,2,3,4,5,6",       // beyond an int
      "Char=",                               //
      "Bitmap =",                            // no name
      "Bitmapped = a.png",                   //
      "bitmap = a.png",                      // the keywords are case-sensitive
      "Size=12",                             // unknown
      "",                                    //
  };
  for (const char* line : ignored) EXPECT_EQ(lleReadFontLine(line).kind, lleFontLine::Ignored) << line;

  const lleFontLine bitmap = lleReadFontLine("Bitmap=font.png and more");
  EXPECT_EQ(bitmap.kind, lleFontLine::Bitmap);
  EXPECT_EQ(bitmap.bitmap, "font.png");
  EXPECT_EQ(lleReadFontLine("Bitmap \t=  sub/font.png").bitmap, "sub/font.png");
}

TEST_F(Font, TheFirstLineMustBeExactlyTheHeader) {
  const std::string body = Describe({{'a', 10, 20, 0, 0}}, "");
  struct Case {
    std::string head;
    bool glyphs;
  };
  const Case cases[] = {{"[FONT]\n", true},   {"[FONT]\r\n\r\n\n", true}, {"[FONT] \n", false},
                        {"\n[FONT]\n", false}, {"[font]\n", false},       {"", false}};
  for (const Case& c : cases) {
    const std::string text = c.head + body;
    lleFont font("f.fnt", text.data(), text.size(), nullptr);
    EXPECT_EQ(!font.IsEmpty(), c.glyphs) << '"' << c.head << '"';
  }

  // A font without glyphs measures 0 and draws nothing.
  lleFont missing("missing.fnt");
  EXPECT_TRUE(missing.IsEmpty());
  EXPECT_EQ(missing.GetStringWidth("abc"), 0.0f);
  missing.Render(0, 0, lleAlign::Left, "abc");
  missing.RenderInBox(0, 0, 100, 100, lleAlign::Justify, "abc def");
  EXPECT_TRUE(lle.quads.empty());
}

TEST_F(Font, TheImageLiesBesideTheDescription) {
  struct Case {
    const char* name;
    const char* image;
  };
  const Case cases[] = {{"fonts/main.fnt", "fonts/main.png"},
                        {"fonts\\sub\\main.fnt", "fonts\\sub\\main.png"},
                        {"main.fnt", "main.png"}};
  for (const Case& c : cases) {
    lle.loadedTextures.clear();
    lle.freedTextures.clear();
    lle.resources[c.name] = Describe(kPlain, "[FONT]\nBitmap = main.png\nBitmap = other.png\n");
    lle.textureFiles[c.image] = texture;
    {
      lleFont font(c.name);
      EXPECT_EQ(font.GetTexture(), texture) << c.name;
      EXPECT_FALSE(font.IsEmpty()) << c.name;
    }
    // The second "Bitmap" line is ignored once there is a texture.
    EXPECT_EQ(lle.loadedTextures, std::vector<std::string>{c.image});
    EXPECT_EQ(lle.freedTextures, std::vector<lleTexture>{texture});
  }
}

TEST_F(Font, AGivenTextureWinsAndIsOwnedByTheFont) {
  const std::string text = Describe(kPlain, "[FONT]\nBitmap = main.png\n");
  {
    lleFont font("fonts/main.fnt", text.data(), text.size(), texture);
    font.Render(0, 0, lleAlign::Left, "a");
    EXPECT_EQ(lle.quads.back().tex, texture);
  }
  EXPECT_TRUE(lle.loadedTextures.empty());
  EXPECT_EQ(lle.freedTextures, std::vector<lleTexture>{texture});
}

TEST_F(Font, AnImageThatFailsToLoadEndsTheDescription) {
  const std::string text = Describe({{'a', 10, 20, 0, 0}}) + "Bitmap = gone.png\n" + Describe({{'b', 10, 20, 0, 0}}, "");
  lleFont font("f.fnt", text.data(), text.size(), nullptr);
  EXPECT_NE(font.GetGlyph('a'), nullptr);
  EXPECT_EQ(font.GetGlyph('b'), nullptr);
  EXPECT_EQ(font.GetTexture(), nullptr);
}

TEST_F(Font, GlyphsByByteTheLaterLineWinsAndTheTallestSetsTheHeight) {
  const std::string text = "[FONT]\nChar= 0,1,1,19,38,-1,9\nChar=41,0,0,10,20,0,0\nChar=\"A\",32,0,12,25,1,1\n"
                           "Char=E9,64,0,9,10,0,0\nWhatever=1\n";
  lleFont font("f.fnt", text.data(), text.size(), texture);
  ASSERT_NE(font.GetGlyph(0), nullptr);
  float x = 0, y = 0, w = 0, h = 0;
  font.GetGlyph(0)->GetTextureRect(&x, &y, &w, &h);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(w, 19.0f);
  EXPECT_EQ(h, 38.0f);
  EXPECT_EQ(font.GetSpaceBefore(0), -1.0f);
  EXPECT_EQ(font.GetSpaceAfter(0), 9.0f);
  EXPECT_EQ(font.GetGlyph('A')->GetWidth(), 12.0f);
  EXPECT_EQ(font.GetHeight(), 38.0f);

  // A byte above 127 is its own glyph, never a negative index.
  font.Render(0, 0, lleAlign::Left, "\xE9");
  ASSERT_EQ(lle.quads.size(), 1u);
  EXPECT_FLOAT_EQ(lle.quads[0].v[0].tx * 512.0f, 64.0f);
}

TEST_F(Font, MeasuringMapsMissingGlyphsCaretsAndEscapedCarets) {
  auto font = Make(kSpaced);
  struct Case {
    const char* text;
    float width;
  };
  // a: 1 + 10 + 2; b: 12; space: 5; ?: 8; ^: 7.
  const Case cases[] = {
      {"ab", 25},   {"azb", 33},      {"a^b", 30},       {"a b", 30},  {"a\\^b", 32},
      {"", 0},      {"a\nbbb", 13},   {"\xE9", 8},      {"\\", 4},    {"\\a", 17},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(font->GetStringWidth(c.text, false), c.width) << c.text;

  EXPECT_FLOAT_EQ(font->GetStringWidth("a\nbbb\nb", true), 36);
  // Line ends after a newline are skipped: "\r\r" is not measured as two "?".
  EXPECT_FLOAT_EQ(font->GetStringWidth("a\n\r\rb", true), 13);
  EXPECT_FLOAT_EQ(font->GetStringWidth("\n\n", true), 0);

  font->SetTracking(1);
  font->SetScale(2);
  font->SetProportion(0.5f);
  EXPECT_FLOAT_EQ(font->GetStringWidth("ab"), 27);
  font->SetScale(3);
  EXPECT_FLOAT_EQ(font->GetStringWidth("ab"), 40.5f);

  // Without a "?" glyph an unknown character adds nothing.
  auto bare = Make({{'a', 10, 20, 0, 0}});
  EXPECT_FLOAT_EQ(bare->GetStringWidth("aza"), 20);
}

TEST_F(Font, HeightCountsTheLinesWithTheirSpacing) {
  auto font = Make(kPlain);
  font->SetScale(2);
  EXPECT_FLOAT_EQ(font->GetStringHeight("a"), 40);
  font->SetLineSpacing(1.5f);
  EXPECT_FLOAT_EQ(font->GetStringHeight("a\nb\nc"), 40 + 40 * 1.5f * 2);
  font->SetLineSpacing(-0.5f);
  EXPECT_FLOAT_EQ(font->GetStringHeight("a\nb\nc"), 80);
}

TEST_F(Font, RenderPlacesGlyphsWithTheirSpaces) {
  auto font = Make(kSpaced);
  font->Render(100, 50, lleAlign::Left, "ab");
  ASSERT_EQ(Drawn(), "ab");
  EXPECT_FLOAT_EQ(Left(0), 101);
  EXPECT_FLOAT_EQ(Right(0), 111);
  EXPECT_FLOAT_EQ(Left(1), 113);
  EXPECT_FLOAT_EQ(Top(1), 50);

  lle.quads.clear();
  font->Render(0, 0, lleAlign::Left, "a^b a\\^b z\\");
  EXPECT_EQ(Drawn(), "a b a^b ?\\");
}

TEST_F(Font, AlignmentIsPerLine) {
  auto font = Make(kSpaced);
  font->Render(100, 50, lleAlign::Right, "ab\nb");
  ASSERT_EQ(Drawn(), "abb");
  EXPECT_FLOAT_EQ(Left(0), 76);
  EXPECT_FLOAT_EQ(Right(1), 100);
  EXPECT_FLOAT_EQ(Right(2), 100);
  EXPECT_FLOAT_EQ(Top(2), 70);

  lle.quads.clear();
  font->Render(100, 0, lleAlign::Center, "ab\nb");
  EXPECT_FLOAT_EQ(Left(0), 100 - 12 + 1);  // half of 25, truncated
  EXPECT_FLOAT_EQ(Left(2), 94);

  // Values other than left, right, centre and justified draw as left.
  lle.quads.clear();
  font->Render(100, 0, 6, "b");
  EXPECT_FLOAT_EQ(Left(0), 100);
}

TEST_F(Font, LineAdvanceIsTruncatedToWholePixels) {
  auto font = Make({{'a', 10, 19, 0, 0}});
  font->SetLineSpacing(1.5f);
  font->Render(0, 10, lleAlign::Left, "a\na\n\na");
  ASSERT_EQ(lle.quads.size(), 3u);
  EXPECT_FLOAT_EQ(Top(1), 38);
  EXPECT_FLOAT_EQ(Top(2), 94);
}

TEST_F(Font, ScaleProportionRotationAndGlyphSettingsReachEveryQuad) {
  auto font = Make(kSpaced);
  font->SetScale(2);
  font->SetProportion(0.5f);
  font->SetColor(0x80FF0000u);
  font->SetDepth(0.1f);
  font->SetBlendMode(3);
  font->Render(0, 0, lleAlign::Left, "ab");
  ASSERT_EQ(lle.quads.size(), 2u);
  EXPECT_FLOAT_EQ(Right(0) - Left(0), 10);                   // 10 * 2 * 0.5
  EXPECT_FLOAT_EQ(lle.quads[0].v[3].y - lle.quads[0].v[0].y, 40);  // 20 * 2
  for (const lleQuad& quad : lle.quads) {
    EXPECT_EQ(quad.blend, 3);
    for (const lleVertex& v : quad.v) {
      EXPECT_EQ(v.col, 0x80FF0000u);
      EXPECT_EQ(v.z, 0.1f);
    }
  }

  lle.quads.clear();
  font->SetScale(1);
  font->SetProportion(1);
  font->SetRotation(1.5707964f);
  font->Render(0, 0, lleAlign::Left, "a");
  EXPECT_NEAR(lle.quads[0].v[1].x, 1, 1e-4f);  // the glyph turns about its own top-left
  EXPECT_NEAR(lle.quads[0].v[1].y, 10, 1e-4f);
}

TEST_F(Font, JustifiedRenderTakesOnePairPerLine) {
  auto font = Make(kPlain);
  const std::vector<lleLineSpacing> spacing = {{3, 1}};
  font->Render(0, 0, lleAlign::Justify, "a^b\nab", &spacing);
  ASSERT_EQ(Drawn(), "a bab");
  EXPECT_FLOAT_EQ(Left(1), 11);  // "^" takes the letter extra
  EXPECT_FLOAT_EQ(Left(2), 17);
  EXPECT_FLOAT_EQ(Left(3), 0);   // no pair for the second line
  EXPECT_FLOAT_EQ(Left(4), 10);

  lle.quads.clear();
  font->RenderString(0, 0, lleAlign::Justify, "a b");
  EXPECT_FLOAT_EQ(Left(2), 15);
}

class Box : public Font {
 protected:
  // Line number (0 based) of each quad, from its top.
  std::vector<int> Lines() const {
    std::vector<int> lines;
    for (const lleQuad& quad : lle.quads) lines.push_back(static_cast<int>(std::lround((quad.v[0].y - top) / 20)));
    return lines;
  }
  float top = 100;
};

TEST_F(Box, WordsWrapAtTheBoxWidth) {
  auto font = Make(kPlain);
  font->RenderInBox(10, top, 50, 100, lleAlign::Left, "aa bb aa");
  ASSERT_EQ(Drawn(), "aa bbaa");  // the space became the line break
  EXPECT_EQ(Lines(), (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(Left(5), 10);

  // A newline of the text breaks too; "^" is a space that never breaks.
  lle.quads.clear();
  font->RenderInBox(10, top, 50, 100, lleAlign::Left, "a\naa^bb^aa");
  EXPECT_EQ(Drawn(), "aaa bb aa");
  EXPECT_EQ(Lines(), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(Box, TheBlockIsAlignedInTheBox) {
  auto font = Make(kPlain);
  struct Case {
    int align;
    float firstLeft, firstTop;
  };
  // Two lines: "aa bb" (45 wide) and "aa"; the block is 40 high in a box 100 high.
  const Case cases[] = {
      {lleAlign::Left, 10, 100},
      {lleAlign::Right | lleAlign::Bottom, 15, 160},
      {lleAlign::Center | lleAlign::Middle, 13, 130},
      {lleAlign::Left | 0x10, 10, 100},  // other vertical values keep the top
  };
  for (const Case& c : cases) {
    lle.quads.clear();
    font->RenderInBox(10, 100, 50, 100, c.align, "aa bb aa");
    EXPECT_FLOAT_EQ(Left(0), c.firstLeft) << "align " << c.align;
    EXPECT_FLOAT_EQ(Top(0), c.firstTop) << "align " << c.align;
  }
}

TEST_F(Box, JustifiedLinesFillTheBoxButTheLastAndNewlineEndedOnesDoNot) {
  auto font = Make(kPlain);
  font->RenderInBox(10, top, 50, 100, lleAlign::Justify, "a b\naa bb aa");
  ASSERT_EQ(Drawn(), "a baa bbaa");
  // "a b" ended by the newline: natural widths.
  EXPECT_FLOAT_EQ(Left(2), 25);
  // "aa bb" wrapped: 5 pixels free, 1 space and 4 letters share them half and half.
  EXPECT_FLOAT_EQ(Left(4), 20.625f);
  EXPECT_FLOAT_EQ(Left(6), 38.75f);
  EXPECT_FLOAT_EQ(Right(7) + 0.625f, 60);
  // The last line keeps its widths.
  EXPECT_FLOAT_EQ(Left(8), 10);
  EXPECT_FLOAT_EQ(Left(9), 20);

  // A wrapped line of one word shares the free pixels among its letters only.
  lle.quads.clear();
  font->RenderInBox(0, top, 25, 100, lleAlign::Justify, "aa bb");
  EXPECT_FLOAT_EQ(Left(1), 12.5f);
}

TEST_F(Box, AWordWiderThanTheBoxStandsAlone) {
  auto font = Make(kPlain);
  font->RenderInBox(0, top, 50, 200, lleAlign::Justify, "WW a WWWWW a");
  EXPECT_EQ(Drawn(), "WWaWWWWWa");
  EXPECT_EQ(Lines(), (std::vector<int>{0, 0, 1, 2, 2, 2, 2, 2, 3}));
  // The wide word keeps its natural width rather than being squeezed.
  EXPECT_FLOAT_EQ(Left(4), 30);

  // A space before a wide word at the start becomes the break: an empty first line, not a
  // division by zero.
  lle.quads.clear();
  font->RenderInBox(0, top, 50, 200, lleAlign::Justify, " WWWWW");
  EXPECT_EQ(Lines(), (std::vector<int>{1, 1, 1, 1, 1}));
  for (const lleQuad& quad : lle.quads) EXPECT_TRUE(std::isfinite(quad.v[0].x));
}

TEST_F(Box, AnyTextLength) {
  auto font = Make(kPlain);
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "ab ";
  font->RenderInBox(0, 0, 100, 1000, lleAlign::Justify, text);
  // Four words of 20 and three spaces fill 95 of 100: 4 per line, 5000 lines; 4999 spaces
  // became line breaks.
  EXPECT_EQ(lle.quads.size(), 60000u - 4999u);
  EXPECT_FLOAT_EQ(lle.quads.back().v[0].y, 4999 * 20);

  // Nothing measurable at all: one endless line, still laid out in one pass.
  lle.quads.clear();
  auto empty = Make({{'x', 10, 20, 0, 0}});
  empty->RenderInBox(0, 0, 100, 100, lleAlign::Justify, std::string(200000, ' ') + "x");
  EXPECT_EQ(lle.quads.size(), 1u);
}

}  // namespace
