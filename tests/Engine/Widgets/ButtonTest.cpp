// Buttons driven through the real event path: the listener's calls and the action in
// their order, the pressed look, hit tests, the state animations and their switching,
// the smooth-over fade, and each state's pixels read back from the window.

#include "Engine/Widgets/ButtonObject.h"
#include "tests/Engine/Widgets/WidgetHarness.h"

namespace {

using ORN::Test::Events;
using ORN::Test::JoinedEvents;
using ORN::Test::SameColour;

// A screen class that notes what its buttons tell it.
const char kScreenClass[] = R"lua(
ButtonScreen = {}
ButtonScreen.__index = ButtonScreen
setmetatable(ButtonScreen, {__call = function(class, screen) return setmetatable({}, class) end})
function ButtonScreen:MouseCallbacksAllowed() return false end
function ButtonScreen:OnUpdate(seconds) end
for _, name in ipairs({"OnButtonPress", "OnButtonDepress", "OnButtonMouseEnter", "OnButtonMouseLeave",
                       "OnBeforeSendWidgetAction", "OnAfterSendWidgetAction"}) do
  ButtonScreen[name] = function(self, button) Note(name:gsub("^On", "") .. " " .. button) end
end
for _, name in ipairs({"OnShow", "OnHide", "OnGainFocus", "OnLostFocus", "OnDestroy"}) do
  ButtonScreen[name] = function(self) end
end
)lua";

// Red default, green over and blue down animations of 40 x 20, at (100, 100).
class Buttons : public ORN::Test::WidgetHarness {
 protected:
  void SetUp() override {
    Run("screen = CreateScriptedScreen('ButtonScreen', [[" + Script("ButtonScreen.lua", kScreenClass) + "]])");
    Run("RED, GREEN, BLUE, WHITE = 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF\n"
        "function Clicked(button) Note('action ' .. button:GetName()) end\n"
        "function MakeButton(default, over, down)\n"
        "  local b = CreateButton(default, over, down, 'ok', screen)\n"
        "  b:SetXY(100, 100); b:SetVisible(true); b:SetAction('Clicked')\n"
        "  return b\n"
        "end\n"
        "b = MakeButton(CreateSolidAnimation(40, 20, RED), CreateSolidAnimation(40, 20, GREEN),"
        "               CreateSolidAnimation(40, 20, BLUE))");
    Frame();
    Events().clear();
  }
  // Pushes the input, runs a frame, and answers what was noted in it.
  std::string Step(const std::function<void()>& input = [] {}) {
    Events().clear();
    input();
    Frame();
    return JoinedEvents();
  }
  std::uint32_t Drawn() {
    Draw();
    return At(120, 110);
  }
};

TEST_F(Buttons, AClickTellsTheListenerThenSendsTheActionAndHoldsThePressedLook) {
  EXPECT_EQ(Step([&] { MoveMouse(110, 110); }), "ButtonMouseEnter ok");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kGreen));
  EXPECT_EQ(Step([&] { Press(); }), "ButtonPress ok");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kBlue));
  EXPECT_EQ(Step([&] { Release(); }),
            "ButtonDepress ok | BeforeSendWidgetAction ok | action ok | AfterSendWidgetAction ok");
  // The pressed look: the down animation, no input, not enabled as a widget.
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kBlue));
  EXPECT_EQ(Eval("b:IsWidgetEnabled()"), "false");
  // At its end the hover is tested again (and told again).
  EXPECT_EQ(Step(), "ButtonMouseEnter ok");
  EXPECT_EQ(Eval("b:IsWidgetEnabled()"), "true");
  Step();
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kGreen));

  // A longer pressed look swallows a second click.
  Run("b:SetPressedStateDuration(0.25)");
  EXPECT_EQ(Eval("b:GetPressedStateDuration()"), "0.25");
  Step([&] { Press(); });
  Step([&] { Release(); });
  EXPECT_EQ(Step([&] {
              Press();
              Release();
            }),
            "");
  EXPECT_EQ(Step(), "");
  EXPECT_EQ(Step(), "ButtonMouseEnter ok");
}

