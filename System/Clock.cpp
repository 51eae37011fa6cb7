/*
 * Hands out one shared clock: the replacement if one is set, otherwise a steady clock whose
 * readings count from its own construction.
 */
#include "System/Clock.h"

#include <chrono>
#include <thread>

namespace ORN {
namespace System {
namespace {

class MonotonicClock final : public IClock {
 public:
  double Milliseconds() override {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration<double, std::milli>(elapsed).count();
  }
  void Sleep(double milliseconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(milliseconds));
  }

 private:
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Built on the first call, which therefore fixes the zero point of its readings.
MonotonicClock& SystemClock() {
  static MonotonicClock clock;
  return clock;
}

// Not owned: a replacement must outlive its use here.
IClock* g_clock = nullptr;

}  // namespace

IClock& GetClock() { return g_clock ? *g_clock : SystemClock(); }

void SetClock(IClock* clock) { g_clock = clock; }

}  // namespace System
}  // namespace ORN
