#pragma once
// How much memory an action needs at its peak, measured in a child process so that what
// the test process used before does not hide it.

#include <functional>

namespace ORN {
namespace Test {

// How far the peak resident memory (in KiB) rose while the action ran in a child process,
// whose peak starts at what it inherits; -1 when the action failed or the child was lost.
long PeakGrowthInChild(const std::function<bool()>& action);

}  // namespace Test
}  // namespace ORN
