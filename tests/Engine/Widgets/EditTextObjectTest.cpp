// Edit boxes: typing through the real key and text events (the character classes, the
// length limit, Backspace and Enter), the caret's blink, and the text drawn centred,
// coloured and fitted, read back from the picture.

#include "Engine/Widgets/EditTextObject.h"
#include "tests/Engine/Widgets/WidgetKindsHarness.h"

namespace {

using ORN::CEditTextObject;
using ORN::Test::JoinedEvents;

class EditBoxes : public ORN::Test::WidgetKindsHarness {
 protected:
  void SetUp() override {
    Run("box = CreateEditTextObject(BLOCK_FONT); box:SetRect(100, 100, 200, 40)\n"
        "function Entered(widget) Note('entered [' .. widget:GetText() .. ']') end\n"
        "box:SetAction('Entered'); box:Show()");
    Frame();
  }
  CEditTextObject* Box() const { return Find<CEditTextObject>("TextObject"); }
};

TEST_F(EditBoxes, TypingKeepsTheCharactersOfTheAcceptedClasses) {
  struct Case {
    const char* setup;
    const char* typed;
    const char* kept;
  };
  // Bytes are Windows-1252: E4 E5 F6 C4 C5 D6 are the European letters; C0-FF are also
  // the bytes of the Cyrillic letters (C9 is Й, FF я), A8 and B8 those of Ё and ё.
  const Case cases[] = {
      {"", "ab1XYZ09", "ab1XYZ09"},
      {"", "a_b .-()[]", "a_b .-()[]"},
      {"box:SetAcceptSeparatorCharacters(false)", "a b_c.d", "abcd"},
      {"", "!,~\xA8\xB8", ""},
      {"", "a\xE4\xC9", "a"},
      {"box:SetAcceptEuropeanCharacters(true)", "\xE4\xE5\xF6\xC4\xC5\xD6\xC9\xA8", "\xE4\xE5\xF6\xC4\xC5\xD6"},
      {"box:SetAcceptCyrillicCharacters(true)", "\xC9\xFF\xE4\xA8\xB8", "\xC9\xFF\xE4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Run("box:SetText(''); box:SetAcceptSeparatorCharacters(true); box:SetAcceptEuropeanCharacters(false); "
        "box:SetAcceptCyrillicCharacters(false)");
    Run(c.setup);
    Type(c.typed);
    EXPECT_EQ(Box()->GetText(), c.kept);
  }
  EXPECT_EQ(Eval("box:IsSeparatorCharactersAccepted()"), "true");
  EXPECT_EQ(failures, 0);
}

TEST_F(EditBoxes, LengthLimitBackspaceAndEnter) {
  Run("box:SetMaxLength(3)");
  Type("abcd");
  EXPECT_EQ(Eval("box:GetText()"), "abc");
  Tap(SDLK_BACKSPACE);
  Type("xy");
  EXPECT_EQ(Eval("box:GetText()"), "abx");
  // Scripts are not held to the limit, and typing does not shorten their text.
  Run("box:SetText('abcdef')");
  Type("g");
  EXPECT_EQ(Eval("box:GetText()"), "abcdef");
  Tap(SDLK_BACKSPACE);
  EXPECT_EQ(Eval("box:GetText()"), "abcde");
  Run("box:SetMaxLength(-1); box:SetText('')");
  Tap(SDLK_BACKSPACE);
  EXPECT_EQ(Eval("box:GetText()"), "");

  // Enter sends the action, with an empty text too; a disabled box sends nothing.
  Tap(SDLK_RETURN);
  Type("ok");
  Tap(SDLK_RETURN);
  Run("box:SetEnabled(false)");
  Tap(SDLK_RETURN);
  EXPECT_EQ(JoinedEvents(), "entered [] | entered [ok]");
  EXPECT_EQ(Eval("box:GetText()"), "ok");

  // A box that is not editable takes no keys; scripts still set its text.
  Run("box:SetEnabled(true); box:SetEditable(false)");
  Type("zz");
  Tap(SDLK_RETURN);
  Run("box:SetText('set')");
  EXPECT_EQ(Eval("box:GetText()"), "set");
  EXPECT_EQ(JoinedEvents(), "entered [] | entered [ok]");
  EXPECT_EQ(failures, 0);
}

TEST_F(EditBoxes, ActionsMayDestroyTheBoxWhileKeysAreWaiting) {
  Run("function Entered(widget) Note('entered'); widget:Destroy() end");
  Type("a");
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.windowID = lle->System_GetStateHwnd(lleWindowState::Window)->Id();
  enter.key.keysym.sym = SDLK_RETURN;
  enter.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&enter);
  SDL_PushEvent(&enter);  // a second Enter in the same frame finds the box gone
  Type("b");
  Frame();
  EXPECT_EQ(JoinedEvents(), "entered");
  EXPECT_EQ(Box(), nullptr);
  EXPECT_EQ(failures, 0);
}

