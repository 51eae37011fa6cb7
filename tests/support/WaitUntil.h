#pragma once
// Waiting for a state rather than for a time: a test that drives another program (or a
// window of its own) cannot know how fast that program runs, so it asks again and again
// until what it needs is there, within a generous deadline.

#include <chrono>
#include <thread>

namespace ORN {
namespace Test {

// Asks the condition every 20 ms until it holds (true) or `seconds` have passed (false).
template <typename Condition>
bool WaitUntil(Condition&& condition, double seconds = 20.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace Test
}  // namespace ORN
