// Scripted screens loaded from script files: the mouse routed to the registered object
// under it, every callback in its order, focus between screens, widgets that listen to
// the screen, and screens destroyed from inside their own callbacks.

#include "Engine/Object/GameObject.h"
#include "Engine/Screens/ScriptedScreen.h"
#include "tests/Engine/Screens/ScreenHarness.h"

namespace {

using ORN::CScriptedScreen;
using ORN::Test::Events;
using ORN::Test::JoinedEvents;

// A screen class that notes every callback but the per-frame ones, which it counts.
const char kRecordingClass[] = R"lua(
RecordingScreen = {}
RecordingScreen.__index = RecordingScreen
setmetatable(RecordingScreen, {__call = function(class, screen)
  Note("constructed " .. screen:GetName())
  return setmetatable({screen = screen, name = screen:GetName(), allowed = true, updates = 0, cursor = 0}, class)
end})

function RecordingScreen:MouseCallbacksAllowed() return self.allowed end
function RecordingScreen:OnUpdate(dt)
  self.updates = self.updates + 1
  if self.onUpdate then self.onUpdate(self, dt) end
end
function RecordingScreen:OnMouseMove(p, last)
  Note(string.format("move %d,%d from %d,%d", p.x, p.y, last.x, last.y))
end
function RecordingScreen:OnUpdateCursorOverObject(object) self.cursor = self.cursor + 1 end
function RecordingScreen:OnMouseWheelRotate(wheel) Note("wheel " .. wheel) end
for _, name in ipairs({"OnObjectMouseEnter", "OnObjectMouseLeave", "OnObjectMouseDown", "OnObjectMouseUp",
                       "OnObjectRightMouseDown", "OnObjectRightMouseUp"}) do
  RecordingScreen[name] = function(self, object)
    Note(name:gsub("^OnObject", "") .. " " .. object:GetName())
    if self[name .. "Hook"] then self[name .. "Hook"](self, object) end
  end
end
for _, name in ipairs({"OnShow", "OnHide", "OnGainFocus", "OnLostFocus", "OnDestroy"}) do
  RecordingScreen[name] = function(self)
    Note(name .. " " .. self.name)
    if self[name .. "Hook"] then self[name .. "Hook"](self) end
  end
end
for _, name in ipairs({"OnButtonPress", "OnButtonDepress", "OnButtonMouseEnter", "OnButtonMouseLeave",
                       "OnBeforeSendWidgetAction", "OnAfterSendWidgetAction"}) do
  RecordingScreen[name] = function(self, widget) Note(name .. " " .. widget) end
end

-- Screens of these classes are named after them and behave alike.
Second = RecordingScreen
function NoInstance(screen) Note("no instance") return nil end
)lua";

class ScriptedScreens : public ORN::Test::ScreenHarness {
 protected:
  void SetUp() override {
    file = Script("Screens/Recording.lua", kRecordingClass);
    Run("screen = CreateScriptedScreen('RecordingScreen', [[" + file + "]]); self = screen:GetScriptedObject()");
    Run("function Make(name, x, y, z) return screen:CreateObject(name, CreateTestAnimation(50, 50), x, y, z, 0, 1, 1) end");
  }
  CScriptedScreen* TheScreen() const { return Find<CScriptedScreen>("RecordingScreen"); }
  // Moves the mouse and runs a frame; the record of that frame.
  std::string MoveTo(int x, int y) {
    Events().clear();
    MoveMouse(x, y);
    Frame();
    return JoinedEvents();
  }
  std::string Buttons(const std::function<void()>& push) {
    Events().clear();
    push();
    Frame();
    return JoinedEvents();
  }

  std::string file;
};