TEST_F(Buttons, APressDraggedOffTellsTheReleaseButSendsNothing) {
  Step([&] { MoveMouse(110, 110); });
  Step([&] { Press(); });
  EXPECT_EQ(Step([&] { MoveMouse(300, 300); }), "ButtonMouseLeave ok");
  EXPECT_EQ(Step([&] { Release(); }), "ButtonDepress ok");
  EXPECT_EQ(Eval("b:IsWidgetEnabled()"), "false");  // the pressed time all the same
  Step();
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kRed));

  // Entering with the left button held from a press elsewhere shows the default.
  Step([&] { Press(); });
  EXPECT_EQ(Step([&] { MoveMouse(110, 110); }), "ButtonMouseEnter ok");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kRed));
  Step([&] { Release(); });
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kGreen));
}

TEST_F(Buttons, EnterAndLeaveHandlersAndPausing) {
  Run("function Entered() Note('entered') end\n"
      "Watcher = {tag = 'left'}\n"
      "function Watcher:Left() Note(self.tag) end\n"
      "b:SetEventHandlerOnEnter('Entered'); b:SetEventHandlerOnLeave('Left', Watcher)");
  EXPECT_EQ(Step([&] { MoveMouse(110, 110); }), "entered | ButtonMouseEnter ok");
  Events().clear();
  Run("b:Stop()");
  EXPECT_EQ(JoinedEvents(), "left | ButtonMouseLeave ok");
  EXPECT_EQ(Step([&] { Press(); }), "");
  Step([&] { Release(); });
  Events().clear();
  Run("b:Go()");
  EXPECT_EQ(JoinedEvents(), "entered | ButtonMouseEnter ok");

  // Disabled: grey, the default animation, nothing told.
  Step([&] { MoveMouse(300, 300); });
  Run("b:SetEnabled(false)");
  EXPECT_EQ(Step([&] { MoveMouse(110, 110); }), "");
  EXPECT_EQ(Step([&] { Press(); }), "");
  EXPECT_EQ(Step([&] { Release(); }), "");
  EXPECT_TRUE(SameColour(Drawn(), 0xFFA00000u));
}

// A screen made current over the button's screen takes the button's hover away (its
// listener hears it left, and it is drawn in its default look); when the screen above
// starts closing and hands the focus back, the button under the mouse is hovered again.
TEST_F(Buttons, AScreenLosingTheFocusEndsItsButtonsHover) {
  Run("b:AttachTo(screen); SM:SetCurrentScreen(screen)");
  EXPECT_EQ(Step([&] { MoveMouse(110, 110); }), "ButtonMouseEnter ok");
  Run("above = CreateScriptedScreen('ButtonScreen', [[" + Script("ButtonScreen.lua", kScreenClass) + "]])");
  Events().clear();
  Run("SM:SetCurrentScreen(above)");
  EXPECT_EQ(JoinedEvents(), "ButtonMouseLeave ok");
  EXPECT_EQ(Eval("b:IsMouseOver()"), "false");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kRed));
  EXPECT_EQ(Step([&] { MoveMouse(112, 110); }), "");  // paused: no tracking

  Run("above:ScreenDestroy(); SM:SetCurrentScreen(screen)");
  EXPECT_EQ(Step(), "ButtonMouseEnter ok");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kGreen));
  EXPECT_EQ(failures, 0);
}

