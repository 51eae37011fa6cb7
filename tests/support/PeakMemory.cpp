#include "tests/support/PeakMemory.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
  if (child < 0 || ::read(pipeEnds[0], &growth, sizeof growth) != static_cast<ssize_t>(sizeof growth)) growth = -1;
  ::close(pipeEnds[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  return growth;
}

}  // namespace Test
}  // namespace ORN
