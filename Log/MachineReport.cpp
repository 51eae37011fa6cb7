/*
 * Gathers the system queries into labelled lines, in the order they are to be shown. The video
 * query runs ahead of the others because it can fail with a reason, which must be reported before
 * the list is built.
 */
#include "Log/MachineReport.h"

#include "Log/ErrorReport.h"
#include "System/SystemTraits.h"

namespace ORN {

std::vector<MachineReportLine> CollectMachineReport() {
  namespace traits = SystemTraits;
  std::string videoError;
  const std::string video = traits::Video(videoError);
  // Without a context the line stays empty; the reason goes to the log just before it.
  ORN_ASSERT(!video.empty(), videoError);
  // Each label carries its own colon and space, so label and value join without a separator.
  return {
      {"Computer name: ", traits::ComputerName()},
      {"User info: ", traits::UserInfo()},
      {"Operation System: ", traits::OperatingSystem()},
      {"System language: ", traits::SystemLanguage()},
      {"System locale: ", traits::SystemLocale()},
      {"Processor: ", traits::Processor()},
      {"Processor features: ", traits::ProcessorFeatures()},
      {"Video: ", video},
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
