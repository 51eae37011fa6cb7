#pragma once
// Work cut short by a kill, as players quit a game whenever they like: the same work is
// done over and over in a child process, which is killed while it is at it.

#include <functional>

namespace ORN {
namespace Test {

// Runs work(0), work(1), ... in a child process. Once `whole` runs have ended, calls
// `meanwhile` in this process while the next run goes on, then kills the child (SIGKILL)
// wherever it is. False when a run failed, or the child could not be made or was lost.
bool KillInTheMiddleOfWork(const std::function<bool(int run)>& work, int whole, const std::function<void()>& meanwhile);

}  // namespace Test
}  // namespace ORN
