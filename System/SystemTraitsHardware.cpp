// The machine report's hardware lines: processor, memory, mouse and network.

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <boost/format.hpp>
#include <cmath>
#include <sstream>

#include "System/CpuInfo.h"
#include "System/InputDevices.h"
#include "System/MemoryInfo.h"
#include "System/MouseSpeed.h"
#include "System/SystemFiles.h"
#include "System/SystemTraits.h"

namespace ORN {
namespace SystemTraits {
namespace {

// Keeps a field's place in the report line when its source gave nothing.
std::string OrUnknown(const std::string& text) { return text.empty() ? "unknown" : text; }

// The processor's rated speed: the highest frequency the kernel allows it, else the speed
// /proc/cpuinfo saw last.
long ProcessorMhz(const System::CpuDescription& cpu) {
  std::string text;
  if (System::ReadSystemFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", text)) {
    std::istringstream number(text);
    long kilohertz = 0;
    // Adding 500 rounds to the nearest megahertz: 3599999 gives 3600 and 2400400 gives 2400. A
    // zero, a negative number or text that is no number falls through to the other source.
    if (number >> kilohertz && kilohertz > 0) return (kilohertz + 500) / 1000;
  }
  return std::lround(cpu.mhz);
}

}  // namespace

std::string Processor() {
  std::string text;
  // The result is not tested, because empty fields of the parsed description are printed as
  // "unknown" further down.
  System::ReadSystemFile("/proc/cpuinfo", text);
  const System::CpuDescription cpu = System::ParseCpuInfo(text);

  std::string identifier;
  // The family decides whether there is an identifier at all. Without it the whole part prints as
  // one "unknown"; with family 6 but no model it reads "Family 6 Model unknown", after the machine
  // name.
  if (!cpu.family.empty()) {
    utsname system{};
    const std::string machine = uname(&system) == 0 ? system.machine : "";
    identifier = (machine.empty() ? std::string() : machine + " ") + "Family " + cpu.family + " Model " +
                 OrUnknown(cpu.model) + " Stepping " + OrUnknown(cpu.stepping);
  }
  const long mhz = ProcessorMhz(cpu);
  // Counts the logical processors now online, so hardware threads count too. A failed sysconf
  // gives -1, which the next line raises to 1.
  long count = sysconf(_SC_NPROCESSORS_ONLN);
  if (count < 1) count = 1;
  return OrUnknown(cpu.name) + "; " + OrUnknown(cpu.vendor) + "; " + OrUnknown(identifier) + "; ~" +
         (mhz > 0 ? std::to_string(mhz) : std::string("unknown")) + " Mhz; " + std::to_string(count) +
         (count == 1 ? " Core" : " Cores");
}

std::string ProcessorFeatures() { return System::FormatCpuFeatures(System::DetectCpuFeatures()); }

std::string Memory() {
  std::string text;
  if (!System::ReadSystemFile("/proc/meminfo", text)) return kNotAvailable;
  std::string mode;
  int overcommit = 0;
  // The mode stays 0, the kernel's default, when the file cannot be read, and atoi also gives 0
  // for text without a number.
  if (System::ReadSystemFile("/proc/sys/vm/overcommit_memory", mode)) overcommit = std::atoi(mode.c_str());
  System::MemoryFigures figures;
  if (!System::ComputeMemoryFigures(System::ParseMemInfo(text), overcommit, figures)) return kNotAvailable;
  return (boost::format("Physical %1% MB (free %2% MB ), Virtual %3% MB (free %4% MB)") %
          static_cast<float>(figures.physicalMb) % static_cast<float>(figures.physicalFreeMb) %
          static_cast<float>(figures.virtualMb) % static_cast<float>(figures.virtualFreeMb))
      .str();
}

std::string Mouse() {
  std::string text;
  // An unreadable list leaves the number of buttons open, while a readable list without mice gives
  // the firm answer that none is installed.
  if (!System::ReadSystemFile("/proc/bus/input/devices", text)) {
    return std::string("Number of buttons: ") + kNotAvailable + ".";
  }
  const System::PointingDevices devices = System::ParseInputDevices(text);
  if (devices.mice == 0) return "No mouse installed.";
  // Button swapping and acceleration thresholds belong to the desktop session, which
  // does not tell; the speed is the one the engine keeps.
  return "Number of buttons: " + std::to_string(devices.buttons) + ". Buttons swapped: " + kNotAvailable +
         ". Speed: " + std::to_string(System::GetMouseSpeed()) + "." +
         (devices.verticalWheel ? " Vertical scroll wheel is present." : " Vertical scroll wheel is not present.") +
         (devices.horizontalWheel ? " Horizontal scroll wheel is present."
                                  : " Horizontal scroll wheel is not present.");
}

std::string Network() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return "Network is not present";
  bool present = false;
  // An interface can appear several times, once for each address. That does no harm here, since
  // the first entry that fits settles the answer and ends the loop.
  for (const ifaddrs* entry = list; entry && !present; entry = entry->ifa_next) {
    // The flag tells that the interface is switched on, not that anything can be reached through
    // it; loopback is left out because it is up even on a machine without a network.
    present = (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
  }
  // The list belongs to this function once getifaddrs succeeds. Only the flag outlives it, so no
  // entry may be used after this call.
  freeifaddrs(list);
  return present ? "Network is present" : "Network is not present";
}

}  // namespace SystemTraits
}  // namespace ORN