TEST_F(Buttons, HitTestsTakeOpaquePixelsOrTheRectangle) {
  // The over animation is opaque on its left half only (100-119).
  Run("b:Destroy(); b = MakeButton(CreateSolidAnimation(40, 20, RED), CreatePictureAnimation(40, 20, GREEN, 1, 0, 20),"
      "                            CreateSolidAnimation(40, 20, BLUE))");
  const struct {
    const char* setup;
    int x;
    bool hit;
  } cases[] = {
      {"", 110, true},
      {"", 130, false},  // a clear pixel inside the picture
      {"b:SetRect(100, 100, 40, 20); b:UseRectHitTestOnly(true)", 130, true},
      {"b:SetRect(100, 100, 10, 20); b:UseRectHitTestOnly(true)", 115, false},  // the rectangle only
      {"b:SetRect(100, 100, 10, 20); b:UseRectAndTextureHitTest(true)", 105, true},
      {"b:SetRect(100, 100, 10, 20); b:UseRectAndTextureHitTest(true)", 115, true},   // opaque
      {"b:SetRect(100, 100, 10, 20); b:UseRectAndTextureHitTest(true)", 130, false},  // neither
      {"b:SetOpacity(0.0005)", 110, false},
      {"b:Hide()", 110, false},
      {"b:SetIgnoreHitTest(true)", 110, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + " at " + std::to_string(c.x));
    Run(c.setup);
    Step([&] { MoveMouse(c.x, 110); });
    EXPECT_EQ(Eval("b:IsMouseOver()"), c.hit ? "true" : "false");
    Step([&] { MoveMouse(300, 300); });
    Run("b:UseRectHitTestOnly(false); b:UseRectAndTextureHitTest(false); b:SetOpacity(1); b:Show();"
        "b:SetIgnoreHitTest(false)");
  }
}

TEST_F(Buttons, TheOverScaleAndTheCaption) {
  Run("b:SetMouseOverScale(1.1); b:SetTitle('Mr. OK'); c = b:GetCaption(); c:SetFont(FONT);"
      "c:SetHighlightColor('FFFFFF00')");
  EXPECT_EQ(Eval("c:GetName()"), "ok_text");
  EXPECT_EQ(Eval("b:GetTitle()"), "Mr.^OK");
  EXPECT_EQ(Eval("c:GetParent() == b and c:GetZ()"), "1");
  Run("b:SetTitle('OK')");
  Step();
  Draw();
  // The caption "OK" (20 wide) is centred on the button's position, in front of it.
  EXPECT_EQ(Runs(105), "90-97 100-139");
  EXPECT_TRUE(SameColour(At(103, 105), ORN::Test::kWhite));
  // Hovered: the button grows by 10 % about its hot spot; the caption keeps its size and
  // takes its highlight colour.
  Step([&] { MoveMouse(110, 110); });
  Draw();
  EXPECT_EQ(Runs(105), "90-97 100-143");
  EXPECT_EQ(ColumnRuns(130), "100-121");
  EXPECT_TRUE(SameColour(At(103, 105), 0xFFFFFF00u));
  // Disabled buttons do not grow.
  Run("b:SetEnabled(false)");
  Draw();
  EXPECT_EQ(Runs(115), "100-139");
}

TEST_F(Buttons, SmoothOverAnimationsFadeInAndOut) {
  // A white square of 10 at 50 pixels right of the button, fading over half a second;
  // every frame is a tenth of a second.
  Run("b:AddAnimationOverSmooth(CreateSolidAnimation(10, 10, WHITE), 0.5, 50, 0)");
  const auto square = [&] {
    Draw();
    return static_cast<int>(At(155, 105) & 0xFF);
  };
  EXPECT_EQ(square(), 0);
  Step([&] { MoveMouse(110, 110); });
  Step();
  EXPECT_NEAR(square(), 102, 2);  // 0.2 of 0.5 seconds
  Step();
  Step();
  Step();
  EXPECT_NEAR(square(), 255, 2);
  Step([&] { MoveMouse(300, 300); });
  EXPECT_NEAR(square(), 204, 2);
  Step();
  Step();
  Step();
  Step();
  EXPECT_EQ(square(), 0);

  // One of no duration shows whole while the over animation is the target.
  Run("b:AddAnimationOverSmooth(CreateSolidAnimation(10, 10, WHITE), 0, 70, 0)");
  Step([&] { MoveMouse(110, 110); });
  Draw();
  EXPECT_TRUE(SameColour(At(175, 105), ORN::Test::kWhite));
  Step([&] { MoveMouse(300, 300); });
  Draw();
  EXPECT_TRUE(SameColour(At(175, 105), ORN::Test::kBlack));
}

