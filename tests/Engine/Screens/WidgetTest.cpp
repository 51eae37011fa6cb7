// Widgets: hover by layer and depth, presses and releases, shortcuts with exact modifiers,
// actions with their listener, and scripts that change the widgets in the middle of it all.

#include <algorithm>
#include <tuple>

#include "tests/Engine/Screens/ScreenHarness.h"

namespace {

using ORN::CWidgetObject;
using ORN::Test::JoinedEvents;

class Widgets : public ORN::Test::ScreenHarness {
 protected:
  void SetUp() override {
    Run("function Clicked(widget) Note('action ' .. widget:GetName()) end");
  }
};

TEST_F(Widgets, TheTopmostWidgetByLayerThenDepthTakesTheHover) {
  struct Case {
    const char* setup;
    const char* hovered;
  };
  const Case cases[] = {
      {"a:SetZ(1); b:SetZ(2)", "b"},
      {"a:SetZ(2); b:SetZ(1)", "a"},
      {"a:SetLayer(2); b:SetLayer(1); b:SetZ(50)", "a"},  // the layer counts first
      {"parent = CreateTestWidget('p', 0, 0, 1, 1); parent:SetLayer(3); b:AttachTo(parent)", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    Run("a = CreateTestWidget('a', 100, 100, 50, 50); b = CreateTestWidget('b', 120, 120, 50, 50)");
    Run(c.setup);
    MoveMouse(10, 10);
    Frame();
    MoveMouse(130, 130);
    Frame();
    const std::string other = std::string(c.hovered) == "a" ? "b" : "a";
    EXPECT_EQ(Eval(std::string(c.hovered) + ":IsMouseOver()"), "true");
    EXPECT_EQ(Eval(other + ":IsMouseOver()"), "false");
    // Leaving the overlap for the other widget's own part moves the hover there.
    const bool otherIsB = other == "b";
    MoveMouse(otherIsB ? 165 : 105, otherIsB ? 165 : 105);
    Frame();
    EXPECT_EQ(Eval(other + ":IsMouseOver()"), "true");
    EXPECT_EQ(Eval(std::string(c.hovered) + ":IsMouseOver()"), "false");
    Run("a:Destroy(); b:Destroy(); if parent then parent:Destroy(); parent = nil end");
    Frame();
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Widgets, EqualLayerAndDepthGiveTheHoverToOneWidgetOnly) {
  Run("a = CreateTestWidget('a', 100, 100, 50, 50); b = CreateTestWidget('b', 100, 100, 50, 50)");
  MoveMouse(120, 120);
  Frame(3);
  EXPECT_NE(Eval("a:IsMouseOver()"), Eval("b:IsMouseOver()"));
  // A widget that does not take the input leaves the other one tracking the mouse: the one
  // updated later takes the hover from it.
  EXPECT_EQ(failures, 0);
}

TEST_F(Widgets, AClickSendsTheActionAndADraggedOffPressSendsNothing) {
  Run("w = CreateTestWidget('w', 100, 100, 50, 50); w:SetAction('Clicked')\n"
      "Listener = {tag = 'method'}\n"
      "function Listener:OnClick(widget) Note(self.tag .. ' ' .. widget:GetName()) end");
  MoveMouse(120, 120);
  Frame();
  Press();
  Frame();
  Release();
  Frame();
  EXPECT_EQ(JoinedEvents(), "w:over true | w:left true | w:left false | action w");

  ORN::Test::Events().clear();
  Press();
  Frame();
  MoveMouse(300, 300);
  Frame();
  Release();
  Frame();
  EXPECT_EQ(JoinedEvents(), "w:left true | w:over false | w:left false");

  // A press and a release in one frame are a click; a method action gets its object first.
  ORN::Test::Events().clear();
  Run("w:SetAction('OnClick', Listener)");
  MoveMouse(110, 110);
  Press();
  Release();
  Frame();
  EXPECT_EQ(JoinedEvents(), "w:over true | w:left true | w:left false | method w");

  // With a nil or false object the action is the global function of that name.
  ORN::Test::Events().clear();
  Run("function OnClick(widget) Note('global ' .. widget:GetName()) end; w:SetAction('OnClick', false)");
  Press();
  Release();
  Frame();
  EXPECT_EQ(JoinedEvents(), "w:left true | w:left false | global w");

  // Disabled: the press is tracked, nothing is sent.
  ORN::Test::Events().clear();
  Run("w:SetEnabled(false)");
  Press();
  Release();
  Frame();
  EXPECT_EQ(JoinedEvents(), "w:left true | w:left false");
  EXPECT_EQ(Eval("w:IsWidgetEnabled()"), "false");
  EXPECT_EQ(failures, 0);
}

TEST_F(Widgets, RightButtonIsTrackedWithoutAnAction) {
  Run("w = CreateTestWidget('w', 100, 100, 50, 50); w:SetAction('Clicked')");
  MoveMouse(120, 120);
  Press(2);
  Frame();
  Release(2);
  Frame();
  EXPECT_EQ(JoinedEvents(), "w:over true | w:right true | w:right false");
}

TEST_F(Widgets, ShortcutsNeedExactlyTheirModifiers) {
  struct Case {
    int mask;
    std::vector<SDL_Keycode> held;
    bool fires;
  };
  const Case cases[] = {
      {0, {}, true},
      {0, {SDLK_LSHIFT}, false},
      {2, {SDLK_LCTRL}, true},
      {2, {SDLK_LCTRL, SDLK_LSHIFT}, false},
      {3, {SDLK_LCTRL, SDLK_LSHIFT}, true},
      {3, {SDLK_LCTRL, SDLK_LSHIFT, SDLK_LALT}, false},
      {4, {SDLK_RALT}, true},
      {4, {}, false},
  };
  // The shortcut fires wherever the mouse is.
  Run("w = CreateTestWidget('w', 100, 100, 50, 50); w:SetAction('Clicked')");
  MoveMouse(400, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << ", " << c.held.size() << " held");
    Run("w:SetKeyShortcut(83, " + std::to_string(c.mask) + ")");  // S
    for (SDL_Keycode key : c.held) Key(key, true);
    Key(SDLK_s, true);
    Frame();
    Key(SDLK_s, false);
    for (SDL_Keycode key : c.held) Key(key, false);
    Frame();
    EXPECT_EQ(JoinedEvents(), c.fires ? "action w" : "");
    ORN::Test::Events().clear();
  }
  EXPECT_EQ(Eval("w:GetKeyShortcut() .. ' ' .. w:GetKeyShortcutModifier()"), "83 4");
  Run("w:SetKeyShortcut(0)");
  EXPECT_EQ(Eval("w:GetKeyShortcutModifier()"), "4");  // the mask stays
}

TEST_F(Widgets, AShortcutFiresOnceAPassUnlessTheWidgetTakesNoInput) {
  Run("a = CreateTestWidget('a', 100, 0, 10, 10); b = CreateTestWidget('b', 120, 0, 10, 10)\n"
      "for _, w in ipairs({a, b}) do w:SetAction('Clicked'); w:SetKeyShortcut(13) end");
  auto pressEnter = [&] {
    ORN::Test::Events().clear();
    Key(SDLK_RETURN, true);
    Frame();
    Key(SDLK_RETURN, false);
    Frame();
    return JoinedEvents();
  };
  const std::string once = pressEnter();
  EXPECT_TRUE(once == "action a" || once == "action b") << once;

  // One that takes no input fires without claiming the key: the other fires too.
  Run("a:SetAcceptUserInput(false); b:SetAcceptUserInput(false)");
  EXPECT_EQ(pressEnter().size(), std::string("action a | action b").size());

  // A disabled widget claims nothing, a hidden one fires nothing.
  Run("a:SetAcceptUserInput(true); b:SetAcceptUserInput(true); a:SetEnabled(false)");
  EXPECT_EQ(pressEnter(), "action b");
  EXPECT_EQ(pressEnter(), "action b");
  Run("a:SetEnabled(true); b:Hide()");
  EXPECT_EQ(pressEnter(), "action a");
  Run("b:Show(); a:SetIgnoreHitTest(true)");
  EXPECT_EQ(pressEnter(), "action b");
}

TEST_F(Widgets, TheListenerHearsAroundTheAction) {
  Run("screen = CreateTestScreen('screen')\n"
      "w = CreateTestWidget('w', 100, 100, 50, 50, screen); w:SetAction('Clicked'); w:SetKeyShortcut(32)\n"
      "quiet = CreateTestWidget('quiet', 300, 300, 50, 50, screen); quiet:SetKeyShortcut(81)");
  auto press = [&](SDL_Keycode key) {
    ORN::Test::Events().clear();
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
    return JoinedEvents();
  };
  EXPECT_EQ(press(SDLK_SPACE), "screen:before w | action w | screen:after w");
  // Without an action a widget tells its listener nothing.
  EXPECT_EQ(press(SDLK_q), "");

  // A widget outlives the screen it listened to.
  Run("screen:Destroy()");
  Frame(2);
  EXPECT_EQ(press(SDLK_SPACE), "action w");
  EXPECT_EQ(failures, 0);
}

TEST_F(Widgets, AnActionMayReplaceItselfWhileItRuns) {
  Run("w = CreateTestWidget('w', 100, 100, 50, 50)\n"
      "Owner = {}\n"
      "function Owner:First(widget)\n"
      "  widget:SetAction('Second')\n"
      "  widget:SetAction('Third', {})\n"
      "  collectgarbage('collect')\n"
      "  Note('first ' .. self.name)\n"
      "end\n"
      "Owner.name = 'owner'\n"
      "function Second(widget) Note('second') end\n"
      "w:SetAction('First', Owner); w:SetKeyShortcut(32)");
  Key(SDLK_SPACE, true);
  Frame();
  Key(SDLK_SPACE, false);
  Frame();
  Run("w:SetAction('Second')");
  Key(SDLK_SPACE, true);
  Frame();
  EXPECT_EQ(JoinedEvents(), "first owner | second");
  EXPECT_EQ(failures, 0);
}

TEST_F(Widgets, ScriptsMayMakeAndDestroyWidgetsInTheMiddleOfAScan) {
  // While one widget takes the hover from the others, their hooks destroy widgets that
  // the scan has not reached yet and make new ones.
  Run("ws = {}\n"
      "for i = 1, 6 do ws[i] = CreateTestWidget('w' .. i, 100, 100, 50, 50); ws[i]:SetZ(i) end\n"
      "made = 0\n"
      "function Hook(object, event)\n"
      "  if event ~= 'over false' then return end\n"
      "  for i = 1, 6 do\n"
      "    local w = ws[i]\n"
      "    if w and w ~= object and not w:IsMouseOver() then w:Destroy(); ws[i] = nil end\n"
      "  end\n"
      "  made = made + 1\n"
      "  CreateTestWidget('new' .. made, 100, 100, 50, 50):SetZ(made)\n"
      "end");
  MoveMouse(10, 10);
  Frame();
  Run("ws[1]:SetZ(10)");
  MoveMouse(120, 120);
  Frame();
  Run("ws[1]:SetZ(0); ws[2]:SetZ(20)");  // w2 is gone by now: the hover moves to a new one
  Frame(3);
  EXPECT_EQ(JoinedEvents(), "w1:over true | w1:over false | new1:over true");
  EXPECT_EQ(failures, 0);
  // Every widget is listed once, and only while it lives.
  const auto& all = CWidgetObject::GetAllWidgets();
  for (const CWidgetObject* widget : all) {
    EXPECT_TRUE(widget->IsAlive()) << widget->GetName();
    EXPECT_EQ(std::count(all.begin(), all.end(), widget), 1) << widget->GetName();
  }
}

TEST_F(Widgets, TheRectangleHitsWithItsEdgesAndFollowsTheWidget) {
  Run("parent = CreateTestWidget('parent'); parent:SetXY(10, 10)\n"
      "w = CreateTestWidget('w'); w:AttachTo(parent)\n"
      "w:SetXY(50, 50)\n"  // before the rectangle: nothing moves
      "w:SetRect(200, 200, -100, -50)");
  auto* w = dynamic_cast<CWidgetObject*>(objects.GetPendingObjects().back());
  ASSERT_NE(w, nullptr);
  for (auto [x, y, hit] : {std::tuple{100.0f, 150.0f, true}, {200.0f, 200.0f, true}, {150.0f, 175.0f, true},
                           {99.0f, 175.0f, false}, {150.0f, 201.0f, false}}) {
    EXPECT_EQ(w->HitTest(x, y), hit) << x << ", " << y;
  }
  Run("parent:SetXY(20, 30); w:SetX(45)");  // +10, +20 and then -5
  EXPECT_TRUE(w->HitTest(105.0f, 170.0f));
  EXPECT_TRUE(w->HitTest(205.0f, 220.0f));
  EXPECT_FALSE(w->HitTest(100.0f, 150.0f));

  // Ignoring hit tests counts: two trues need two falses; a false at 0 stays 0.
  Run("w:SetIgnoreHitTest(false); w:SetIgnoreHitTest(true); w:SetIgnoreHitTest(true); w:SetIgnoreHitTest(false)");
  EXPECT_FALSE(w->HitTest(150.0f, 190.0f));
  EXPECT_EQ(Eval("w:IsHitTestIgnored()"), "true");
  Run("w:SetIgnoreHitTest(false)");
  EXPECT_TRUE(w->HitTest(150.0f, 190.0f));

  CWidgetObject clean(nullptr);
  EXPECT_FALSE(clean.HitTest(0.0f, 0.0f));
}

TEST_F(Widgets, SoundsPlayForActionsAndHoverFromTheirStart) {
  const std::string click = ORN::Test::WriteTone(dir / "click.wav", 3.0);
  const std::string over = ORN::Test::WriteTone(dir / "over.wav", 3.0);
  Run("AM:LoadSound('click', [[" + click + "]]); AM:LoadSound('over', [[" + over + "]])\n"
      "probe = CreateTestScreen('probe'); clicking = probe:CreateSound('click'); hovering = probe:CreateSound('over')\n"
      "w = CreateTestWidget('w', 100, 100, 50, 50); w:SetActionSound('click'); w:SetMouseOverSound('over')");
  // The action sound plays on a click without any action; the hover sound on entering.
  MoveMouse(120, 120);
  Press();
  Release();
  Frame();
  EXPECT_EQ(Eval("clicking:IsPlaying() and hovering:IsPlaying()"), "true");
  // ... and on leaving, from its start again.
  Run("AM:StopSound('over'); AM:StopSound('click')");
  MoveMouse(300, 300);
  Frame();
  EXPECT_EQ(Eval("hovering:IsPlaying()"), "true");
  EXPECT_EQ(Eval("clicking:IsPlaying()"), "false");
  // A disabled widget plays nothing.
  Run("w:SetEnabled(false); w:SetKeyShortcut(32)");
  Key(SDLK_SPACE, true);
  Frame();
  EXPECT_EQ(Eval("clicking:IsPlaying()"), "false");
  EXPECT_EQ(failures, 0);
}

}  // namespace
