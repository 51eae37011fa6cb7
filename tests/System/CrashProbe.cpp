// A small program that sets up the crash reporter and then fails the way its arguments
// say, for the crash reporter's tests.
//
//   crash_probe <report path> <log file or -> <failure> [<pre-error behaviour>]
//
// Failures: null-write, stack-overflow, divide-by-zero, abort, raise-SIGBUS,
// raise-SIGILL, raise-SIGSEGV, exception, snapshot (saves a snapshot and exits 0).
// Pre-error behaviours: mark (writes "<report path>.pre-error", saying whether the archive
// existed yet), null-write, abort.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "System/CrashHandler.h"

namespace CrashHandler = ORN::System::CrashHandler;

namespace {

std::string g_reportPath;
std::string g_preErrorMark;
volatile int g_zero = 0;
volatile int g_numerator = 12345;

__attribute__((no_sanitize("undefined"))) void NullWrite() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

__attribute__((no_sanitize("undefined"))) int DivideByZero() { return g_numerator / g_zero; }

// Deep enough to overflow any stack; the volatile array keeps every frame.
__attribute__((noinline)) int Recurse(int depth) {
  if (depth < 0) return 0;  // never: depth only grows
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + frame[0];
}

__attribute__((noinline)) void Throw() { throw std::runtime_error("escaped from the probe"); }
void ThrowThroughNoexcept() noexcept { Throw(); }

void MarkPreError(void*) {
  const bool archiveThere = access(g_reportPath.c_str(), F_OK) == 0;
  const int fd = open(g_preErrorMark.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const char* text = archiveThere ? "archive already there" : "called first";
  ssize_t ignored = write(fd, text, std::strlen(text));
  (void)ignored;
  close(fd);
}

void FaultInPreError(void*) { NullWrite(); }
void AbortInPreError(void*) { std::abort(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  g_reportPath = argv[1];
  g_preErrorMark = g_reportPath + ".pre-error";
  const std::string log = argv[2];
  const std::string failure = argv[3];
  const std::string preError = argc > 4 ? argv[4] : "mark";

  CrashHandler::SetAppName("Crash Probe");
  CrashHandler::SetProgramVersion("1.2.3");
  CrashHandler::SetReportFilePath(g_reportPath);
  if (log != "-") CrashHandler::SetLogFilePath(log);
  if (preError == "mark") CrashHandler::SetPreErrorHandler(MarkPreError, nullptr);
  if (preError == "null-write") CrashHandler::SetPreErrorHandler(FaultInPreError, nullptr);
  if (preError == "abort") CrashHandler::SetPreErrorHandler(AbortInPreError, nullptr);
  CrashHandler::InstallSignalHandlers();
  CrashHandler::InstallTerminateHandler();

  if (failure == "null-write") NullWrite();
  if (failure == "stack-overflow") return Recurse(0);
  if (failure == "divide-by-zero") return DivideByZero();
  if (failure == "abort") std::abort();
  if (failure == "raise-SIGBUS") raise(SIGBUS);
  if (failure == "raise-SIGILL") raise(SIGILL);
  if (failure == "raise-SIGSEGV") raise(SIGSEGV);
  if (failure == "exception") ThrowThroughNoexcept();
  if (failure == "snapshot") return CrashHandler::SaveSnapshot(g_reportPath.c_str()) ? 0 : 1;
  return 3;
}
