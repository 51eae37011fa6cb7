/*
 * Looks signal numbers up in one constant table by linear search, returning literals that need no
 * allocation or freeing.
 */
#include "System/SignalNames.h"

#include <signal.h>

namespace ORN {
namespace System {
namespace {

struct SSignalName {
  int signal;
  const char* name;
  const char* description;
};

// Being constexpr, the table is filled in before any code runs, so a handler never meets it half
// built.
constexpr SSignalName kNames[] = {
    {SIGSEGV, "SIGSEGV", "segmentation fault"},
    {SIGBUS, "SIGBUS", "bus error"},
    {SIGILL, "SIGILL", "illegal instruction"},
    {SIGFPE, "SIGFPE", "arithmetic exception"},
    {SIGABRT, "SIGABRT", "abort"},
};

}  // namespace

const char* SignalName(int signal) {
  for (const auto& entry : kNames) {
    if (entry.signal == signal) return entry.name;
  }
  return "signal";
}

const char* SignalDescription(int signal) {
  for (const auto& entry : kNames) {
    if (entry.signal == signal) return entry.description;
  }
  return "";
}

}  // namespace System
}  // namespace ORN
