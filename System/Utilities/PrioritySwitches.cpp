/*
 * Turns each switch into a level for SetProcessPriority and passes its answer back unchanged.
 */
#include "System/Utilities/PrioritySwitches.h"

#include "System/Utilities/ProcessPriority.h"

namespace ORN {
namespace System {

bool SetBackgroundProcessMode(bool on) { return SetProcessPriority(on ? 5 : 6); }

bool SetLowProcessPriority(bool on) { return SetProcessPriority(on ? 2 : 0); }

}  // namespace System
}  // namespace ORN
