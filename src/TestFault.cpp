/*
 * Turns a fault name, matched exactly and with its case, into a raised signal or an uncaught
 * exception.
 */
#include "src/TestFault.h"

#include <signal.h>

#include <cstdlib>
#include <stdexcept>

namespace {

__attribute__((noinline)) void Throw() { throw std::runtime_error("Test fault: an exception nothing catches."); }

// An exception may not leave this function: the run time terminates the program.
void ThrowThroughNoexcept() noexcept { Throw(); }

}  // namespace

std::string ReadTestFault() {
  const char* value = std::getenv("ORN_TEST_FAULT");
  return value ? value : "";
}

void RaiseTestFault(const std::string& fault) {
  struct Signal {
    const char* name;
    int number;
  };
  static const Signal kSignals[] = {
      {"SIGSEGV", SIGSEGV}, {"SIGBUS", SIGBUS}, {"SIGILL", SIGILL}, {"SIGFPE", SIGFPE}, {"SIGABRT", SIGABRT},
  };
  for (const auto& signal : kSignals) {
    if (fault == signal.name) raise(signal.number);
  }
  // main calls this inside a try block that would catch a plain throw; the noexcept function ends
  // the program before the exception gets there.
  if (fault == "exception") ThrowThroughNoexcept();
}
