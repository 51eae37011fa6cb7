#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Font/Font.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "tests/support/FakeLLE.h"
#include "tests/support/LogText.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;
using ORN::Test::FakeLLE;
using ORN::Test::ReadFile;
using ORN::Test::ScopedStandIn;

// Every glyph 10 pixels wide, the space too; "W" 100.
const char kDescription[] =
    "[FONT]\n"
    "Char=\"a\",0,0,10,20,0,0\n"
    "Char=\"b\",10,0,10,20,0,0\n"
    "Char=\"c\",20,0,10,20,0,0\n"
    "Char=20,30,0,10,20,0,0\n"
    "Char=\"W\",40,0,100,20,0,0\n";

class FontTest : public ::testing::Test {
 protected:
  FontTest() {
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
    ORN::SetFailureHook([this] { ++failures; });
    texture = lle.AddTexture(1, 256, 32, 256, 32);
  }
  ~FontTest() override {
    ORN::SetFailureHook(nullptr);
    ORN::CLog::Instance().Close();
  }
  std::unique_ptr<ORN::CFont> Make(const std::string& description = kDescription) {
    return std::make_unique<ORN::CFont>("test", description.data(), description.size(), texture);
  }
  // The log's lines after the machine report.
  std::string Log() const { return ORN::Test::LogAfterMachineReport(ReadFile(dir / "Log.log")); }

  FakeLLE lle;
  ScopedStandIn standIn{&lle};
  ORN::Test::TempDir dir;
  lleTexture texture = nullptr;
  int failures = 0;
};

TEST_F(FontTest, LinesHoldWholeWordsNarrowerThanTheWidth) {
  const auto font = Make();
  const struct {
    const char* text;
    float width;
    Lines lines;
  } cases[] = {
      {"", 100, {}},
      {"ab ab", 100, {"ab ab"}},                 // " ab ab" measures 60
      {"ab bc ca", 80, {"ab bc", "ca"}},         // a line must be narrower than the width
      {"ab bc ca", 81, {"ab bc ca"}},
      {"ab", 31, {"ab"}},                        // the first word is measured after a space

      {"ab    bc", 100, {"ab bc"}},              // runs of spaces become one
      {"  ab bc ca", 80, {"  ab bc", "ca"}},     // leading indentation stays
      {"abc abc abc", 50, {"abc", "abc", "abc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(font->SplitIntoLines(c.text, c.width), c.lines) << c.text << " in " << c.width;
  EXPECT_EQ(failures, 0);
}

TEST_F(FontTest, AWordWiderThanTheLineIsReportedAndPlacedAlone) {
  const auto font = Make();
  EXPECT_EQ(font->SplitIntoLines("ab W ab", 50), (Lines{"ab", "W", "ab"}));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(font->SplitIntoLines("ab", 30), (Lines{"ab"}));  // " ab" is 30 wide
  EXPECT_EQ(failures, 2);
  EXPECT_NE(Log().find("): Assertion failed: (!current.empty()) \n"), std::string::npos) << Log();
  // No width at all still ends, one word a line.
  EXPECT_EQ(font->SplitIntoLines("a b c", 0), (Lines{"a", "b", "c"}));
  EXPECT_EQ(failures, 5);
}

TEST_F(FontTest, ATrailingSpaceAfterAWordTooWideAddsNothing) {
  // One glyph and no space: " AAA" is 30 wide, so "AAA" does not fit; the empty piece after
  // the trailing space must not be taken for another word.
  const auto font = Make("[FONT]\nChar=\"A\",0,0,10,20,0,0\n");
  EXPECT_EQ(font->SplitIntoLines("AAA ", 30), (Lines{"AAA"}));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(font->SplitIntoLines("A AAA ", 30), (Lines{"A", "AAA"}));
  EXPECT_EQ(failures, 2);
  // The same space after a word that fits stays on its line.
  EXPECT_EQ(font->SplitIntoLines("AA ", 30), (Lines{"AA "}));
  EXPECT_EQ(failures, 2);
}

TEST_F(FontTest, ADescriptionFileIsReadByItsGenericPath) {
  lle.resources["fonts/menu.fnt"] = "[FONT]\nBitmap = menu.png\nChar=\"a\",0,0,12,30,0,0\n";
  lle.textureFiles["fonts/menu.png"] = texture;
  const ORN::CFont font(std::filesystem::path("fonts\\menu.fnt"));
  ASSERT_NE(font.GetGlyph('a'), nullptr);
  EXPECT_EQ(font.GetTexture(), texture);
  EXPECT_EQ(font.GetHeight(), 30.0f);
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
}

TEST_F(FontTest, BadDescriptionsGiveWhatCanBeRead) {
  // Lines with missing numbers and unknown lines are passed over.
  const auto font = Make("[FONT]\nChar=\"a\",0,0,10\nSize=12\nChar=\"b\",10,0,10,20,0,0\nChar=\"c\"\n");
  EXPECT_EQ(font->GetGlyph('a'), nullptr);
  EXPECT_NE(font->GetGlyph('b'), nullptr);
  EXPECT_EQ(font->GetGlyph('c'), nullptr);

  const ORN::CFont missing(std::filesystem::path("fonts/missing.fnt"));
  EXPECT_TRUE(missing.IsEmpty());
}

}  // namespace
