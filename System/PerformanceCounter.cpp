/*
 * Reads time from the monotonic clock, or from a replacement counter while one is set.
 */
#include "System/PerformanceCounter.h"

#include <time.h>

namespace ORN {
namespace System {
namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1000000000u;

IPerformanceCounter* g_counter = nullptr;

}  // namespace

// 3 s and 5 ns give 3000000005 ticks.
std::uint64_t GetPerformanceCounter() {
  if (g_counter) return g_counter->Ticks();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * kNanosecondsPerSecond +
         static_cast<std::uint64_t>(now.tv_nsec);
}

std::uint64_t GetPerformanceFrequency() {
  return g_counter ? g_counter->Frequency() : kNanosecondsPerSecond;
}

// Ticks and frequency both follow this pointer; readings taken before and after a change are not
// comparable.
void SetPerformanceCounter(IPerformanceCounter* counter) { g_counter = counter; }

}  // namespace System
}  // namespace ORN