TEST_F(Buttons, StateAnimationsSwitchSynchronouslyOrWithInertia) {
  // Still animations (speed 0): only the switching moves their frames.
  Run("function Frames(count, colour) return CreatePictureAnimation(40, 20, colour, count, 0, 40) end\n"
      "b:Destroy(); b = MakeButton(Frames(8, RED), Frames(8, GREEN), Frames(8, BLUE))\n"
      "default, over = b:GetAnimationDefault(), b:GetAnimationOver()");
  Step([&] { MoveMouse(110, 110); });
  Run("over:SetFrame(5)");
  Step([&] { MoveMouse(300, 300); });
  EXPECT_EQ(Eval("default:GetFrame()"), "5");
  EXPECT_EQ(Eval("over:GetFrame()"), "0");  // rewound

  // A default animation with fewer frames starts at 0; so does any without synchrony.
  Run("b:SetAnimationDefault(Frames(4, RED)); default = b:GetAnimationDefault()");
  Step([&] { MoveMouse(110, 110); });
  Run("over:SetFrame(5)");
  Step([&] { MoveMouse(300, 300); });
  EXPECT_EQ(Eval("default:GetFrame()"), "0");

  // Inertia: leaving waits until the over animation is back at frame 0; a press does not.
  Run("b:SetAnimationInertia(true)");
  EXPECT_EQ(Eval("b:IsAnimationInertia() and b:IsAnimationSynchronous()"), "true");
  Step([&] { MoveMouse(110, 110); });
  Run("over:SetFrame(3)");
  Step([&] { MoveMouse(300, 300); });
  Step();
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kGreen));
  Run("over:SetFrame(0)");
  Step();
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kRed));
  Step([&] { MoveMouse(110, 110); });
  Run("over:SetFrame(3)");
  Step([&] { Press(); });
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kBlue));
  Step([&] { Release(); });
}

TEST_F(Buttons, AHiddenButtonThatWaitsKeepsItsPressedLook) {
  Run("b:DisableIfHidden(true); b:SetPressedStateDuration(0.15)");
  Step([&] { MoveMouse(110, 110); });
  Step([&] { Press(); });
  Step([&] { Release(); });
  Run("b:Hide()");
  Step();
  Step();
  Step();
  EXPECT_EQ(Eval("b:IsWidgetEnabled()"), "false");
  Run("b:Show()");
  Step();
  Step();
  EXPECT_EQ(Eval("b:IsWidgetEnabled()"), "true");
}

TEST_F(Buttons, StateAnimationsAreHeldOneByOne) {
  // Only the first animation set is shown until all three are there.
  Run("b:Destroy(); b = MakeButton(nil, CreateSolidAnimation(40, 20, GREEN), nil)");
  Step();
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kGreen));
  Run("b:SetAnimationDefault(CreateSolidAnimation(40, 20, RED))");
  Step([&] { MoveMouse(300, 300); });
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kGreen));

  // A replaced animation is deleted; nil leaves the role empty and is reported.
  Run("old = b:GetAnimationOver(); b:SetAnimationOver(nil)");
  EXPECT_EQ(Eval("old:GetAnimationDuration()"), "error: object no longer exists");
  EXPECT_EQ(Eval("b:GetAnimationOver()"), "nil");
  EXPECT_TRUE(Reported("Assertion failed: (anim) "));
  EXPECT_TRUE(Reported("Assertion failed: (newAnimation) "));
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kBlack)) << "it was the one shown";

  // An animation another holder has is copied, not shared.
  Run("b:SetAnimationOver(b:GetAnimationDefault())");
  EXPECT_EQ(Eval("b:GetAnimationOver() ~= b:GetAnimationDefault()"), "true");
  EXPECT_TRUE(Reported("The animation belongs to another object already; a copy is used - ok"));

  // The caption goes with the button; a caption destroyed alone leaves the button whole.
  Run("c = b:GetCaption(); c:Destroy()");
  Frame();
  EXPECT_EQ(Eval("b:GetCaption()"), "nil");
  Run("b:SetTitle('x')");
  EXPECT_EQ(Eval("b:GetTitle()"), "");
  Run("b:Destroy()");
  Frame();
  EXPECT_EQ(Eval("b:GetName()"), "error: object no longer exists");
}

}  // namespace