TEST_F(ScriptedScreens, LoadMakesTheInstanceFromTheScriptFile) {
  EXPECT_EQ(JoinedEvents(), "constructed RecordingScreen");
  EXPECT_EQ(Eval("screen:GetScreenClassName()"), "RecordingScreen");
  EXPECT_EQ(Eval("screen:GetScriptFileName()"), file);
  EXPECT_EQ(Eval("screen:IsScriptedObjectValid()"), "true");
  EXPECT_EQ(Eval("self.screen == screen and getmetatable(self) == RecordingScreen"), "true");
  // The file runs once; the class makes a new instance for each screen.
  Run("again = CreateScriptedScreenPauseUpdatable('Second', [[" + file + "]])");
  EXPECT_EQ(Eval("again:GetScriptedObject() ~= self and again:GetName()"), "Second");
  EXPECT_TRUE(TheScreen() != nullptr);

  // A class that makes no instance gets no calls at all.
  Run("self.allowed = false; again:GetScriptedObject().allowed = false");
  Events().clear();
  Run("none = CreateScriptedScreen('NoInstance', [[" + file + "]]); SM:SetCurrentScreen(none)");
  Run("none:CreateObject('o', CreateTestAnimation(50, 50), 0, 0, 0, 0, 1, 1)");
  MoveMouse(10, 10);
  Press();
  Frame(2);
  EXPECT_EQ(JoinedEvents(), "no instance");
  EXPECT_EQ(Eval("none:IsScriptedObjectValid()"), "false");
  EXPECT_EQ(Eval("none:GetObjectUnderMouse()"), "nil");

  // Empty names are reported; the load goes on (and fails in the scripts here).
  Run("ok, message = pcall(CreateScriptedScreen, '', '')");
  EXPECT_TRUE(Reported("Screen lua-class name shouldn't be empty!"));
  EXPECT_TRUE(Reported("Script file name shouldn't be empty!"));
  EXPECT_EQ(Eval("ok"), "false");
}

TEST_F(ScriptedScreens, TheMouseIsRoutedToTheObjectUnderIt) {
  Run("a = Make('a', 100, 100, 1); b = Make('b', 130, 130, 2); SM:SetCurrentScreen(screen)");
  EXPECT_EQ(MoveTo(110, 110), "move 110,110 from 0,0 | MouseEnter a");
  EXPECT_EQ(MoveTo(140, 140), "move 140,140 from 110,110 | MouseLeave a | MouseEnter b");
  EXPECT_EQ(Eval("screen:GetObjectUnderMouse() == b"), "true");

  // A press and a release in one frame count as the press; the release in a later frame.
  EXPECT_EQ(Buttons([&] { Press(); Release(); }), "MouseDown b");
  EXPECT_EQ(Buttons([&] { Press(); }), "MouseDown b");
  EXPECT_EQ(Buttons([&] { Release(); }), "MouseUp b");
  EXPECT_EQ(Buttons([&] { Press(2); }), "RightMouseDown b");
  EXPECT_EQ(Buttons([&] { Release(2); }), "RightMouseUp b");
  EXPECT_EQ(Buttons([&] { Wheel(-2); }), "wheel -2");

  // Standing still: no move, but the cursor is updated over the object every frame.
  Run("self.cursor = 0");
  EXPECT_EQ(Buttons([] {}), "");
  EXPECT_EQ(Eval("self.cursor"), "1");

  // Over empty background nothing reaches the script.
  EXPECT_EQ(MoveTo(400, 400), "move 400,400 from 140,140 | MouseLeave b");
  EXPECT_EQ(Buttons([&] { Press(); Release(); Wheel(1); Press(2); }), "");
  Release(2);

  // Hidden, see-through and ignored objects are not hit.
  Run("a:Hide(); b:SetOpacity(0)");
  EXPECT_EQ(MoveTo(140, 140), "move 140,140 from 400,400");
  Run("a:Show(); b:SetOpacity(1); b:SetIgnoreHitTest(true)");
  EXPECT_EQ(MoveTo(141, 141), "move 141,141 from 140,140 | MouseEnter a");
  EXPECT_EQ(failures, 0);
}

