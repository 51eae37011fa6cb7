#pragma once
// Two switches over the process priority (see ProcessPriority.h), for work that should
// give way to the rest of the desktop.

namespace ORN {
namespace System {

// On: the start of background mode (level 5); off: its end (level 6). Whether the system
// accepted the change.
bool SetBackgroundProcessMode(bool on);

// On: below normal (level 2); off: normal (level 0). Whether the system accepted the
// change.
bool SetLowProcessPriority(bool on);

}  // namespace System
}  // namespace ORN
