/*
 * Turns the text of /proc/meminfo into a map of kilobyte values, then derives physical and virtual
 * memory figures in megabytes from it. The two steps are separate, and the caller supplies the
 * overcommit mode, so nothing here reads the system.
 */
#include "System/MemoryInfo.h"

#include <sstream>

namespace ORN {
namespace System {
namespace {

double Megabytes(unsigned long long kilobytes) { return static_cast<double>(kilobytes) / 1024.0; }

}  // namespace

// Lines without a name, colon or number are skipped. The unit after the number is ignored, and a
// repeated name keeps its last value.
std::map<std::string, unsigned long long> ParseMemInfo(const std::string& text) {
  std::map<std::string, unsigned long long> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    std::istringstream number(line.substr(colon + 1));
    // The global locale's digit grouping must not affect how the number is read.
    number.imbue(std::locale::classic());
    unsigned long long kilobytes = 0;
    if (number >> kilobytes) values[line.substr(0, colon)] = kilobytes;
  }
  return values;
}

bool ComputeMemoryFigures(const std::map<std::string, unsigned long long>& meminfo, int overcommitMode,
                          MemoryFigures& figures) {
  // Leaves out untouched when the name is missing, so the zeros set beforehand stand, as for a
  // system without swap entries.
  const auto value = [&](const char* name, unsigned long long& out) {
    const auto found = meminfo.find(name);
    if (found == meminfo.end()) return false;
    out = found->second;
    return true;
  };
  unsigned long long total = 0;
  if (!value("MemTotal", total)) return false;
  unsigned long long available = 0;
  if (!value("MemAvailable", available)) value("MemFree", available);
  figures.physicalMb = Megabytes(total);
  figures.physicalFreeMb = Megabytes(available);

  unsigned long long limit = 0;
  unsigned long long committed = 0;
  // Mode 2 with either entry missing falls through to memory plus swap.
  if (overcommitMode == 2 && value("CommitLimit", limit) && value("Committed_AS", committed)) {
    figures.virtualMb = Megabytes(limit);
    // Commitments can exceed the limit, and the unsigned difference would then wrap to a huge
    // number.
    figures.virtualFreeMb = Megabytes(limit > committed ? limit - committed : 0);
    return true;
  }
  unsigned long long swapTotal = 0;
  unsigned long long swapFree = 0;
  value("SwapTotal", swapTotal);
  value("SwapFree", swapFree);
  figures.virtualMb = Megabytes(total + swapTotal);
  figures.virtualFreeMb = Megabytes(available + swapFree);
  return true;
}

}  // namespace System
}  // namespace ORN
