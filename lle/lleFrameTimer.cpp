#include "lle/lleFrameTimer.h"

namespace {
// A longer frame (a stall, a breakpoint, a dragged window) counts as one ordinary frame.
constexpr double kLongestDelta = 0.2;
constexpr double kUnpacedStallDelta = 0.01;
}  // namespace

void lleFrameTimer::Reset(double now) {
  total_ = 0.0;
  delta_ = 0.0;
  fps_ = 0;
  frames_ = 0;
  lastTick_ = now;
  windowStart_ = now;
}

void lleFrameTimer::BeginFrame(double now) {
  delta_ = (now - lastTick_) / 1000.0;
  if (delta_ > kLongestDelta) delta_ = Paced() ? frameTime_ / 1000.0 : kUnpacedStallDelta;
  total_ += delta_;
  lastTick_ = now;
  if (now - windowStart_ > 1000.0) {
    fps_ = frames_;
    frames_ = 0;
    windowStart_ = now;
  } else {
    ++frames_;
  }
}