TEST_F(EditBoxes, TheCaretShowsForHalfAPeriodAfterEveryChange) {
  // Frames are 0.1 s; the period is 1.2 s.
  Type("a");
  std::string seen;
  for (int frame = 0; frame < 14; ++frame) {
    seen += Box()->IsCaretVisible() ? '|' : '.';
    Frame();
  }
  EXPECT_EQ(seen, "||||||......||");
  // A typed character starts the cycle again; a text set by a script does not.
  Type("b");
  EXPECT_TRUE(Box()->IsCaretVisible());
  Frame(6);
  EXPECT_FALSE(Box()->IsCaretVisible());
  Run("box:SetText('xyz')");
  Frame();
  EXPECT_FALSE(Box()->IsCaretVisible());
}

TEST_F(EditBoxes, TheTextIsDrawnCentredWithTheCaretAfterIt) {
  const std::uint32_t white = 0xFFFFFF;
  Type("ab");
  Draw();
  // The rectangle's centre is (200, 120); "ab" is 20 wide and 20 high, the caret 10 more.
  EXPECT_EQ(RowSpan(120, white), std::make_pair(190, 219));
  EXPECT_EQ(ColumnSpan(195, white), std::make_pair(110, 129));
  Frame(6);  // the caret is hidden
  Draw();
  EXPECT_EQ(RowSpan(120, white), std::make_pair(190, 209));

  // Scaled by 2 the text stays centred: 40 wide from 180, then the caret.
  Run("box:SetScale(2)");
  Frame(6);  // the caret shows again
  Draw();
  EXPECT_TRUE(SpanNear(RowSpan(120, white), {180, 239}));
  EXPECT_TRUE(SpanNear(ColumnSpan(185, white), {100, 139}));

  // Not editable: centred by the font, no caret.
  Run("box:SetScale(1); box:SetEditable(false)");
  Frame(12);
  Draw();
  EXPECT_EQ(RowSpan(120, white), std::make_pair(190, 209));
}

TEST_F(EditBoxes, ColourOpacityAndAutoScaling) {
  Run("box:SetEditable(false); box:SetText('ab')");
  Run("box:SetColor('ff00ff00')");
  Draw();
  EXPECT_TRUE(ORN::Test::SameColour(At(195, 120), 0x00FF00u, 0));
  EXPECT_EQ(Box()->GetColor(), 0xFF00FF00u);
  Run("box:SetColor('80FFFFFF')");
  EXPECT_EQ(Box()->GetColor(), 0x80FFFFFFu);
  Run("box:SetColor('FFFFFFFF'); box:SetOpacity(0.5)");
  Draw();
  EXPECT_TRUE(ORN::Test::SameColour(At(195, 120), 0x7F7F7Fu));

  struct Case {
    const char* limits;
    std::pair<int, int> row;  // at y = 120
  };
  // Twenty glyphs measure 200 by 20.
  const Case cases[] = {
      {"100, 0", {150, 249}},   // half the scale
      {"100, 8", {160, 239}},   // the height's factor 0.4 is below the width's 0.5
      {"0, 0", {100, 299}},     // no limit
      {"400, 40", {100, 299}},  // the text fits
  };
  Run("box:SetOpacity(1); box:SetText(string.rep('m', 20))");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limits);
    Run(std::string("box:EnableAutoScaling(") + c.limits + ")");
    Draw();
    EXPECT_TRUE(SpanNear(RowSpan(120, 0xFFFFFF), c.row));
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
