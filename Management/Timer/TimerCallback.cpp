/*
 * Counts one callback down and runs it in the Update after its time is used up.
 */
#include "Management/Timer/TimerCallback.h"

#include "Log/ErrorReport.h"

namespace ORN {

ITimerCallback::ITimerCallback(float delay, std::optional<float> period)
    : repeat_(period.has_value()), period_(period.value_or(0.0f)), timeLeft_(delay) {}

void ITimerCallback::Update(float seconds) {
  ORN_ASSERT(!IsDead(), "");
  // With a delay of 1.0 and frames of 0.5, two calls count down and the third runs.
  if (timeLeft_ <= 0.0f) {
    Execute();
    if (repeat_) {
      timeLeft_ = period_;
    } else {
      dead_ = true;
    }
    return;
  }
  timeLeft_ -= seconds;
}

}  // namespace ORN
