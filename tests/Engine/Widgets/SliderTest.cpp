// Sliders: drags that commit while moving or at the release, horizontal and vertical
// tracks, the track without travel, and the background, fill and thumb read back from
// the picture.

#include "Engine/Widgets/ButtonObject.h"
#include "Engine/Widgets/Slider.h"
#include "tests/Engine/Widgets/WidgetKindsHarness.h"

namespace {

using ORN::CSlider;
using ORN::Test::Events;
using ORN::Test::JoinedEvents;

// A track from x = 100, 210 long, with a thumb of 10: the value is (x - 105) / 200.
class Sliders : public ORN::Test::WidgetKindsHarness {
 protected:
  void SetUp() override {
    Run("slider = CreateSlider(); slider:SetName('slider'); slider:SetRect(100, 200, 210, 20); slider:SetThumbSize(10); slider:Show()\n"
        "function Moved(widget) Note(string.format('%.3f', widget:GetValue())) end\n"
        "slider:SetAction('Moved')");
    Frame();
  }
  CSlider* Slider() const { return Find<CSlider>("slider"); }
  // Moves the pointer (with the button as it is) and runs a frame; the actions of it.
  std::string DragTo(int x, int y = 210) {
    Events().clear();
    MoveMouse(x, y);
    Frame();
    return JoinedEvents();
  }
  std::string Left(bool down) {
    Events().clear();
    Button(1, down);
    Frame();
    return JoinedEvents();
  }
};

TEST_F(Sliders, ContinuousDragsCommitEveryFrameAndAtTheRelease) {
  ASSERT_NE(Slider(), nullptr);
  DragTo(205);
  EXPECT_EQ(Left(true), "0.500");  // the press jumps to the pointer at once
  EXPECT_EQ(Eval("slider:IsDragging()"), "true");
  EXPECT_EQ(DragTo(255), "0.750");
  EXPECT_EQ(DragTo(400), "1.000");  // beyond the end, off the slider
  EXPECT_EQ(DragTo(20, 300), "0.000");
  MoveMouse(150, 300);
  EXPECT_EQ(Left(false), "0.225");  // the release commits where it happens
  EXPECT_EQ(Eval("slider:IsDragging()"), "false");
  EXPECT_EQ(DragTo(250), "");  // no drag, no action
  EXPECT_EQ(failures, 0);
}

TEST_F(Sliders, CommitOnReleaseKeepsTheValueUntilTheButtonComesUp) {
  Run("slider:SetContinuous(false); slider:SetValue(0.25)");
  DragTo(205);
  EXPECT_EQ(Left(true), "");
  EXPECT_EQ(DragTo(305), "");
  EXPECT_EQ(Eval("slider:GetValue()"), "0.25");
  // The thumb shows the value under the pointer: its centre at the end of its travel.
  EXPECT_FLOAT_EQ(Slider()->GetThumbOffset(), 100.0f);
  EXPECT_EQ(Left(false), "1.000");
  EXPECT_FLOAT_EQ(Slider()->GetThumbOffset(), 100.0f);

  // A disabled slider follows the pointer and keeps the value, but sends nothing.
  Run("slider:SetEnabled(false)");
  Left(true);
  DragTo(105);
  EXPECT_EQ(Left(false), "");
  EXPECT_EQ(Eval("slider:GetValue()"), "0");
  EXPECT_EQ(failures, 0);
}

TEST_F(Sliders, VerticalTracksRunDownAndTracksWithoutTravelKeepTheirValue) {
  Run("slider:SetVerticalOrientation(true); slider:SetRect(100, 100, 20, 210)");
  MoveMouse(110, 100);  // the top edge
  EXPECT_EQ(Left(true), "0.000");
  EXPECT_EQ(DragTo(110, 255), "0.750");
  EXPECT_EQ(Left(false), "0.750");

  // A track as long as the thumb gives the pointer nowhere to go: the value stays.
  Run("slider:SetThumbSize(210)");
  EXPECT_EQ(Left(true), "0.750");
  EXPECT_EQ(DragTo(110, 300), "0.750");
  EXPECT_EQ(Left(false), "0.750");
  EXPECT_FLOAT_EQ(Slider()->GetThumbOffset(), 0.0f);

  // Scripts may set any value; the thumb then stands beyond the end.
  Run("slider:SetThumbSize(10); slider:SetValue(1.5)");
  EXPECT_EQ(Eval("slider:GetValue()"), "1.5");
  EXPECT_FLOAT_EQ(Slider()->GetThumbOffset(), 200.0f);
  EXPECT_EQ(failures, 0);
}

TEST_F(Sliders, AThumbButtonLooksPressedDuringTheDragAndStaysAtTheThumb) {
  // The slider stands at the centre of its rectangle, so the button's place is the thumb's.
  Run("slider:SetXY(205, 210); slider:SetRect(100, 200, 210, 20)\n"
      "thumb = CreateButton(CreateSolidAnimation(10, 20, 0xFFFFFFFF), nil, nil, 'thumb', nil)\n"
      "thumb:SetAction('Moved'); slider:SetThumbButton(thumb)");
  auto* thumb = Find<ORN::CButtonObject>("thumb");
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(Eval("thumb:IsHitTestIgnored()"), "true");
  EXPECT_EQ(Eval("thumb:GetParent() == slider"), "true");
  Frame();
  EXPECT_FLOAT_EQ(thumb->GetScreenX(), 105.0f);

  DragTo(205);
  EXPECT_EQ(Left(true), "0.500");
  EXPECT_TRUE(thumb->IsPressed());
  EXPECT_FLOAT_EQ(thumb->GetScreenX(), 205.0f);
  for (const int x : {150, 260, 305}) {
    DragTo(x);
    EXPECT_FLOAT_EQ(thumb->GetScreenX(), static_cast<float>(x));
  }
  EXPECT_EQ(Left(false), "1.000");  // the slider's action only, never the button's
  EXPECT_FALSE(thumb->IsPressed());

  // A thumb button found pressed starts a drag; found pressed once the left button is up,
  // it ends it.
  MoveMouse(155, 210);
  Run("thumb:SetPressed(true)");
  Events().clear();
  Frame();
  EXPECT_EQ(Eval("slider:IsDragging()"), "true");
  Frame();
  EXPECT_EQ(Eval("slider:IsDragging()"), "false");
  EXPECT_EQ(JoinedEvents(), "0.250 | 0.250");
  EXPECT_FALSE(thumb->IsPressed());

  // A destroyed thumb button is forgotten, in the middle of a drag too.
  Left(true);
  Run("thumb:Destroy()");
  EXPECT_EQ(DragTo(105), "0.000");
  EXPECT_EQ(DragTo(305), "1.000");
  EXPECT_EQ(Left(false), "1.000");
  EXPECT_EQ(Slider()->GetThumbButton(), nullptr);
  Run("slider:SetThumbButton(nil)");
  EXPECT_EQ(failures, 0);
}

// The thumb button is hovered with the slider: its over look, with the enter and leave
// that a hovered button tells, and its down look for the whole of a drag, off the track
// too.
TEST_F(Sliders, TheThumbButtonIsHoveredWithTheSlider) {
  Run("slider:SetXY(205, 210); slider:SetRect(100, 200, 210, 20)\n"
      "thumb = CreateButton(CreateSolidAnimation(10, 20, 0xFFFF0000), CreateSolidAnimation(10, 20, 0xFF00FF00),\n"
      "                     CreateSolidAnimation(10, 20, 0xFF0000FF), 'thumb', nil)\n"
      "thumb:SetEventHandlerOnEnter('Entered'); thumb:SetEventHandlerOnLeave('Left')\n"
      "function Entered() Note('enter') end\n"
      "function Left() Note('leave') end\n"
      "slider:SetThumbButton(thumb)");
  auto* thumb = Find<ORN::CButtonObject>("thumb");
  ASSERT_NE(thumb, nullptr);
  const auto look = [&] {
    const ORN::CAnimation* shown = thumb->GetCurrentAnimation();
    return shown == thumb->GetAnimationOver() ? "over" : shown == thumb->GetAnimationDown() ? "down" : "default";
  };
  struct Step {
    const char* what;
    std::function<std::string()> act;
    const char* events;
    const char* look;
  };
  const Step steps[] = {
      {"away", [&] { return DragTo(400, 400); }, "", "default"},
      {"on the track", [&] { return DragTo(150); }, "enter", "over"},
      {"pressed", [&] { return Left(true); }, "0.225", "down"},
      {"dragged off", [&] { return DragTo(400, 400); }, "1.000", "down"},
      {"released off", [&] { return Left(false); }, "1.000 | leave", "default"},
      {"back on", [&] { return DragTo(300); }, "enter", "over"},
      {"away again", [&] { return DragTo(300, 300); }, "leave", "default"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(step.act(), step.events);
    Frame();  // the pressed look of a release lasts a moment
    EXPECT_STREQ(look(), step.look);
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Sliders, BackgroundFillAndThumbAreDrawnAtTheValue) {
  Run("slider:SetBackgroundAnimation(CreateColourAnimation(8, 8, 0xFF404040))\n"
      "slider:SetFillAnimation(CreateColourAnimation(210, 20, 0xFFFF0000))\n"
      "slider:SetThumbAnimation(CreateColourAnimation(10, 20, 0xFFFFFFFF))\n"
      "slider:SetValue(0.5)");
  Draw();
  // The fill reaches the thumb's centre (205); the thumb covers 200 to 209.
  EXPECT_TRUE(SpanNear(RowSpan(210, 0xFF0000), {100, 199}));
  EXPECT_TRUE(SpanNear(RowSpan(210, 0xFFFFFF), {200, 209}));
  EXPECT_TRUE(SpanNear(RowSpan(210, 0x404040), {210, 309}));
  EXPECT_TRUE(SpanNear(ColumnSpan(150, 0xFF0000), {200, 219}));
  EXPECT_FALSE(Slider()->IsClippingSet());  // the fill's clipping is taken away again

  // Half transparent, at a quarter: the thumb's centre at 155, its right half over black.
  Run("slider:SetBackgroundAnimation(nil); slider:SetOpacity(0.5); slider:SetValue(0.25)");
  Draw();
  EXPECT_TRUE(ORN::Test::SameColour(At(120, 210), 0x7F0000u));
  EXPECT_TRUE(SpanNear(RowSpan(210, 0x7F7F7F), {155, 159}));
  EXPECT_TRUE(ORN::Test::SameColour(At(170, 210), 0u, 0));
  EXPECT_EQ(failures, 0);
}

}  // namespace
