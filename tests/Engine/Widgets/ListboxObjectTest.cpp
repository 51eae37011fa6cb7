// List boxes: picking by click and by the Up and Down keys, the lines that fit, the
// adaptive scale of the select animation, bad line heights and positions, and the items
// and the selection read back from the picture.

#include "Engine/Widgets/ListboxObject.h"
#include "tests/Engine/Widgets/WidgetKindsHarness.h"

namespace {

using ORN::CListboxObject;
using ORN::Test::Events;
using ORN::Test::JoinedEvents;

// The list is centred on (320, 200) and 140 high: lines of 35 from y = 130.
class ListBoxes : public ORN::Test::WidgetKindsHarness {
 protected:
  void SetUp() override {
    Run("list = CreateListBoxObject(); list:SetXY(320, 200); list:SetRectSize(200, 140)\n"
        "list:SetFontName(BLOCK_FONT); list:Show()\n"
        "for i, name in ipairs({'one', 'two', 'three'}) do list:AddItem(name, i) end\n"
        "function Picked(widget) Note('picked ' .. widget:GetSelectedName()) end\n"
        "list:SetAction('Picked')");
    Frame();
  }
  CListboxObject* List() const { return Find<CListboxObject>("ListBox"); }
  // A click in the middle of line k (k may lie outside the list).
  void ClickLine(int line) {
    MoveMouse(320, 130 + 35 * line + 17);
    Press();
    Frame();
    Release();
    Frame();
  }
  std::string Keys(SDL_Keycode key) {
    Events().clear();
    Tap(key);
    return JoinedEvents() + " / " + Eval("list:GetSelectedName()");
  }
};

TEST_F(ListBoxes, AClickPicksTheLineAndAlwaysSendsTheAction) {
  ClickLine(1);
  EXPECT_EQ(JoinedEvents(), "picked two");
  ClickLine(1);  // the selected line again
  ClickLine(3);  // below the last item, still in the list
  EXPECT_EQ(JoinedEvents(), "picked two | picked two | picked two");
  ClickLine(0);
  EXPECT_EQ(Eval("list:GetSelectedName()"), "one");

  // A fourth item would stand on the fourth line, which is not drawn in a list of four
  // lines' height: it cannot be picked either.
  Run("list:AddItem('four', 4)");
  EXPECT_EQ(List()->GetVisibleItemCount(), 3u);
  ClickLine(3);
  EXPECT_EQ(Eval("list:GetSelectedName()"), "one");
  EXPECT_EQ(failures, 0);
}

TEST_F(ListBoxes, UpAndDownMoveTheSelectionOneLine) {
  MoveMouse(10, 10);  // the keys work wherever the pointer is
  EXPECT_EQ(Keys(SDLK_UP), " / ");  // no selection: Up does nothing
  EXPECT_EQ(Keys(SDLK_DOWN), "picked one / one");
  EXPECT_EQ(Keys(SDLK_UP), " / one");
  EXPECT_EQ(Keys(SDLK_DOWN), "picked two / two");
  EXPECT_EQ(Keys(SDLK_DOWN), "picked three / three");
  EXPECT_EQ(Keys(SDLK_DOWN), " / three");
  EXPECT_EQ(Keys(SDLK_UP), "picked two / two");
  // Holding the key moves one line only.
  Events().clear();
  Key(SDLK_UP, true);
  Frame(3);
  Key(SDLK_UP, false);
  Frame();
  EXPECT_EQ(JoinedEvents(), "picked one");
  Run("list:RemoveAllItems()");
  EXPECT_EQ(Eval("list:GetSelectedName()"), "");
  EXPECT_EQ(Keys(SDLK_DOWN), " / ");
}

TEST_F(ListBoxes, PositionsItemsAndLineHeightsThatMakeNoLineAreRefused) {
  struct Case {
    const char* call;
    const char* selected;
  };
  const Case cases[] = {
      {"list:SetSelectedPos(2)", "three"},
      {"list:SetSelectedPos(5)", "three"},
      {"list:SetSelectedPos(-1)", "three"},
      {"list:SetSelectedPos(0/0)", "three"},
      {"list:SetSelectedPos(1.7)", "two"},
      {"list:AddItem('', 7); list:SetSelectedPos(3)", "two"},
  };
  for (const Case& c : cases) {
    Run(c.call);
    EXPECT_EQ(Eval("list:GetSelectedName()"), c.selected) << c.call;
  }
  EXPECT_EQ(List()->GetItems().size(), 3u);
  EXPECT_TRUE(Events().empty());  // setting the position sends nothing

  // Three lines in a list exactly three lines high show two items.
  Run("list:SetRectSize(200, 105)");
  EXPECT_EQ(List()->GetVisibleItemCount(), 2u);
  Run("list:SetRectSize(200, 140)");

  // A line height of zero or less is reported; the list then shows and picks nothing,
  // and a press still sends the action.
  for (const char* height : {"0", "-35"}) {
    SCOPED_TRACE(height);
    failures = 0;
    Run(std::string("list:SetLineHeight(") + height + ")");
    EXPECT_EQ(Eval("list:GetLineHeight()"), height);
    EXPECT_TRUE(Reported("Assertion failed: (lineHeight_ > 0) "));
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(List()->GetVisibleItemCount(), 0u);
    Events().clear();
    ClickLine(0);
    Draw();
    EXPECT_EQ(JoinedEvents(), "picked two");
  }
}

TEST_F(ListBoxes, TheSelectAnimationFollowsTheSelectedNamesWidth) {
  Run("list:RemoveAllItems()\n"
      "for i, length in ipairs({15, 2, 40}) do list:AddItem(string.rep('w', length), i) end\n"
      "list:SetSelectAnimation(CreateColourAnimation(10, 10, 0xFFFF0000))\n"
      "list:EnableAdaptiveSelectAnimationScale(50, 100, 200)");
  // Glyphs are 10 wide: the names measure 150, 20 (raised to 50) and 400 (lowered to 200).
  const float scales[] = {1.5f, 0.5f, 2.0f};
  for (int position = 0; position < 3; ++position) {
    Run("list:SetSelectedPos(" + std::to_string(position) + ")");
    EXPECT_FLOAT_EQ(List()->GetAdaptiveScale(), scales[position]);
  }
  // The widths may be given as texts; the list's font scale counts.
  Run("list:SetFontScale(2); list:EnableAdaptiveSelectAnimationScale('aaaaa', 'aaaaaaaaaa', string.rep('a', 50))");
  Run("list:SetSelectedPos(0)");
  EXPECT_FLOAT_EQ(List()->GetAdaptiveScale(), 1.5f);  // 300 of the normal 200
  EXPECT_EQ(failures, 0);

  // Widths out of order are reported and kept.
  Run("list:EnableAdaptiveSelectAnimationScale(0, 100, 200)");
  EXPECT_TRUE(Reported("Assertion failed: (minWidth > 0) "));
  Run("list:EnableAdaptiveSelectAnimationScale(300, 100, 50)");
  EXPECT_TRUE(Reported("Assertion failed: (minWidth <= normalizedWidth) "));
  EXPECT_TRUE(Reported("Assertion failed: (normalizedWidth <= maxWidth) "));
  EXPECT_EQ(failures, 3);

  // Nil takes the animation away; the list goes on without one.
  Run("list:SetSelectAnimation(nil)");
  EXPECT_EQ(List()->GetSelectAnimation(), nullptr);
  Draw();
}

TEST_F(ListBoxes, ItemsAndTheSelectionAreDrawnOnTheirLines) {
  // A list of four lines of 50 from y = 140; the items in double size, the selected one
  // in a font of its own that keeps its own size, with a red bar over it.
  ORN::Test::WriteFile(dir / "fonts/select.fnt", ORN::Test::ReadFile(blockFont));
  Run("list:RemoveAllItems(); list:SetXY(320, 240); list:SetRectSize(200, 200); list:SetLineHeight(50)\n"
      "list:SetFontScale(2); list:SetSelectFontName([[" + (dir / "fonts/select.fnt").string() + "]])\n"
      "for i, name in ipairs({'ab', 'cd', 'ef', 'gh'}) do list:AddItem(name, i) end\n"
      "list:SetSelectAnimation(CreateColourAnimation(60, 4, 0xFFFF0000)); list:SetSelectedPos(1)");
  Frame();
  Draw();
  const std::uint32_t white = 0xFFFFFF;
  EXPECT_TRUE(SpanNear(RowSpan(165, white), {300, 339}));   // line 0: 40 by 40 from y = 145
  EXPECT_TRUE(SpanNear(RowSpan(208, white), {310, 329}));   // line 1: the selected name, 20 by 20 from y = 205
  EXPECT_TRUE(SpanNear(RowSpan(215, 0xFF0000), {290, 349}));  // the bar centred on it
  EXPECT_TRUE(SpanNear(ColumnSpan(320, 0xFF0000), {213, 216}));
  EXPECT_TRUE(SpanNear(RowSpan(265, white), {300, 339}));   // line 2
  EXPECT_EQ(RowSpan(315, white).first, -1);                 // line 3 is not drawn

  // Selected on the line that is not drawn: neither the name nor the bar shows.
  Run("list:SetSelectedPos(3)");
  Draw();
  EXPECT_EQ(RowSpan(315, white).first, -1);
  EXPECT_EQ(ColumnSpan(320, 0xFF0000).first, -1);
  EXPECT_TRUE(SpanNear(RowSpan(215, white), {300, 339}));  // line 1 as an item again
  EXPECT_EQ(failures, 0);
}

}  // namespace
