#pragma once
// How much memory an action needs at its peak, measured in a child process so that what
// the test process used before does not hide it; and a cap on the memory a test may take,
// so that a regression that asks for gigabytes fails the test instead of the machine.

#include <sys/resource.h>

#include <functional>

namespace ORN {
namespace Test {

// How far the peak resident memory (in KiB) rose while the action ran in a child process,
// whose peak starts at what it inherits; -1 when the action failed or the child was lost.
long PeakGrowthInChild(const std::function<bool()>& action);

// While one lives, the process's data (its heap and private mappings) may grow by at most
// `megabytes` over what it holds now: a larger allocation fails (std::bad_alloc, or the
// address sanitizer's report, which ends the process) instead of taking the machine's
// memory. Its address space is left alone, so a sanitizer's vast shadow memory is no
// matter. The limit before comes back at the end.
class CDataGrowthLimit {
 public:
  explicit CDataGrowthLimit(long megabytes);
  ~CDataGrowthLimit();
  CDataGrowthLimit(const CDataGrowthLimit&) = delete;
  CDataGrowthLimit& operator=(const CDataGrowthLimit&) = delete;

 private:
  rlimit before_{};
  bool set_ = false;
};

}  // namespace Test
}  // namespace ORN
