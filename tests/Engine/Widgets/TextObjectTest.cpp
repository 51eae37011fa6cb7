// Text objects: measuring against a font of known glyph widths, the text rule, colours,
// and texts drawn for real: alignment, border box, auto-scaling, rotation, the background
// and the hover colour, read back from the window.

#include "Engine/Animation/Animation.h"
#include "Engine/Widgets/TextObject.h"
#include "Font/Font.h"
#include "Scripting/ScriptHandle.h"
#include "tests/Engine/Widgets/WidgetHarness.h"

namespace {

using ORN::CTextObject;
using ORN::Test::SameColour;

class TextObjects : public ORN::Test::WidgetHarness {
 protected:
  // A visible text object of the test font at (x, y) with the alignment.
  void MakeText(const std::string& name, const std::string& text, int x, int y, int alignment) {
    Run(name + " = CreateTextObject(FONT, '" + text + "'); " + name + ":SetXY(" + std::to_string(x) + ", " +
        std::to_string(y) + "); " + name + ":SetTextAlignment(" + std::to_string(alignment) + "); " + name +
        ":SetVisible(true)");
  }
  // The text object that the script global holds.
  CTextObject* Text(const std::string& name) {
    return luabind::object_cast<CTextObject*>(luabind::globals(scripts.GetLuaState())[name]);
  }
};

TEST_F(TextObjects, MeasuresWithTheFontTheObjectScaleAndItsOwnSpacing) {
  Run("t = CreateTextObject(FONT, 'Hello')");
  const struct {
    const char* expression;
    const char* value;
  } cases[] = {
      {"t:GetWidth()", "50"},
      {"t:GetWidth('ab\\nabcd')", "40"},  // the widest line
      {"t:GetHeight()", "10"},
      {"t:GetOneLineHeight()", "10"},
      {"t:GetSpacing()", "1"},
      {"t:GetName()", "TextObject"},
      {"t:IsHitTestIgnored()", "true"},
      {"t:IsTextAlignedTo(4)", "true"},  // top and centre by default
      {"t:IsTextAlignedTo(8 + 2)", "false"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.value) << c.expression;

  // Line spacing counts between lines only; the text's own scale and the screen scale
  // (the larger one) multiply.
  Run("t:SetSpacing(1.5)");
  EXPECT_EQ(Eval("t:GetHeight('a\\nb\\nc')"), "40");
  EXPECT_EQ(Eval("t:GetOneLineHeight()"), "10");
  EXPECT_EQ(Eval("t:GetSpacing()"), "1.5");
  Run("t:SetScale(2)");
  EXPECT_EQ(Eval("t:GetScale()"), "2");
  EXPECT_EQ(Eval("t:GetWidth()"), "100");
  Run("p = CreateTestWidget('p'); p:SetScaleXY(3, -0.5); t:AttachTo(p)");
  EXPECT_EQ(Eval("t:GetWidth()"), "300");
  EXPECT_EQ(Eval("t:GetHeight()"), "60");
  // The shared font is left as it was.
  EXPECT_EQ(resources.GetFont(FontPath())->GetScale(), 1.0f);
  EXPECT_EQ(resources.GetFont(FontPath())->GetLineSpacing(), 1.0f);
  EXPECT_EQ(failures, 0);
}

TEST_F(TextObjects, WithoutAFontMeasuringIsAFailedCheckAndGivesZero) {
  // A button's caption has no font until a script gives it one.
  Run("b = CreateButton(nil, nil, nil, 'b', nil); c = b:GetCaption()");
  EXPECT_EQ(Eval("c:GetWidth('abc')"), "0");
  EXPECT_EQ(Eval("c:GetOneLineHeight()"), "0");
  EXPECT_EQ(Eval("c:ExplodeText('One. Two.', 100, 100, false):size()"), "0");
  EXPECT_TRUE(Reported("Assertion failed: (font_) "));
  Run("c:SetSpacing(2)");
  EXPECT_EQ(Eval("c:GetSpacing()"), "2");
  Run("c:SetFont(FONT)");
  EXPECT_EQ(Eval("c:GetWidth('abc')"), "30");
}

TEST_F(TextObjects, SetTextTiesTitlesToNamesAndWidensTabs) {
  const struct {
    const char* given;
    const char* prepared;
  } cases[] = {
      {"Mr. Smith, Ms. Jones and Mrs. Brown", "Mr.^Smith, Ms.^Jones and Mrs.^Brown"},
      {"Mr. smith", "Mr. smith"},    // not a capital
      {"Mr.  Smith", "Mr.  Smith"},  // two spaces
      {"Mr.\nSmith", "Mr.\nSmith"},  // a line break stays one
      {"Dr. Who", "Dr. Who"},
      {"HerMr. Smith", "HerMr. Smith"},  // not the start of a word
      {"(Mr. Smith)", "(Mr.^Smith)"},
      {"Mr. \xC9mile", "Mr.^\xC9mile"},  // a Windows-1252 capital
      {"a\tb", "a    b"},
      {"Mrs. ", "Mrs. "},
  };
  Run("t = CreateTextObject(FONT, '')");
  for (const auto& c : cases) {
    EXPECT_EQ(CTextObject::PrepareText(c.given), c.prepared) << c.given;
  }
  Run("t:SetText('Mr. Smith\\tsat')");
  EXPECT_EQ(Eval("t:GetText()"), "Mr.^Smith    sat");
  Run("t:SetTextRaw('Mr. Smith\\tsat')");
  EXPECT_EQ(Eval("t:GetText()"), "Mr. Smith\tsat");
  Run("u = CreateTextObject(FONT, 'Ms. Lee')");
  EXPECT_EQ(Eval("u:GetText()"), "Ms.^Lee");
}

TEST_F(TextObjects, ColourTextsAreHexadecimalDigits) {
  const struct {
    const char* text;
    std::uint32_t colour;
  } cases[] = {
      {"FFFF0000", 0xFFFF0000u}, {"80ffffff", 0x80FFFFFFu}, {"FF00FF00", 0xFF00FF00u}, {"ff00ff00", 0xFF00FF00u},
      {"", 0u},                  {"123456789", 0x23456789u}, {"Zz", 0xFFu},           {"7", 7u},
  };
  for (const auto& c : cases) EXPECT_EQ(CTextObject::ParseColor(c.text), c.colour) << c.text;
}

TEST_F(TextObjects, AlignmentPlacesEachLineAtTheObjectsPosition) {
  // "AB" is 20 wide and 10 high; its glyphs are 8-pixel blocks 10 apart.
  const struct {
    int alignment;
    const char* row;  // lit columns of the text's middle row
    int top;
    int bottom;
  } cases[] = {
      {20, "90-97 100-107", 50, 59},    // centred on x, top at y (the default)
      {66, "80-87 90-97", 45, 54},      // right end at x, centred on y
      {5, "100-107 110-117", 50, 59},   // from x
      {33, "100-107 110-117", 40, 49},  // bottom at y
      {8, "100-107 110-117", 50, 59},   // justification needs a box: drawn from x
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    MakeText("t", "AB", 100, 50, c.alignment);
    Frame();
    Draw();
    EXPECT_EQ(Runs(c.top + 4), c.row);
    EXPECT_EQ(ColumnRuns(c.alignment == 66 ? 82 : 102), std::to_string(c.top) + "-" + std::to_string(c.bottom));
    Run("t:Destroy()");
    Frame();
  }
  EXPECT_TRUE(Reported("ALIGN_JUSTIFY allowed only if border size was set"));
  // Each line of a text is placed by itself.
  MakeText("t", "AB\\nA", 100, 50, 20);
  Frame();
  Draw();
  EXPECT_EQ(Runs(64), "95-102");
}

TEST_F(TextObjects, TheDrawnColourIsTheTextColourWithTheScreenOpacity) {
  MakeText("t", "AB", 100, 50, 5);
  Run("t:SetColor('FF00FF00'); t:SetHighlightColor('FFFF0000')");
  Frame();
  Draw();
  EXPECT_TRUE(SameColour(At(103, 54), ORN::Test::kGreen));
  // Half the parent's opacity: half the alpha, blended over black.
  Run("p = CreateTestWidget('p'); t:AttachTo(p); p:SetOpacity(0.5)");
  Frame();
  Draw();
  EXPECT_TRUE(SameColour(At(103, 54), 0xFF007F00u, 3));
  EXPECT_EQ(resources.GetFont(FontPath())->GetColor(), 0xFFFFFFFFu);  // the shared font is left white
}

TEST_F(TextObjects, HoveringShowsTheHighlightColour) {
  MakeText("t", "AB", 100, 50, 5);
  Run("t:SetColor('FF00FF00'); t:SetHighlightColor('FFFF0000'); t:SetRect(100, 50, 20, 10)");
  MoveMouse(105, 55);
  Frame();
  Draw();
  EXPECT_TRUE(SameColour(At(103, 54), ORN::Test::kGreen)) << "hit tests are ignored at first";

  Run("t:SetIgnoreHitTest(false)");
  Frame();
  Draw();
  EXPECT_TRUE(SameColour(At(103, 54), ORN::Test::kRed));
  MoveMouse(300, 300);
  Frame();
  Draw();
  EXPECT_TRUE(SameColour(At(103, 54), ORN::Test::kGreen));
}

TEST_F(TextObjects, AutoScalingShrinksToTheLimitsAndNeverEnlarges) {
  // "ABCDEFGHIJ" is 100 wide and 10 high.
  const std::string half = "100-103 105-108 110-113";
  const std::string whole = "100-107 110-117 120-127";
  const struct {
    const char* limits;
    std::string row;     // the first three glyphs, drawn from x = 100
    const char* column;  // the rows of the first glyph
  } cases[] = {
      {"50, 0", half, "50-54"},   // half the width: half the scale
      {"50, 20", half, "50-54"},  // the height fits: the width decides
      {"0, 5", half, "50-54"},    // half the height
      {"50, 2", "", "50-51"},     // both too large: the smaller factor (a fifth) wins
      {"400, 400", whole, "50-59"},
      {"-1, -1", whole, "50-59"},  // limits off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limits);
    MakeText("t", "ABCDEFGHIJ", 100, 50, 17);
    Run(std::string("t:EnableAutoScaling(") + c.limits + ")");
    Frame();
    Draw();
    EXPECT_EQ(Runs(51).substr(0, c.row.size()), c.row);
    EXPECT_EQ(ColumnRuns(100), c.column);
    EXPECT_EQ(Eval("t:GetWidth()"), "100");  // measuring knows nothing of the limits
    Run("t:Destroy()");
    Frame();
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(TextObjects, ABorderBoxWrapsAndPlacesTheTextInsideIt) {
  // "AB CD EF" is 80 wide; a box of 54 takes "AB CD" (50) on a line.
  MakeText("t", "AB CD EF", 100, 50, 17);
  Run("t:SetBorderSize(54, 40)");
  Frame();
  Draw();
  EXPECT_EQ(Runs(54), "100-107 110-117 130-137 140-147");
  EXPECT_EQ(Runs(64), "100-107 110-117");
  // Centred: the box is centred on the object's x, each line in the box.
  Run("t:SetTextAlignment(4 + 16)");
  Frame();
  Draw();
  EXPECT_EQ(Runs(54), "75-82 85-92 105-112 115-122");
  EXPECT_EQ(Runs(64), "90-97 100-107");
  // Vertically centred in the box: two lines of 10 in 40.
  Run("t:SetTextAlignment(1 + 64)");
  Frame();
  Draw();
  EXPECT_EQ(ColumnRuns(103), "60-79");

  // Auto-scaling does not apply in a box: refused every frame, the text keeps its size.
  Run("t:SetTextAlignment(17); t:EnableAutoScaling(20, 0)");
  Frame();
  Draw();
  Draw();
  EXPECT_EQ(Runs(54), "100-107 110-117 130-137 140-147");
  const std::string log = Log();
  std::size_t count = 0;
  for (std::size_t at = log.find("AutoScaling allowed only if border size not set."); at != std::string::npos;
       at = log.find("AutoScaling allowed only if border size not set.", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 2u);
}

TEST_F(TextObjects, ARotatedParentTurnsTheTextAboutItsPosition) {
  // Turned by 90 degrees, "AB" runs down from (100, 50), its glyphs on the left of x.
  Run("p = CreateTestWidget('p'); p:SetXY(100, 50); p:SetAngle(90)");
  MakeText("t", "AB", 0, 0, 17);
  Run("t:AttachTo(p)");
  Frame();
  Draw();
  EXPECT_EQ(ColumnRuns(95), "50-57 60-67");
  EXPECT_EQ(Runs(53), "90-99");
  // A text in a border box stays upright.
  Run("t:SetBorderSize(100, 20)");
  Frame();
  Draw();
  EXPECT_EQ(Runs(54), "100-107 110-117");
}

TEST_F(TextObjects, TheBackgroundIsStretchedBehindTheText) {
  // A white square of 4 x 4 with its hot spot in its middle, behind "AB" (20 x 10).
  MakeText("t", "AB", 100, 50, 17);
  Run("bg = CreateSolidAnimation(4, 4, 0xFFFFFFFF); bg:SetHotSpot(2, 2); t:SetBackgroundAnimation(bg)");
  Frame();
  Draw();
  EXPECT_EQ(Runs(55), "100-119");  // the gap between the glyphs is covered
  EXPECT_EQ(ColumnRuns(109), "50-59");

  const struct {
    const char* setup;
    const char* row;
  } cases[] = {
      {"t:AdjustBackgroundAnimation(2, 1, 0, 0)", "90-129"},
      {"t:AdjustBackgroundAnimation(1, 1, 30, 0)", "100-107 110-117 130-149"},
      // Its own 4 pixels, centred on the text: the gap at 108-109 is covered.
      {"t:AdjustBackgroundAnimation(1, 1, 0, 0); t:EnableAdaptiveBackgroundAnimationScale(false)", "100-117"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup);
    Run(c.setup);
    Frame();
    Draw();
    EXPECT_EQ(Runs(55), c.row);
  }

  // It takes the text's colour and opacity only while it is drawn.
  Run("t:EnableAdaptiveBackgroundAnimationScale(true); t:SetColor('80FFFFFF')");
  Frame();
  Draw();
  CTextObject* text = Text("t");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetBackgroundAnimation()->GetColor(0), 0xFFFFFFFFu);
  EXPECT_TRUE(SameColour(At(109, 55), 0xFF808080u, 3));

  // A background of no width is not stretched to an infinite size: only the text shows.
  Run("t:SetColor('FFFFFFFF'); flat = CreateSolidAnimation(4, 4, 0xFFFFFFFF); flat:SetTextureRect(0, 0, 0, 4);"
      "t:SetBackgroundAnimation(flat)");
  Frame();
  Draw();
  EXPECT_EQ(Runs(55), "100-107 110-117");
  EXPECT_EQ(Eval("bg:GetAnimationDuration()"), "error: object no longer exists");  // the first background is gone
  EXPECT_EQ(failures, 0);
}

TEST_F(TextObjects, TheBackgroundAdvancesWhileShown) {
  MakeText("t", "AB", 100, 50, 17);
  Run("bg = CreatePictureAnimation(4, 4, 0xFFFFFFFF, 4, 10, 4); t:SetBackgroundAnimation(bg)");
  EXPECT_EQ(Eval("bg:GetFrame()"), "0");
  Frame(2);
  EXPECT_NE(Eval("bg:GetFrame()"), "0");
  Run("p = CreateTestWidget('p'); t:AttachTo(p); p:Hide()");
  const std::string hidden = Eval("bg:GetFrame()");
  Frame(3);
  EXPECT_EQ(Eval("bg:GetFrame()"), hidden) << "a hidden parent stops it";
}

}  // namespace
