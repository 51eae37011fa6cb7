#pragma once
// A timed callback: runs once after a delay, or again and again with a period. Counted
// down by its timer with the frame time.

#include <functional>
#include <optional>

#include "Helpers/ObjectsTracker.h"

namespace ORN {

class ITimerCallback : private CObjectsTracker<ITimerCallback> {
 public:
  ITimerCallback(float delay, std::optional<float> period);
  virtual ~ITimerCallback() = default;
  ITimerCallback(const ITimerCallback&) = delete;
  ITimerCallback& operator=(const ITimerCallback&) = delete;

  virtual void Execute() = 0;

  // Runs the callback when no time is left, else counts down.
  void Update(float seconds);
  bool IsDead() const { return dead_; }
  float TimeLeft() const { return timeLeft_; }

 private:
  bool repeat_;
  float period_;
  float timeLeft_;
  bool dead_ = false;
};

class CTimerCallbackVoid final : public ITimerCallback {
 public:
  CTimerCallbackVoid(std::function<void()> function, float delay, std::optional<float> period)
      : ITimerCallback(delay, period), function_(std::move(function)) {}
  // An empty function throws std::bad_function_call.
  void Execute() override { function_(); }

 private:
  std::function<void()> function_;
};

}  // namespace ORN
