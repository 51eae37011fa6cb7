#pragma once
// Memory figures from /proc/meminfo.

#include <map>
#include <string>

namespace ORN {
namespace System {

// "MemTotal: 16384 kB" ... as name → kB.
std::map<std::string, unsigned long long> ParseMemInfo(const std::string& text);

struct MemoryFigures {
  double physicalMb = 0.0;      // MemTotal
  double physicalFreeMb = 0.0;  // MemAvailable (MemFree on kernels without it)
  double virtualMb = 0.0;       // what may be committed, see below
  double virtualFreeMb = 0.0;
};

// The virtual figures are the commit limit and what is left of it (CommitLimit and
// CommitLimit - Committed_AS) when the kernel enforces that limit (overcommit mode 2);
// otherwise the limit means nothing, and they are memory plus swap (MemTotal + SwapTotal)
// and what is available of both (MemAvailable + SwapFree). False when MemTotal is missing.
bool ComputeMemoryFigures(const std::map<std::string, unsigned long long>& meminfo, int overcommitMode,
                          MemoryFigures& figures);

}  // namespace System
}  // namespace ORN
