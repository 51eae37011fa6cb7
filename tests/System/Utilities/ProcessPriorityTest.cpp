// The process priority, for real. Every test runs in a process of its own, so what one
// changes stays there. Running as root, the tests give up the right to raise priority
// (CAP_SYS_NICE and the RLIMIT_NICE limit) to see what a player's process sees.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Log/Log.h"
#include "System/Utilities/ProcessPriority.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::System::SetProcessPriority;

// Linux keeps a nice value for each thread, and this call accepts a thread id, so one thread can
// be asked about apart from the rest.
int NiceOf(pid_t thread) { return getpriority(PRIO_PROCESS, static_cast<id_t>(thread)); }
// The class sits above the low 13 bits, which hold the level within it: 24576 >> 13 is 3, the idle
// class.
int IoClassOf(pid_t thread) { return static_cast<int>(syscall(SYS_ioprio_get, 1, thread)) >> 13; }
pid_t ThisThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// Gives up raising priorities: no CAP_SYS_NICE in the effective set, RLIMIT_NICE 0.
void BecomeUnprivileged() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  // Version 3 of the capability interface spreads the sets over two 32-bit words, hence two
  // elements.
  __user_cap_data_struct data[2] = {};
  ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
  // CAP_SYS_NICE is number 23, so this clears bit 23 of the first word.
  data[CAP_SYS_NICE / 32].effective &= ~(1u << (CAP_SYS_NICE % 32));
  // This changes the calling thread alone. Threads started afterwards inherit the reduced set;
  // those already running keep theirs.
  ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NICE, &limit), 0);
  limit.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_NICE, &limit), 0);
}

// A second thread that waits until the test ends.
class OtherThread {
 public:
  OtherThread()
      : thread_([this] {
          std::unique_lock<std::mutex> lock(mutex_);
          id_ = ThisThread();
          changed_.notify_all();
          // The wait gives up the mutex, which lets the constructor see the id. The predicate
          // keeps the thread here through any wake-up that comes before done_ is set.
          changed_.wait(lock, [this] { return done_; });
        }) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns only once the thread has published its id, so Id() can read it without the lock.
    changed_.wait(lock, [this] { return id_ != 0; });
  }
  ~OtherThread() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  pid_t Id() const { return id_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  pid_t id_ = 0;
  // Has to stay the last member. Members are initialised in this order, and a thread started
  // earlier could use the mutex before it exists, or have its id overwritten by the zero above,
  // leaving the constructor waiting.
  std::thread thread_;
};

class ProcessPriority : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare absolute nice values such as 5 and 19, which hold only when the process
    // starts from 0.
    if (NiceOf(ThisThread()) != 0) GTEST_SKIP() << "the tests run under nice: normal priority is out of reach";
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
  }
  void TearDown() override { ORN::CLog::Instance().Close(); }
  std::string Log() { return ORN::Test::ReadFile(dir / "Log.log"); }
  ORN::Test::TempDir dir;
};

// Setting the calling thread alone would leave the other one at 0. Level 2 stands for nice 5 and
// level 3 for nice 19.
TEST_F(ProcessPriority, LoweringReachesEveryThread) {
  OtherThread other;
  EXPECT_TRUE(SetProcessPriority(2));
  EXPECT_EQ(NiceOf(ThisThread()), 5);
  EXPECT_EQ(NiceOf(other.Id()), 5);
  EXPECT_TRUE(SetProcessPriority(3));
  EXPECT_EQ(NiceOf(other.Id()), 19);
}

TEST_F(ProcessPriority, RaisingWithoutTheRightFailsCleanly) {
  BecomeUnprivileged();
  EXPECT_TRUE(SetProcessPriority(2));  // below normal
  EXPECT_FALSE(SetProcessPriority(0));  // back to normal is a raise
  // The refused raise leaves the value set by level 2 in place.
  EXPECT_EQ(NiceOf(ThisThread()), 5);
  EXPECT_FALSE(SetProcessPriority(1));
  EXPECT_FALSE(SetProcessPriority(4));
  EXPECT_NE(Log().find("Warning: Cannot set the process priority to level 0: "), std::string::npos) << Log();
}

