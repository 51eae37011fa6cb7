#include "System/CrashHandler.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <typeinfo>

#include "System/CrashState.h"

namespace ORN {
namespace System {
namespace CrashHandler {
namespace {

constexpr int kHandledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// How long a thread that faults while another one writes the report waits for it.
constexpr int kWaitForReporterSeconds = 20;

// Static, so that it is ready before anything runs and never destroyed.
SCrashState g_state;
// The thread that is handling a fault; 0 while none is.
std::atomic<pid_t> g_reportingThread{0};

alignas(16) char g_alternateStack[256 * 1024];
char g_exceptionText[2048];

// Ends the process with the signal's default action (termination, with a core where
// the system keeps them).
[[noreturn]] void EndWithSignal(int signal) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
  sigset_t pending;
  sigemptyset(&pending);
  sigaddset(&pending, signal);
  pthread_sigmask(SIG_UNBLOCK, &pending, nullptr);
  _exit(128 + signal);
}

// True when this thread is the one to report. A thread that faults again inside the
// reporter ends the process at once; another thread waits for the report to be done.
bool BeginReport(int signal) {
  const pid_t self = gettid();
  pid_t none = 0;
  if (g_reportingThread.compare_exchange_strong(none, self)) return true;
  if (none == self) EndWithSignal(signal);
  for (int i = 0; i < kWaitForReporterSeconds * 10; ++i) {
    const timespec tenth = {0, 100 * 1000 * 1000};
    nanosleep(&tenth, nullptr);
  }
  EndWithSignal(signal);
}

void Report() {
  g_state.reportWritten.store(false);
  if (const PreErrorHandler handler = g_state.preErrorHandler.load()) handler(g_state.preErrorParameter.load());
  if (!g_state.reportWritten.load()) SaveSnapshot(g_state.reportPath.Get());
}

void OnSignal(int signal, siginfo_t* info, void*) {
  if (!BeginReport(signal)) return;
  SFault& fault = g_state.fault;
  fault.kind = SFault::Signal;
  fault.signal = signal;
  fault.code = info ? info->si_code : 0;
  fault.address = info ? info->si_addr : nullptr;
  fault.sender = info && info->si_code <= 0 ? info->si_pid : 0;
  Report();
  EndWithSignal(signal);
}

// The exception being handled, as "type: text", in g_exceptionText. This runs in the
// terminate handler, not in a signal handler, so the type name may be demangled.
void DescribeCurrentException() {
  CSignalSafeText text(g_exceptionText, sizeof g_exceptionText);
  const std::exception_ptr current = std::current_exception();
  if (!current) {
    text.Append("terminate called without an active exception");
    return;
  }
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    int status = -1;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    text.Append(status == 0 && name ? name : typeid(e).name()).Append(": ").Append(e.what());
    std::free(name);
  } catch (...) {
    text.Append("an exception of unknown type");
  }
}

[[noreturn]] void OnTerminate() {
  if (BeginReport(SIGABRT)) {
    DescribeCurrentException();
    SFault& fault = g_state.fault;
    fault.kind = SFault::Exception;
    fault.exception = g_exceptionText;
    Report();
  }
  EndWithSignal(SIGABRT);
}

}  // namespace

SCrashState& State() { return g_state; }

void SetAppName(const std::string& name) { g_state.appName.Set(name); }

void SetProgramVersion(const std::string& version) { g_state.version.Set(version); }

void SetReportFilePath(const std::string& path) { g_state.reportPath.Set(path); }

void SetLogFilePath(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  // The name first: a handler that already sees the new path must not miss its name.
  g_state.logName.Set(name.empty() ? std::string("Log.log") : name);
  g_state.logPath.Set(path);
}

void SetPreErrorHandler(PreErrorHandler handler, void* parameter) {
  g_state.preErrorParameter.store(parameter);
  g_state.preErrorHandler.store(handler);
}

void InstallSignalHandlers() {
  stack_t stack = {};
  stack.ss_sp = g_alternateStack;
  stack.ss_size = sizeof g_alternateStack;
  sigaltstack(&stack, nullptr);

  // The first backtrace loads the unwinder, which allocates: do it now, not in a handler.
  void* frames[4];
  backtrace(frames, 4);

  struct sigaction action = {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // No other handled signal interrupts the reporter: a second fault in it ends the process.
  sigemptyset(&action.sa_mask);
  for (const int signal : kHandledSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kHandledSignals) sigaction(signal, &action, nullptr);
}

void InstallTerminateHandler() { std::set_terminate(OnTerminate); }

}  // namespace CrashHandler
}  // namespace System
}  // namespace ORN
