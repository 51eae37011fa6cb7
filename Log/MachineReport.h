#pragma once
// The report on the machine that opens every record of the log. What each line answers
// on Linux:
//
//   Computer name       the host name (gethostname)
//   User info           the login name of the effective user, plus ". Current session is
//                       remotely controlled." under SSH or on a display of another host
//   Operation System    os-release's PRETTY_NAME, then the kernel: name, release, machine
//   System language     LANG of the system's locale settings (/etc/locale.conf or
//                       /etc/default/locale), else of the session; a locale name such as
//                       "en_US.UTF-8", not a language's name in its own words
//   System locale       the name of the C++ locale of the empty name (the environment's)
//   Processor           /proc/cpuinfo: model name; vendor; <machine> Family F Model M
//                       Stepping S; ~MHz (the rated maximum where the kernel tells it,
//                       else the current speed); the online logical processors
//   Processor features  cpuid: 3D-Now, MMX, SSE, SSE2, SSE3, and XSAVE/XRSTOR switched on
//                       by the system; all "not supported" off x86
//   Video               from a hidden window's OpenGL 3.3 context: GL_RENDERER; after
//                       "D3D Driver:" GL_VENDOR and GL_VERSION; the driver's version
//                       numbers from the end of GL_VERSION; GL_MAX_TEXTURE_SIZE twice;
//                       OpenGL takes any shape and size of texture: true, true. Empty when
//                       no context can be had (a failed check says why, just before)
//   Monitor, Resolutions, DPI
//                       the displays as SDL sees them: their number and the primary
//                       desktop mode; the primary display's modes, each size once; its
//                       pixels per inch rounded (96 when it does not tell)
//   Memory              /proc/meminfo: MemTotal, MemAvailable; virtual is CommitLimit and
//                       CommitLimit - Committed_AS under strict overcommit (mode 2), else
//                       MemTotal + SwapTotal and MemAvailable + SwapFree
//   Mouse               /proc/bus/input/devices: the most buttons of any mouse and whether
//                       any has wheels; button swapping belongs to the desktop session and
//                       is "not available"; the speed is the one the engine keeps; the
//                       acceleration thresholds are left out
//   Network             whether an interface other than loopback is up (getifaddrs)
//   File path, Resource path
//                       the program file, and the folder of the program

#include <string>
#include <vector>

namespace ORN {

struct MachineReportLine {
  std::string label;  // "Computer name: " ...
  std::string value;
};

// The sixteen lines, in their order.
std::vector<MachineReportLine> CollectMachineReport();

}  // namespace ORN