TEST_F(ProcessPriority, AThreadSetBelowTheProcessKeepsItsOwnPriority) {
  // As the graphics driver's shader-cache writer does for itself.
  OtherThread background;
  // Already at the lowest priority before the process is lowered. Moving this thread to 5 along
  // with the others would be a raise, which the process is not allowed once it is unprivileged.
  ASSERT_EQ(setpriority(PRIO_PROCESS, static_cast<id_t>(background.Id()), 19), 0);
  OtherThread other;
  BecomeUnprivileged();
  EXPECT_TRUE(SetProcessPriority(2));
  EXPECT_EQ(NiceOf(ThisThread()), 5);
  EXPECT_EQ(NiceOf(other.Id()), 5);
  EXPECT_EQ(NiceOf(background.Id()), 19);
  EXPECT_TRUE(SetProcessPriority(3));
  EXPECT_EQ(NiceOf(background.Id()), 19);
  // Passing over the background thread is not a failure, so no warning may appear.
  EXPECT_EQ(Log().find("Cannot set the process priority"), std::string::npos) << Log();
}

TEST_F(ProcessPriority, RaisingWithTheRight) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hold CAP_SYS_NICE";
  EXPECT_TRUE(SetProcessPriority(3));
  EXPECT_TRUE(SetProcessPriority(0));
  EXPECT_EQ(NiceOf(ThisThread()), 0);
  EXPECT_TRUE(SetProcessPriority(4));
  // A negative nice value lies above normal, so level 4 needs the right even when starting from 0.
  EXPECT_EQ(NiceOf(ThisThread()), -10);
  EXPECT_TRUE(SetProcessPriority(0));
}

TEST_F(ProcessPriority, BackgroundModeUnprivilegedCanAlwaysBeLeft) {
  BecomeUnprivileged();
  // Started after the right was given up, so this thread lacks it too.
  OtherThread other;
  ASSERT_TRUE(SetProcessPriority(5));
  EXPECT_EQ(IoClassOf(ThisThread()), 3);  // idle
  EXPECT_EQ(IoClassOf(other.Id()), 3);
  // The processor priority could not be raised again afterwards: it stays.
  EXPECT_EQ(NiceOf(ThisThread()), 0);
  EXPECT_FALSE(SetProcessPriority(5)) << "already in background mode";
  ASSERT_TRUE(SetProcessPriority(6));
  EXPECT_NE(IoClassOf(ThisThread()), 3);
  EXPECT_NE(IoClassOf(other.Id()), 3);
  EXPECT_EQ(NiceOf(ThisThread()), 0);
  EXPECT_FALSE(SetProcessPriority(6)) << "not in background mode";
}

TEST_F(ProcessPriority, BackgroundModeWithTheRightLowersTheProcessorPriorityToo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hold CAP_SYS_NICE";
  // With the right to raise priority, the nice value can be restored on leaving, so here level 5
  // lowers it as well and level 6 brings it back to 0.
  ASSERT_TRUE(SetProcessPriority(5));
  EXPECT_EQ(NiceOf(ThisThread()), 19);
  EXPECT_EQ(IoClassOf(ThisThread()), 3);
  ASSERT_TRUE(SetProcessPriority(6));
  EXPECT_EQ(NiceOf(ThisThread()), 0);
  EXPECT_NE(IoClassOf(ThisThread()), 3);
}

TEST_F(ProcessPriority, UnknownLevels) {
  // The values -1 and 7 lie directly outside the levels 0 to 6 used above.
  for (const int level : {-1, 7, 100}) EXPECT_FALSE(SetProcessPriority(level)) << level;
  EXPECT_NE(Log().find("Warning: Unknown process priority level 7."), std::string::npos);
}

}  // namespace
