/*
 * Runs an action in a forked child that sends its memory growth back through a pipe, and limits
 * the process's data for the life of an object. The limit starts from the VmData value read at
 * that moment and becomes the soft RLIMIT_DATA. The destructor puts the saved limits back only if
 * setting the new one succeeded.
 */
#include "tests/support/PeakMemory.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace ORN {
namespace Test {

long PeakGrowthInChild(const std::function<bool()>& action) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    rusage before{};
    rusage after{};
    ::getrusage(RUSAGE_SELF, &before);
    const bool ok = action();
    ::getrusage(RUSAGE_SELF, &after);
    const long growth = ok ? after.ru_maxrss - before.ru_maxrss : -1;
    const bool sent = ::write(pipeEnds[1], &growth, sizeof growth) == static_cast<ssize_t>(sizeof growth);
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  long growth = -1;
  // The parent's copy of the write end is closed by now, so a child that dies without writing ends
  // this read at end of file instead of blocking it.
  if (child < 0 || ::read(pipeEnds[0], &growth, sizeof growth) != static_cast<ssize_t>(sizeof growth)) growth = -1;
  ::close(pipeEnds[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return growth;
}

namespace {

// The process's data now (VmData), in KiB; -1 when it cannot be read.
long DataKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmData:", 0) == 0) return std::stol(line.substr(7));
  }
  return -1;
}

}  // namespace

CDataGrowthLimit::CDataGrowthLimit(long megabytes) {
  const long data = DataKiB();
  if (data < 0 || ::getrlimit(RLIMIT_DATA, &before_) != 0) return;
  rlimit limit = before_;
  // From KiB to bytes: 10240 KiB held and 16 megabytes allowed give (10240 + 16384) * 1024 =
  // 27262976.
  const rlim_t wanted = (static_cast<rlim_t>(data) + static_cast<rlim_t>(megabytes) * 1024) * 1024;
  if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max) return;
  limit.rlim_cur = wanted;
  set_ = ::setrlimit(RLIMIT_DATA, &limit) == 0;
}

CDataGrowthLimit::~CDataGrowthLimit() {
  if (set_) ::setrlimit(RLIMIT_DATA, &before_);
}

}  // namespace Test
}  // namespace ORN
