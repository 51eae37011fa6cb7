#include <gtest/gtest.h>

#include "lle/lleFrameTimer.h"

namespace {

TEST(lleFrameTimer, StallsCountAsOneOrdinaryFrame) {
  lleFrameTimer paced;
  paced.SetFps(60);
  paced.Reset(1000.0);
  paced.BeginFrame(1500.0);  // a 500 ms stall
  EXPECT_DOUBLE_EQ(paced.Delta(), 1.0 / 60.0);

  lleFrameTimer unpaced;
  unpaced.Reset(1000.0);
  unpaced.BeginFrame(1500.0);
  EXPECT_DOUBLE_EQ(unpaced.Delta(), 0.01);

  unpaced.BeginFrame(1700.0);  // exactly 0.2 s is kept
  EXPECT_DOUBLE_EQ(unpaced.Delta(), 0.2);
  EXPECT_DOUBLE_EQ(unpaced.Total(), 0.21);
}

TEST(lleFrameTimer, DueAndPacing) {
  lleFrameTimer timer;
  EXPECT_TRUE(timer.IsDue(1.0));  // unpaced: always due
  timer.SetFps(50);
  EXPECT_DOUBLE_EQ(timer.FrameTime(), 20.0);
  EXPECT_FALSE(timer.IsDue(18.0));
  EXPECT_TRUE(timer.IsDue(20.0));
  timer.SetFps(0);
  EXPECT_FALSE(timer.Paced());
  timer.SetFps(-5);
  EXPECT_FALSE(timer.Paced());
}

TEST(lleFrameTimer, FramesPerSecondCountsTheLastWholeSecond) {
  lleFrameTimer timer;
  timer.SetFps(50);
  timer.Reset(0.0);
  double now = 0.0;
  for (int i = 0; i < 50; ++i) {
    now += 20.0;
    timer.BeginFrame(now);
  }
  EXPECT_EQ(timer.Fps(), 0);  // the first second is not over yet
  now += 20.0;
  timer.BeginFrame(now);      // 1020 ms: the window closes with 50 frames counted
  EXPECT_EQ(timer.Fps(), 50);
  EXPECT_NEAR(timer.Total(), 1.02, 1e-9);
}

}  // namespace
