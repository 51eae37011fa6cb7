#pragma once
// The report on the machine that opens every record of the log.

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
