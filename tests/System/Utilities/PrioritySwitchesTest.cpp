// The two switches over the process priority, for real (each test runs in a process of
// its own).

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "System/Utilities/PrioritySwitches.h"

namespace {

int Nice() { return getpriority(PRIO_PROCESS, 0); }
int IoClass() { return static_cast<int>(syscall(SYS_ioprio_get, 1, 0)) >> 13; }

TEST(PrioritySwitches, LowPriorityIsBelowNormal) {
  if (Nice() != 0) GTEST_SKIP() << "the tests run under nice: normal priority is out of reach";
  EXPECT_TRUE(ORN::System::SetLowProcessPriority(true));
  EXPECT_EQ(Nice(), 5);
  if (geteuid() != 0) GTEST_SKIP() << "going back to normal needs the right to raise priority";
  EXPECT_TRUE(ORN::System::SetLowProcessPriority(false));
  EXPECT_EQ(Nice(), 0);
}

TEST(PrioritySwitches, BackgroundModeStartsAndEnds) {
  ASSERT_TRUE(ORN::System::SetBackgroundProcessMode(true));
  EXPECT_EQ(IoClass(), 3);  // idle
  ASSERT_TRUE(ORN::System::SetBackgroundProcessMode(false));
  EXPECT_NE(IoClass(), 3);
}

}  // namespace