TEST_F(ScriptedScreens, OnlyAllowedMouseCallbacksAreMade) {
  Run("a = Make('a', 100, 100, 1); SM:SetCurrentScreen(screen)");
  MoveTo(110, 110);
  struct Case {
    const char* allowed;
    const char* expected;
  };
  for (const Case& c : {Case{"false", ""}, Case{"nil", ""}, Case{"true", "move 300,300 from 110,110 | MouseLeave a"}}) {
    SCOPED_TRACE(c.allowed);
    Run(std::string("self.allowed = ") + c.allowed + "; self.updates = 0");
    EXPECT_EQ(Buttons([&] {
                MoveMouse(300, 300);
                Press();
              }),
              c.expected);
    Release();
    Frame();
    EXPECT_EQ(Eval("self.updates"), "2");  // the frame goes on all the same
    if (std::string(c.allowed) != "true") {
      EXPECT_EQ(Eval("screen:GetObjectUnderMouse() == a"), "true");  // kept from before
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(ScriptedScreens, AWidgetThatTookTheMouseFirstTakesItFromTheObject) {
  Run("a = Make('a', 100, 100, 1); SM:SetCurrentScreen(screen)");
  EXPECT_EQ(MoveTo(110, 110), "move 110,110 from 0,0 | MouseEnter a");
  // A widget in front of the screen (so updated before it) comes under the mouse.
  Run("w = CreateTestWidget('w', 100, 100, 4, 4); w:SetZ(5)");
  Frame();
  EXPECT_EQ(MoveTo(102, 102), "w:over true | move 102,102 from 110,110 | MouseLeave a");
}

// The wheel turned over a control of the screen is the screen's input, with no object
// under the mouse; over a widget of no screen, or another screen's, it is not.
TEST_F(ScriptedScreens, TheWheelOverTheScreensOwnControlReachesTheScript) {
  Run("SM:SetCurrentScreen(screen)\n"
      "own = CreateTestWidget('own', 100, 100, 20, 20); own:AttachTo(screen); own:SetZ(5)\n"
      "loose = CreateTestWidget('loose', 300, 100, 20, 20); loose:SetZ(5)\n"
      "function self:OnMouseWheelRotate(wheel)\n"
      "  Note('wheel ' .. wheel .. ' over ' .. tostring(self.screen:GetObjectUnderMouse()))\n"
      "end");
  Frame();
  struct Case {
    int x;
    const char* expected;
  };
  for (const Case& c : {Case{110, "wheel -1 over nil"}, Case{310, ""}}) {
    SCOPED_TRACE(c.x);
    MoveTo(c.x, 110);
    EXPECT_EQ(Buttons([&] { Wheel(-1); }), c.expected);
  }
  // A click on the control is the control's own: the screen hears of no object.
  MoveTo(110, 110);
  EXPECT_EQ(Buttons([&] { Press(); Release(); }), "own:left true | own:left false");
  // A class with no wheel method is not called for the wheel over its controls.
  Run("self.OnMouseWheelRotate = nil; RecordingScreen.OnMouseWheelRotate = nil");
  EXPECT_EQ(Buttons([&] { Wheel(1); }), "");
  EXPECT_EQ(failures, 0);
}

TEST_F(ScriptedScreens, WidgetsTellTheScreenAroundTheirActions) {
  Run("function Clicked(widget) Note('action ' .. widget:GetName()) end\n"
      "w = CreateTestWidget('w', 100, 100, 50, 50, screen); w:SetAction('Clicked'); w:SetKeyShortcut(32)");
  Events().clear();
  Key(SDLK_SPACE, true);
  Frame();
  EXPECT_EQ(JoinedEvents(), "OnBeforeSendWidgetAction w | action w | OnAfterSendWidgetAction w");

  Events().clear();
  CScriptedScreen* screen = TheScreen();
  screen->OnButtonPress("b");
  screen->OnButtonDepress("b");
  screen->OnButtonMouseEnter("b");
  screen->OnButtonMouseLeave("b");
  EXPECT_EQ(JoinedEvents(), "OnButtonPress b | OnButtonDepress b | OnButtonMouseEnter b | OnButtonMouseLeave b");
}

TEST_F(ScriptedScreens, FocusShowAndHideReachTheScripts) {
  Run("other = CreateScriptedScreen('Second', [[" + file + "]]); other_self = other:GetScriptedObject()");
  Events().clear();
  Run("SM:SetCurrentScreen(screen); SM:SetCurrentScreen(other)");
  EXPECT_EQ(JoinedEvents(), "OnGainFocus RecordingScreen | OnLostFocus RecordingScreen | OnGainFocus Second");
  // The screen without the focus is paused: not updated at all.
  Run("self.updates = 0; other_self.updates = 0");
  Frame(2);
  EXPECT_EQ(Eval("self.updates .. ' ' .. other_self.updates"), "0 2");

  // Closing the current screen gives the focus back to the one below.
  Events().clear();
  Run("other:ScreenDestroy()");
  Frame(12);
  EXPECT_EQ(JoinedEvents(), "OnLostFocus Second | OnGainFocus RecordingScreen | OnDestroy Second");
  EXPECT_EQ(Eval("SM:GetCurrentScreen() == screen"), "true");

  Events().clear();
  Run("screen:Hide(); screen:Show()");
  EXPECT_EQ(JoinedEvents(), "OnHide RecordingScreen | OnShow RecordingScreen");
  EXPECT_EQ(failures, 0);
}

TEST_F(ScriptedScreens, ScreensAndObjectsMayBeDestroyedFromTheirOwnCallbacks) {
  // The object under the mouse destroys itself at the press; the screen destroys itself
  // at the release, on another object; its instance is collected with it.
  Run("a = Make('a', 100, 100, 1); b = Make('b', 300, 300, 1); SM:SetCurrentScreen(screen)\n"
      "function self:OnObjectMouseDownHook(object) if object == a then object:Destroy() end end\n"
      "function self:OnObjectMouseUpHook(object) screen:Destroy() end\n"
      "self.guard = newproxy(true); getmetatable(self.guard).__gc = function() Note('collected') end\n"
      "self = nil");
  MoveTo(110, 110);
  EXPECT_EQ(Buttons([&] { Press(); }), "MouseDown a");
  EXPECT_EQ(Eval("screen:HasObject('a')"), "false");
  EXPECT_EQ(Buttons([&] { Release(); }), "");  // a is no longer under the mouse
  EXPECT_EQ(MoveTo(310, 310), "move 310,310 from 110,110 | MouseEnter b");
  EXPECT_EQ(Buttons([&] { Press(); Release(); }), "MouseDown b");
  EXPECT_EQ(Buttons([&] { Press(); }), "MouseDown b");
  EXPECT_EQ(Buttons([&] { Release(); }), "MouseUp b");
  EXPECT_EQ(Eval("SM:GetCurrentScreen()"), "nil");
  // Deleted at the next update, where it leaves the focus stack: the instance hears its
  // end and is collected at once.
  EXPECT_EQ(Buttons([] {}), "OnLostFocus RecordingScreen | OnDestroy RecordingScreen | collected");
  EXPECT_EQ(Eval("pcall(function() return b:GetName() end)"), "false");
  EXPECT_TRUE(objects.GetObjects().empty());
  EXPECT_EQ(failures, 0);
}

TEST_F(ScriptedScreens, AFailingOnDestroyIsReportedAndTheScreenGoes) {
  Run("function self:OnDestroyHook() error('broken on purpose') end");
  Run("screen:Destroy()");
  Frame(2);
  EXPECT_NE(Log().find("Script error: "), std::string::npos);
  EXPECT_NE(Log().find("broken on purpose"), std::string::npos);
  EXPECT_EQ(TheScreen(), nullptr);
  EXPECT_EQ(failures, 1);  // the script error's check
}

// The registry of the screen's game objects.

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(ScriptedScreens, CreatingATakenNameMovesAndShowsTheObjectThere) {
  Run("a = Make('a', 100, 100, 1); a:SetOpacity(0.5); a:Hide(); a:SetVisible(false)\n"
      "second = CreateTestAnimation(10, 10)\n"
      "again = screen:CreateObject('a', second, 200, 210, 3, 45, 2, 3)");
  EXPECT_EQ(Eval("again == a"), "true");
  EXPECT_EQ(Eval("string.format('%g %g %g %g %g %g %g', a:GetX(), a:GetY(), a:GetZ(), a:GetAngle(), a:GetScaleX(), "
                 "a:GetScaleY(), a:GetOpacity())"),
            "200 210 3 45 2 3 1");
  EXPECT_EQ(Eval("a:IsVisible()"), "true");
  EXPECT_EQ(Eval("pcall(second.GetWidth, second)"), "false");  // deleted
  EXPECT_EQ(Eval("table.concat({screen:GetObjectNames():get(0), screen:GetObjectNames():size()}, ' ')"), "a 1");
  const std::string warning =
      "Warning: Trying to create object with duplicating name. Provided animation deleted. Reference to existing "
      "object returned - a\n";
  EXPECT_EQ(Count(Log(), warning), 1u) << Log();

  // The animation an object draws is never deleted under it.
  Run("screen:CreateObject('a', a:GetAnimation(), 0, 0, 0, 0, 1, 1)");
  EXPECT_EQ(Eval("a:GetAnimation():GetWidth()"), "50");
  EXPECT_EQ(Count(Log(), warning), 1u);
  EXPECT_EQ(failures, 0);
}

TEST_F(ScriptedScreens, ClonesCopyTheSourceBesideIt) {
  Run("p = Make('p', 10, 10, 0); s = Make('s', 5, 6, 7); s:AttachTo(p); s:SetAngle(30); s:SetScaleXY(2, 3)\n"
      "t = Make('t', 300, 300, 0)\n"
      "c = screen:CloneObject('s', 'c')");
  EXPECT_EQ(Eval("string.format('%g %g %g %g %g %g', c:GetX(), c:GetY(), c:GetZ(), c:GetAngle(), c:GetScaleX(), "
                 "c:GetScaleY())"),
            "5 6 7 30 2 3");
  EXPECT_EQ(Eval("c:GetParent() == p and c:GetAnimation() ~= s:GetAnimation()"), "true");

  // Onto a registered name: reported, and that object takes the source's place.
  Run("again = screen:CloneObject('s', 't')");
  EXPECT_TRUE(Reported("t - object already registered."));
  EXPECT_EQ(Eval("again == t and t:GetParent() == p and t:GetX() == 5 and t:GetZ() == 7"), "true");

  EXPECT_EQ(Eval("screen:CloneObject('nobody', 'x')"), "nil");
  EXPECT_TRUE(Reported("nobody - object hasn't been registered."));
  EXPECT_EQ(Eval("screen:HasObject('x')"), "false");
  EXPECT_EQ(failures, 2);
}

TEST_F(ScriptedScreens, DeletingGoesDepthFirstAndTellsTheScriptFirst) {
  Run("p = Make('p', 100, 100, 1); c = Make('c', 0, 0, 2); g = Make('g', 0, 0, 3); other = Make('o', 0, 0, 0)\n"
      "c:AttachTo(p); g:AttachTo(c)\n"
      "loose = CreateObject('loose', g)\n"  // not registered: goes with the tree
      "SM:SetCurrentScreen(screen)");
  EXPECT_EQ(MoveTo(110, 110), "move 110,110 from 0,0 | MouseEnter g");
  Events().clear();
  Run("screen:DeleteObject('p')");
  EXPECT_EQ(JoinedEvents(), "MouseLeave g");
  for (const char* name : {"p", "c", "g"}) EXPECT_EQ(Eval(std::string("screen:HasObject('") + name + "')"), "false");
  EXPECT_EQ(Eval("p:IsVisible() or c:IsVisible() or g:IsVisible() or loose:IsVisible()"), "false");
  EXPECT_EQ(Eval("screen:GetObjectNames():size()"), "1");
  EXPECT_EQ(MoveTo(111, 111), "move 111,111 from 110,110");  // nothing stale under the mouse

  // A child that has taken its parent's name is its own object: no endless descent.
  Run("q = Make('q', 0, 0, 0); r = Make('r', 0, 0, 0); r:AttachTo(q); r:SetName('q')\n"
      "screen:DeleteObject('q')");
  EXPECT_EQ(Eval("screen:GetObjectNames():size() .. ' ' .. tostring(q:IsVisible() or r:IsVisible())"), "1 false");

  Run("screen:DeleteObject('p')");
  EXPECT_TRUE(Reported("p - object hasn't been registered."));
  EXPECT_EQ(failures, 1);
}

TEST_F(ScriptedScreens, ObjectsDestroyedElsewhereLeaveTheRegistry) {
  Run("a = Make('a', 100, 100, 1); p = Make('p', 0, 0, 0); c = Make('c', 0, 0, 0); c:AttachTo(p)\n"
      "SM:SetCurrentScreen(screen)");
  MoveTo(110, 110);
  Run("a:Destroy(); p:Destroy()");
  EXPECT_EQ(Eval("screen:GetObjectNames():size()"), "0");
  EXPECT_EQ(Eval("screen:HasObject('a') or screen:HasObject('c')"), "false");
  EXPECT_EQ(Eval("screen:GetObject('c')"), "nil");
  EXPECT_TRUE(Reported("c - object hasn't been registered."));
  EXPECT_EQ(Eval("screen:GetObjectUnderMouse()"), "nil");
  // Deleted at the next update; the registry and the routing go on without them.
  EXPECT_EQ(MoveTo(120, 120), "move 120,120 from 110,110");
  Run("b = Make('a', 100, 100, 1)");  // the name is free again
  EXPECT_EQ(MoveTo(121, 121), "move 121,121 from 120,120 | MouseEnter a");
  EXPECT_EQ(failures, 1);
}

TEST_F(ScriptedScreens, PositionsAndDepthsOfTheRegistry) {
  EXPECT_EQ(Eval("screen:GetMaxObjectZ()"), "0");
  EXPECT_TRUE(Reported("Assertion failed: (!objects_.empty()) "));
  Run("a = Make('a', 100, 100, 1); b = Make('b', 100, 100, 5); c = Make('c', 100, 100, -2); c:AttachTo(b)");
  EXPECT_EQ(Eval("screen:GetMaxObjectZ() .. ' ' .. screen:GetMinObjectZ()"), "5 1");  // c stands at 5 - 2
  Run("screen:SetZ(10)");
  EXPECT_EQ(Eval("screen:GetMaxObjectZ() .. ' ' .. screen:GetMinObjectZ()"), "15 11");

  // Found whatever the screen's input flags; the routing then leaves the mouse alone.
  Run("screen:SetAcceptUserInput(false)");
  EXPECT_EQ(Eval("screen:GetObjectInPosition(110, 110) == b"), "true");
  EXPECT_EQ(Eval("screen:GetObjectInPosition(10, 10)"), "nil");
  EXPECT_EQ(MoveTo(110, 110), "move 110,110 from 0,0");

  // The hit-test counter of named objects: two raises need two lowerings.
  CScriptedScreen* screen = TheScreen();
  screen->AdjustObjectsCounter({"b", "c"}, false);
  screen->AdjustObjectsCounter({"b", "c"}, true);
  screen->AdjustObjectsCounter({"b", "c", "missing"}, true);
  screen->AdjustObjectsCounter({"b", "c"}, false);
  EXPECT_EQ(Eval("screen:GetObjectInPosition(110, 110) == a"), "true");
  screen->AdjustObjectsCounter({"b", "c"}, false);
  EXPECT_EQ(Eval("screen:GetObjectInPosition(110, 110) == b"), "true");
  EXPECT_TRUE(Reported("missing - object hasn't been registered."));
  EXPECT_EQ(failures, 2);
}

}  // namespace
