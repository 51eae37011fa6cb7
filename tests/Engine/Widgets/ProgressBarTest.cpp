// Progress bars: the shown value's forward-only chase of the target over fixed updates,
// the speed, the filled part of the inner rectangle, and the fill under the background
// read back from the picture.

#include <cmath>
#include <vector>

#include "Engine/Widgets/ProgressBar.h"
#include "tests/Engine/Widgets/WidgetKindsHarness.h"

namespace {

using ORN::CProgressBar;

class ProgressBars : public ORN::Test::WidgetKindsHarness {
 protected:
  void SetUp() override {
    Run("bar = CreateProgressBar(true); bar:SetName('bar'); bar:SetRect(0, 0, 200, 40); bar:Show()");
    Frame();
  }
  CProgressBar* Bar() const { return Find<CProgressBar>("bar"); }
  // The shown value after each of the frames (0.1 s each).
  std::vector<float> Run(int frames) {
    std::vector<float> shown;
    for (int i = 0; i < frames; ++i) {
      Frame();
      shown.push_back(Bar()->GetCurrentProgress());
    }
    return shown;
  }
  using WidgetKindsHarness::Run;
};

TEST_F(ProgressBars, TheShownValueRunsForwardToTheTarget) {
  // 0.4 a second at the default speed: 0.04 a frame, full after 2.5 s.
  Run("bar:SetProgress(1)");
  const std::vector<float> rising = Run(30);
  EXPECT_NEAR(rising[4], 0.2f, 1e-5f);
  EXPECT_NEAR(rising[11], 0.48f, 1e-5f);
  EXPECT_FLOAT_EQ(rising[24], 1.0f);
  EXPECT_FLOAT_EQ(rising[29], 1.0f);

  // From 0.8 down to 0.2: on to full, round from empty, and up to 0.2; never backwards.
  Run("bar:SetProgress(0.8)");
  Run("bar:SetProgressSpeed(0)");
  Run(1);
  Run("bar:SetProgressSpeed(1); bar:SetProgress(0.2)");
  float last = Bar()->GetCurrentProgress();
  EXPECT_FLOAT_EQ(last, 0.8f);
  int wraps = 0;
  for (float shown : Run(15)) {
    if (shown < last) {
      ++wraps;
      EXPECT_NEAR(shown + 1.0f - last, 0.04f, 1e-5f);
    } else {
      EXPECT_LE(shown - last, 0.04f + 1e-5f);
    }
    EXPECT_LE(shown, 1.0f);
    last = shown;
  }
  EXPECT_EQ(wraps, 1);
  EXPECT_FLOAT_EQ(last, 0.2f);
  EXPECT_EQ(Eval("bar:GetProgress()"), "0.20000000298023");
  EXPECT_EQ(failures, 0);
}

TEST_F(ProgressBars, TargetsAreClampedAndSpeedsChecked) {
  struct Case {
    const char* target;
    const char* stored;
  };
  const Case cases[] = {{"1.5", "1"}, {"-0.2", "0"}, {"0.5", "0.5"}, {"0/0", "0"}};
  for (const Case& c : cases) {
    Run(std::string("bar:SetProgress(") + c.target + ")");
    EXPECT_EQ(Eval("bar:GetProgress()"), c.stored) << c.target;
  }
  // Speed 0: the next update jumps there.
  Run("bar:SetProgressSpeed(0); bar:SetProgress(0.75)");
  Run(1);
  EXPECT_FLOAT_EQ(Bar()->GetCurrentProgress(), 0.75f);

  // A negative speed is reported and kept; the shown value still runs forwards.
  Run("bar:SetProgressSpeed(-2); bar:SetProgress(1)");
  EXPECT_TRUE(Reported("Assertion failed: (speed >= 0) "));
  EXPECT_EQ(Eval("bar:GetProgressSpeed()"), "-2");
  EXPECT_NEAR(Run(1).back(), 0.83f, 1e-5f);
  Run("bar:SetProgressSpeed(0/0)");
  EXPECT_FLOAT_EQ(Run(1).back(), 1.0f);
  EXPECT_EQ(failures, 2);
}

TEST_F(ProgressBars, TheFillCoversThePartOfTheInnerRectangle) {
  Run("bar:SetProgressSpeed(0); bar:SetProgress(0.5); bar:SetHorizontalMargin(10); bar:SetVerticalMargin(5)");
  EXPECT_EQ(Eval("bar:GetCurrentProgressRect().x2"), "0");  // nothing drawn yet
  Run("bar:SetProgressAnimation(CreateColourAnimation(4, 4, 0xFF00FF00))");
  Frame();
  Draw();
  const char* rect = "string.format('%g %g %g %g', r.x1, r.y1, r.x2, r.y2)";
  EXPECT_EQ(Eval(std::string("(function() local r = bar:GetCurrentProgressRect(); return ") + rect + " end)()"),
            "10 5 100 35");

  // Vertical bars fill from the bottom.
  Run("vertical = CreateProgressBar(false); vertical:SetName('vertical'); vertical:SetRect(0, 0, 200, 40)\n"
      "vertical:SetProgressSpeed(0); vertical:SetProgress(0.5); vertical:SetHorizontalMargin(10)\n"
      "vertical:SetVerticalMargin(5); vertical:SetProgressAnimation(CreateColourAnimation(4, 4, 0xFF00FF00))\n"
      "vertical:Show()");
  Frame();
  Draw();
  EXPECT_EQ(Eval(std::string("(function() local r = vertical:GetCurrentProgressRect(); return ") + rect + " end)()"),
            "10 20 190 35");

  // Without the fill animation the rectangle stays as it was last drawn.
  Run("bar:SetProgressAnimation(nil); bar:SetProgress(1)");
  Frame();
  Draw();
  EXPECT_EQ(Eval("bar:GetCurrentProgressRect().x2"), "100");
  EXPECT_EQ(Eval("bar:GetProgressAnimation()"), "nil");
  EXPECT_EQ(failures, 0);
}

TEST_F(ProgressBars, TheFillIsStretchedUnderTheBackgroundAndTakesNoMouse) {
  Run("bar:SetRect(100, 100, 200, 40); bar:SetProgressSpeed(0); bar:SetProgress(0.25)\n"
      "bar:SetProgressAnimation(CreateColourAnimation(4, 4, 0xFF00FF00))\n"
      "bar:SetBackgroundAnimation(CreateColourAnimation(4, 4, 0x800000FF))\n"
      "bar:SetAction('Clicked'); function Clicked() Note('clicked') end");
  MoveMouse(150, 120);
  Press();
  Frame();
  Release();
  Frame();
  Draw();
  EXPECT_EQ(Eval("bar:IsMouseOver()"), "false");
  EXPECT_TRUE(ORN::Test::Events().empty());
  // Green under half-transparent blue, then the blue alone over black.
  EXPECT_TRUE(SpanNear(RowSpan(120, 0x008080), {100, 149}));
  EXPECT_TRUE(SpanNear(RowSpan(120, 0x000080), {150, 299}));
  EXPECT_TRUE(SpanNear(ColumnSpan(120, 0x008080), {100, 139}));

  // A bar whose rectangle was never set says so once and draws no fill.
  Run("loose = CreateProgressBar(true); loose:SetProgressAnimation(CreateColourAnimation(4, 4, 0xFF00FF00)); "
      "loose:Show()");
  Frame();
  Draw();
  Draw();
  EXPECT_TRUE(Reported("Assertion failed: (!rect.IsClean()) "));
  EXPECT_EQ(failures, 1);
}

}  // namespace
