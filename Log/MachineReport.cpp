#include "Log/MachineReport.h"

#include "System/Paths.h"
#include "System/SystemTraits.h"

namespace ORN {

std::vector<MachineReportLine> CollectMachineReport() {
  namespace traits = SystemTraits;
  return {
      {"Computer name: ", traits::ComputerName()},
      {"User info: ", traits::UserInfo()},
      {"Operation System: ", traits::OperatingSystem()},
      {"System language: ", traits::SystemLanguage()},
      {"System locale: ", traits::SystemLocale()},
      {"Processor: ", traits::Processor()},
      {"Processor features: ", traits::ProcessorFeatures()},
      {"Video: ", traits::Video()},
      {"Monitor: ", traits::Monitor()},
      {"Resolutions: ", traits::Resolutions()},
      {"DPI: ", traits::Dpi()},
      {"Memory: ", traits::Memory()},
      {"Mouse: ", traits::Mouse()},
      {"Network: ", traits::Network()},
      {"File path: ", traits::ProgramFilePath()},
      {"Resource path: ", traits::ResourcePath()},
  };
}

}  // namespace ORN
