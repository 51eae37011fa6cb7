/*
 * Counts armed reset failures down, one for each call that takes one.
 */
#include "System/FaultHooks.h"

namespace ORN {
namespace System {
namespace {
int g_resetFaults = 0;
}  // namespace

// Replaces any count still armed; zero or less disarms.
void FailNextDeviceResets(int count) { g_resetFaults = count > 0 ? count : 0; }

bool TakeDeviceResetFault() {
  if (g_resetFaults <= 0) return false;
  --g_resetFaults;
  return true;
}

}  // namespace System
}  // namespace ORN
