#include <gtest/gtest.h>

#include <vector>

#include "Management/Timer/Timer.h"

namespace {

using ORN::CTimer;

TEST(Timer, OneShotRunsOneTickAfterItsCountdown) {
  CTimer timer;
  int runs = 0;
  int ranAt = -1;
  timer.AddCallback([&] { ++runs; }, 0.6f);
  timer.Update(1.0f / 60.0f);  // joins the active list
  for (int tick = 1; tick <= 60 && ranAt < 0; ++tick) {
    timer.Update(1.0f / 60.0f);
    if (runs == 1) ranAt = tick;
  }
  EXPECT_EQ(ranAt, 37);  // 36 ticks of countdown, then the run
  EXPECT_EQ(timer.Count(), 1u);  // dead, deleted in the next tick
  timer.Update(1.0f / 60.0f);
  EXPECT_EQ(timer.Count(), 0u);
  EXPECT_EQ(runs, 1);
}

TEST(Timer, ZeroDelayRunsInTheSecondUpdate) {
  CTimer timer;
  int runs = 0;
  timer.AddCallback([&] { ++runs; }, 0.0f);
  timer.Update(0.1f);
  EXPECT_EQ(runs, 0);
  timer.Update(0.1f);
  EXPECT_EQ(runs, 1);
}

TEST(Timer, RepeatingCallbacksRestartFromTheirPeriod) {
  CTimer timer;
  std::vector<int> ticks;
  int tick = 0;
  timer.AddCallback([&] { ticks.push_back(tick); }, 0.0f, 0.25f);
  for (tick = 0; tick < 12; ++tick) timer.Update(0.1f);
  // Runs at tick 1, then 0.25 s of countdown takes three ticks, the run a fourth.
  EXPECT_EQ(ticks, (std::vector<int>{1, 5, 9}));
}

TEST(Timer, CallbacksAddedDuringATickWaitForTheNext) {
  CTimer timer;
  std::vector<std::string> order;
  timer.AddCallback(
      [&] {
        order.push_back("outer");
        timer.AddCallback([&] { order.push_back("inner"); }, 0.0f);
      },
      0.0f);
  timer.Update(0.0f);
  timer.Update(0.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"outer"}));
  timer.Update(0.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST(Timer, ClearFromInsideACallbackStopsTheWalkSafely) {
  CTimer timer;
  int later = 0;
  timer.AddCallback([&] { timer.Clear(); }, 0.0f, 1.0f);  // repeating: re-armed after Clear
  timer.AddCallback([&] { ++later; }, 0.0f);
  timer.Update(0.0f);
  timer.Update(0.0f);  // the first clears; the second never runs
  EXPECT_EQ(later, 0);
  EXPECT_EQ(timer.Count(), 0u);
  timer.Update(0.0f);
  EXPECT_EQ(later, 0);
}

TEST(Timer, PausedTimerDoesNothing) {
  CTimer timer;
  int runs = 0;
  timer.AddCallback([&] { ++runs; }, 0.0f);
  timer.SetPaused(true);
  timer.Update(1.0f);
  timer.Update(1.0f);
  EXPECT_EQ(runs, 0);
  timer.SetPaused(false);
  timer.Update(1.0f);  // only now does it join the list
  EXPECT_EQ(runs, 0);
  timer.Update(1.0f);
  EXPECT_EQ(runs, 1);
}

TEST(Timer, AnEmptyFunctionThrows) {
  CTimer timer;
  timer.AddCallback(nullptr, 0.0f);
  timer.Update(0.0f);
  EXPECT_THROW(timer.Update(0.0f), std::bad_function_call);
}

}  // namespace
