// Scripts that hand the widget kinds nonsense: nil where an object belongs, dead handles,
// NaN, infinities, huge and negative numbers, empty and malformed texts, and actions that
// destroy or rebuild the widget that sends them. Every call either works or raises a Lua
// error, and the widgets go on updating and drawing soundly.

#include <ostream>
#include <string>

#include "tests/Engine/Widgets/WidgetKindsHarness.h"

namespace {

using ORN::Test::kRed;

// Argument lists (with their length, trailing nils count), methods of each kind, and
// `Hammer(widget, methods)` that calls each method with each list under pcall.
const char kHammer[] = R"lua(
local nan, inf = 0/0, 1/0
local function Args(...) return {n = select('#', ...), ...} end
local function Solid() return CreateSolidAnimation(20, 10, 0xFFFF0000) end
local dead = Solid(); DeleteAnimation(dead)
local lists = {
  Args(), Args(nil), Args(nil, nil), Args(nil, nil, nil, nil), Args(dead), Args(nil, nan, nan, nan),
  Args(nan), Args(nan, nan), Args(nan, nan, nan), Args(nan, nan, nan, nan),
  Args(inf), Args(inf, inf, inf, inf), Args(-inf, -inf, -inf, -inf),
  Args(-1), Args(-1, -1), Args(-1, -1, -1, -1), Args(1e12, 1e12, 1e12, 1e12), Args(-1e12, -1e12, 2e12, 2e12),
  Args(0), Args(0, 0, 0, 0), Args(1e-30), Args(1e-30, 1e-30), Args(1e-30, 1e-30, 1e-30, 1e-30),
  Args(""), Args("", ""), Args("", "", ""), Args("#zz"), Args("", nan), Args("x", -1), Args("x", 1e300),
  Args(true), Args(false), "animation",
}
LISTS = #lists
-- Calls each method with the list of that index, or with every list.
function Hammer(widget, methods, index)
  for _, method in ipairs(methods) do
    for i, list in ipairs(lists) do
      if not index or i == index then
        local animation = list == "animation" and Solid()
        if animation then list = Args(animation, nan, inf, -inf) end
        pcall(widget[method], widget, unpack(list, 1, list.n))
        -- Refused (and reported) when the widget took it.
        if animation then DeleteAnimation(animation) end
      end
    end
  end
end
local base = {"SetRect", "SetClippingRect", "SetXY", "SetScale", "SetOpacity", "AttachTo", "SetAction",
              "SetKeyShortcut", "SetActionSound", "SetMouseOverSound", "SetEnabled"}
KINDS = {
  {function() return CreateButton(Solid(), Solid(), Solid(), "b", nil) end,
   {"AddAnimationOverSmooth", "SetAnimationDefault", "SetAnimationOver", "SetAnimationDown", "SetEventHandlerOnEnter",
    "SetEventHandlerOnLeave", "SetMouseOverScale", "SetPressed", "SetPressedStateDuration", "SetTitle"}},
  {function() return CreateButton(nil, nil, nil, "", nil) end, {"SetPressed", "SetTitle", "SetMouseOverScale"}},
  {function() return CreateCheckBox() end, {"SetChecked", "SetOnAnimation", "SetOffAnimation"}},
  {function() return CreateEditTextObject(FONT) end,
   {"SetText", "SetFont", "SetMaxLength", "SetTracking", "SetColor", "EnableAutoScaling"}},
  {function() return CreateListBoxObject() end,
   {"SetFontName", "AddItem", "SetRectSize", "SetFontScale", "SetLineHeight", "SetSelectedPos", "SetSelectAnimation",
    "AdjustSelectAnimation", "EnableAdaptiveSelectAnimationScale", "RemoveAllItems", "AddItem", "SetSelectedPos"}},
  {function() return CreateProgressBar(true) end,
   {"SetBackgroundAnimation", "SetProgressAnimation", "SetHorizontalMargin", "SetVerticalMargin", "SetProgress",
    "SetProgressSpeed"}},
  {function() return CreateSlider() end,
   {"SetThumbSize", "SetValue", "SetBackgroundAnimation", "SetFillAnimation", "SetThumbAnimation", "SetThumbButton",
    "SetVerticalOrientation"}},
  {function() return CreateTextObject(FONT, "text") end,
   {"SetFont", "SetText", "SetBackgroundAnimation", "EnableAdaptiveBackgroundAnimationScale", "EnableClipping",
    "SetTextAlignment", "GetHeight", "GetWidth", "EnableAutoScaling", "SetBorderSize", "SetColor", "SetScale",
    "SetSpacing", "ExplodeText"}},
}
for _, kind in ipairs(KINDS) do table.insert(kind, base) end
)lua";

