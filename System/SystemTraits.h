#pragma once
// What the machine is: the values of the log's machine report, gathered from Linux's
// own sources. Where Linux has no answer, the text says so.

#include <string>

namespace ORN {
namespace SystemTraits {

std::string ComputerName();
std::string UserInfo();
std::string OperatingSystem();
std::string SystemLanguage();
std::string SystemLocale();
std::string Processor();
std::string ProcessorFeatures();
std::string Video();
std::string Monitor();
std::string Resolutions();
std::string Dpi();
std::string Memory();
std::string Mouse();
std::string Network();
std::string ProgramFilePath();
std::string ResourcePath();

}  // namespace SystemTraits
}  // namespace ORN
