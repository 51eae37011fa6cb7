#pragma once
// The scheduling priority of the whole process (every thread of it).
//
// Levels: 0 normal, 1 above normal, 2 below normal, 3 idle, 4 high, 5 the start of
// background mode, 6 its end. On Linux they are nice values (0, -5, 5, 19, -10); raising
// the priority above what the process had needs the right to (CAP_SYS_NICE or the
// RLIMIT_NICE limit), and a process without it gets false. Background mode gives the
// disks to everyone else first (the idle I/O class) and lowers the processor priority
// to the lowest only when the process will be allowed to take it back at the end.

namespace ORN {
namespace System {

// Whether the system accepted the change.
bool SetProcessPriority(int level);

}  // namespace System
}  // namespace ORN
