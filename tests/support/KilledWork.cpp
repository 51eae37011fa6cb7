/*
 * Forks a child that repeats the work without end and sends one byte through a pipe after each
 * run. The parent counts these bytes, calls back while the child goes on, then kills and reaps it.
 */
#include "tests/support/KilledWork.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ORN {
namespace Test {

bool KillInTheMiddleOfWork(const std::function<bool(int run)>& work, int whole, const std::function<void()>& meanwhile) {
  int done[2];
  if (::pipe(done) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(done[0]);
    ::close(done[1]);
    return false;
  }
  if (child == 0) {
    ::close(done[0]);
    for (int run = 0;; ++run) {
      const char report = work(run) ? 's' : 'f';
      if (::write(done[1], &report, 1) != 1) ::_exit(1);
    }
  }
  ::close(done[1]);
  bool succeeded = true;
  for (int run = 0; run < whole && succeeded; ++run) {
    char report = 0;
    // A child that died closes the pipe, so the read returns 0 and counts as failure.
    succeeded = ::read(done[0], &report, 1) == 1 && report == 's';
  }
  if (succeeded) meanwhile();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(done[0]);
  return succeeded;
}

}  // namespace Test
}  // namespace ORN