class WidgetScriptInput : public ORN::Test::WidgetKindsHarness {};

TEST_F(WidgetScriptInput, EveryKindTakesNonsenseFromScripts) {
  Run(kHammer);
  const int kinds = std::stoi(Eval("#KINDS"));
  const int lists = std::stoi(Eval("LISTS"));
  for (int kind = 1; kind <= kinds; ++kind) {
    const std::string k = "KINDS[" + std::to_string(kind) + "]";
    SCOPED_TRACE(k);
    Run("w = " + k + "[1](); w:SetRect(10, 10, 200, 100); w:Show()");
    // Each list in turn, then a frame drawn with what it left.
    for (int list = 1; list <= lists; ++list) {
      const std::string index = std::to_string(list);
      Run("Hammer(w, " + k + "[2], " + index + "); Hammer(w, " + k + "[3], " + index + "); w:Show()");
      Frame();
      Draw();
    }
    // Destroyed but not yet deleted, then a dead handle: the same calls once more.
    Run("w:Destroy(); Hammer(w, " + k + "[2])");
    Frame();
    Run("Hammer(w, " + k + "[2])");
  }
  // Nothing the widgets did to the drawing state outlives them.
  Run("CreateTestWidget('probe', 300, 300, 20, 20); p = CreateGameObject('p', CreateSolidAnimation(20, 20, 0xFFFF0000), 300, 300, 0, 0, 1, 1); p:Show()");
  Frame();
  Draw();
  EXPECT_TRUE(ORN::Test::SameColour(At(310, 310), kRed));
}

// Actions that pull the ground from under the widget sending them. The clicks, drags and
// Enter keys go on over the widget for three rounds.
struct SActionCase {
  const char* make;    // makes `w`
  const char* action;  // the body of the action "Act"
};

const SActionCase kActions[] = {
    {"w = CreateButton(CreateSolidAnimation(200, 100, RED), nil, nil, 'b', nil)", "w:Destroy()"},
    {"w = CreateButton(CreateSolidAnimation(200, 100, RED), nil, nil, 'b', nil); w:SetEventHandlerOnEnter('Act')",
     "w:Destroy()"},
    {"w = CreateButton(CreateSolidAnimation(200, 100, RED), nil, nil, 'b', nil)",
     "w:SetAnimationDefault(nil); local caption = w:GetCaption(); if caption then caption:Destroy() end"},
    {"w = CreateCheckBox(); w:SetOnAnimation(CreateSolidAnimation(200, 100, RED))",
     "w:SetChecked(not w:IsChecked()); w:SetOnAnimation(nil)"},
    {"w = CreateListBoxObject(); w:SetFontName(FONT); w:SetRectSize(200, 100); w:AddItem('a', 1); w:AddItem('b', 2)",
     "w:RemoveAllItems(); w:SetFontName('')"},
    {"w = CreateListBoxObject(); w:SetFontName(FONT); w:SetRectSize(200, 100); w:AddItem('a', 1)", "w:Destroy()"},
    {"w = CreateSlider(); w:SetThumbSize(10); t = CreateButton(CreateSolidAnimation(10, 100, RED), nil, nil, 't', nil); "
     "w:SetThumbButton(t)",
     "if not gone then gone = true; t:Destroy() end"},
    {"w = CreateSlider(); w:SetThumbSize(10); t = CreateButton(CreateSolidAnimation(10, 100, RED), nil, nil, 't', nil); "
     "w:AttachTo(t); w:SetThumbButton(t)",
     "w:SetValue(0/0); w:SetThumbSize(1e30)"},
    {"w = CreateEditTextObject(FONT)", "w:SetText(''); w:SetMaxLength(0); w:Destroy()"},
};

void PrintTo(const SActionCase& c, std::ostream* out) { *out << c.action; }

class WidgetActions : public ORN::Test::WidgetKindsHarness, public ::testing::WithParamInterface<SActionCase> {};

TEST_P(WidgetActions, SurviveWhatTheirActionsDo) {
  const SActionCase& c = GetParam();
  Run(std::string("RED = 0xFFFF0000\nfunction Act() ") + c.action + " end\n" + c.make +
      "\nw:SetRect(10, 10, 200, 100); w:SetAction('Act'); w:Show()");
  for (int round = 0; round < 3; ++round) {
    MoveMouse(100, 60);
    Frame();
    Press();
    Frame();
    MoveMouse(150, 60);
    Frame();
    Release();
    Frame();
    Key(SDLK_RETURN, true);
    Frame();
    Key(SDLK_RETURN, false);
    MoveMouse(400, 400);
    Frame(2);
    Draw();
  }
  EXPECT_EQ(Eval("1"), "1");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WidgetActions, ::testing::ValuesIn(kActions));

}  // namespace
