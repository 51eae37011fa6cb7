#pragma once
// The high-resolution counter that code timing is measured with: a 64-bit count of ticks
// of the monotonic clock and its fixed frequency. Tests may put a counter of their own in
// its place, so that measured times are exact.

#include <cstdint>

namespace ORN {
namespace System {

class IPerformanceCounter {
 public:
  virtual ~IPerformanceCounter() = default;
  // Ticks since an arbitrary fixed point, never going backwards.
  virtual std::uint64_t Ticks() = 0;
  // Ticks per second; constant for the life of the counter.
  virtual std::uint64_t Frequency() = 0;
};

// Ticks of the counter in force: the monotonic clock in nanoseconds unless a test
// replaced it.
std::uint64_t GetPerformanceCounter();
std::uint64_t GetPerformanceFrequency();

// Replaces the counter (the caller keeps ownership); null restores the system counter.
void SetPerformanceCounter(IPerformanceCounter* counter);

}  // namespace System
}  // namespace ORN
