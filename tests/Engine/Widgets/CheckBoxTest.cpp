// Check boxes clicked through the real event path, and their animations read back from
// the window.

#include "tests/Engine/Widgets/WidgetHarness.h"

namespace {

using ORN::Test::Events;
using ORN::Test::JoinedEvents;
using ORN::Test::SameColour;

// A box at (100, 100) with its rectangle, a green on and a red off animation of 20 x 20,
// and an action that notes the state it sees.
class CheckBoxes : public ORN::Test::WidgetHarness {
 protected:
  void SetUp() override {
    Run("box = CreateCheckBox(); box:SetXY(100, 100); box:SetRect(100, 100, 20, 20); box:SetVisible(true)\n"
        "box:SetOnAnimation(CreateSolidAnimation(20, 20, 0xFF00FF00))\n"
        "box:SetOffAnimation(CreateSolidAnimation(20, 20, 0xFFFF0000))\n"
        "function Toggled(b) Note('action ' .. tostring(b:IsChecked())) end\n"
        "box:SetAction('Toggled')");
    MoveMouse(110, 110);
    Frame();
  }
  void Click(int x = 110, int y = 110) {
    MoveMouse(x, y);
    Frame();
    Press();
    Frame();
    Release();
    Frame();
  }
  std::uint32_t Drawn() {
    Draw();
    return At(110, 110);
  }
};

TEST_F(CheckBoxes, AClickFlipsTheStateBeforeTheAction) {
  EXPECT_EQ(Eval("box:IsChecked()"), "false");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kRed));
  Click();
  EXPECT_EQ(JoinedEvents(), "action true");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kGreen));
  Click();
  EXPECT_EQ(JoinedEvents(), "action true | action false");

  // "SetChecked" sends nothing; a press released off the box changes nothing.
  Events().clear();
  Run("box:SetChecked(true)");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kGreen));
  Press();
  Frame();
  MoveMouse(300, 300);
  Frame();
  Release();
  Frame();
  EXPECT_EQ(Eval("box:IsChecked()"), "true");
  EXPECT_EQ(JoinedEvents(), "");
}

TEST_F(CheckBoxes, ADisabledBoxIgnoresClicksAndDimsOnlyItsOnAnimation) {
  Run("box:SetChecked(true); box:SetEnabled(false)");
  Click();
  EXPECT_EQ(Eval("box:IsChecked()"), "true");
  EXPECT_EQ(JoinedEvents(), "");
  EXPECT_TRUE(SameColour(Drawn(), 0xFF004C00u));  // 30 % of its alpha
  Run("box:SetChecked(false)");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kRed));  // the off animation at full alpha

  // The parent's opacity fades the on animation, not the off one.
  Run("box:SetEnabled(true); p = CreateTestWidget('p'); box:AttachTo(p); p:SetOpacity(0.5)");
  EXPECT_TRUE(SameColour(Drawn(), ORN::Test::kRed));
  Run("box:SetChecked(true)");
  EXPECT_TRUE(SameColour(Drawn(), 0xFF007F00u));
}

TEST_F(CheckBoxes, ACheckedBoxWithoutOnAnimationShowsTheOffOne) {
  Run("plain = CreateCheckBox(); plain:SetXY(200, 100); plain:SetVisible(true); plain:SetChecked(true)\n"
      "plain:SetOffAnimation(CreateSolidAnimation(20, 20, 0xFFFF0000))");
  Draw();
  EXPECT_TRUE(SameColour(At(210, 110), ORN::Test::kRed));
  // A new off animation deletes the old one.
  Run("a = CreateSolidAnimation(20, 20, 0xFF0000FF); plain:SetOffAnimation(a); "
      "plain:SetOffAnimation(CreateSolidAnimation(20, 20, 0xFFFFFFFF))");
  EXPECT_EQ(Eval("a:GetAnimationDuration()"), "error: object no longer exists");
  Draw();
  EXPECT_TRUE(SameColour(At(210, 110), ORN::Test::kWhite));
}

}  // namespace
