// Long texts cut into pages of a box, against the test font: every character advances 10
// pixels and every line is 10 high, so a line fits a box of width w when it has fewer
// than w / 10 - 1 characters (the fit is measured with a space in front, strictly
// narrower than the box).

#include "tests/Engine/Widgets/WidgetHarness.h"

namespace {

class TextPagination : public ORN::Test::WidgetHarness {
 protected:
  void SetUp() override {
    Run("t = CreateTextObject(FONT, '')\n"
        "function Pages(text, width, height, indent)\n"
        "  local pages = t:ExplodeText(text, width, height, indent)\n"
        "  local joined = {}\n"
        "  for i = 0, pages:size() - 1 do joined[#joined + 1] = '[' .. pages:get(i) .. ']' end\n"
        "  return table.concat(joined, ' ')\n"
        "end");
  }
  std::string Pages(const std::string& text, int width, int height, bool indent = false) {
    return Eval("Pages('" + text + "', " + std::to_string(width) + ", " + std::to_string(height) + ", " +
                (indent ? "true" : "false") + ")");
  }
};

TEST_F(TextPagination, PagesBreakBetweenSentencesWhereTheyCan) {
  const struct {
    const char* text;
    int width;
    int height;
    bool indent;
    const char* pages;
  } cases[] = {
      // A text that fits is one page, its runs of spaces made single.
      {"One  two.   Three.", 300, 100, false, "[One two. Three.]"},
      // A title stays with its name: its full stop ends no sentence.
      {"Mr. Smith came. He sat.", 160, 10, false, "[Mr.^Smith came.] [He sat.]"},
      // Two lines fit exactly when the line height and one step make the box height.
      {"AAAA BBBB CCCC DDDD", 100, 20, false, "[AAAA BBBB CCCC DDDD]"},
      {"AAAA BBBB CCCC DDDD", 100, 19, false, "[AAAA BBBB] [CCCC DDDD]"},
      // A sentence that starts a new page loses the space before it.
      {"Wait... Go now.", 100, 10, false, "[Wait...] [Go now.]"},
      // Indented: the text and every page that starts a sentence; a sentence's own second
      // page is not.
      {"One two. Three four five six.", 120, 20, true, "[    One two.] [    Three four five] [six.]"},
      // A sentence longer than two pages gives whole pages; the next sentence starts
      // after its last line.
      {"A1 A2 A3 A4 A5 A6. B1.", 70, 10, false, "[A1 A2] [A3 A4] [A5 A6.] [B1.]"},
      {"", 100, 100, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pages(c.text, c.width, c.height, c.indent), c.pages) << c.text << " in " << c.width << " x " << c.height;
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(TextPagination, PagesFollowTheObjectsScaleAndLineSpacing) {
  Run("t:SetScale(2)");
  EXPECT_EQ(Pages("AAAA BBBB CCCC DDDD", 200, 40), "[AAAA BBBB CCCC DDDD]");
  EXPECT_EQ(Pages("AAAA BBBB CCCC DDDD", 200, 39), "[AAAA BBBB] [CCCC DDDD]");
  Run("t:SetScale(1); t:SetSpacing(2)");
  EXPECT_EQ(Pages("AAAA BBBB CCCC DDDD", 100, 29), "[AAAA BBBB] [CCCC DDDD]");
  EXPECT_EQ(Pages("AAAA BBBB CCCC DDDD", 100, 30), "[AAAA BBBB CCCC DDDD]");
  EXPECT_EQ(Eval("t:GetText()"), "");  // the object's own text is not touched
}

TEST_F(TextPagination, AWordThatCannotFitALineIsCutOverLinesOfItsOwn) {
  // A word as wide as the box (with its space in front) does not fit.
  EXPECT_EQ(Pages("ABCDEFGHI", 101, 10), "[ABCDEFGHI]");
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Pages("ABCDEFGHI", 100, 10), "[ABCDEFGH] [I]");
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(Reported("Assertion failed: (!current.empty()) "));
  // The layout ends, whatever the box.
  EXPECT_EQ(Pages("Go AAAAAAAAAAAAAAAAAAAA now.", 100, 100), "[Go AAAAAAAA AAAAAAAA AAAA now.]");
  EXPECT_EQ(Pages("Tiny.", 5, 5), "[T] [i] [n] [y] [.]");
  EXPECT_EQ(Pages("Tiny.", -5, 0), "[T] [i] [n] [y] [.]");
}

}  // namespace
