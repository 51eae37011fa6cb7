#include "System/SystemTraits.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "System/Paths.h"

namespace ORN {
namespace SystemTraits {
namespace {

const char kNotAvailable[] = "not available on this system";

}  // namespace

std::string ComputerName() {
  char name[257] = {};
  if (gethostname(name, sizeof name - 1) != 0) return kNotAvailable;
  return name;
}

std::string UserInfo() {
  if (const passwd* entry = getpwuid(geteuid())) return entry->pw_name;
  return kNotAvailable;
}

std::string OperatingSystem() {
  std::string product;
  std::ifstream release("/etc/os-release");
  for (std::string line; std::getline(release, line);) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      product = line.substr(12);
      if (product.size() >= 2 && product.front() == '"' && product.back() == '"') {
        product = product.substr(1, product.size() - 2);
      }
    }
  }
  utsname system{};
  if (uname(&system) == 0) {
    if (!product.empty()) product += " ";
    product += std::string(system.sysname) + " " + system.release + " " + system.machine;
  }
  return product.empty() ? "Unknown" : product;
}

std::string SystemLanguage() { return kNotAvailable; }
std::string SystemLocale() { return kNotAvailable; }
std::string Processor() { return kNotAvailable; }
std::string ProcessorFeatures() { return kNotAvailable; }
std::string Video() { return kNotAvailable; }
std::string Monitor() { return kNotAvailable; }
std::string Resolutions() { return kNotAvailable; }
std::string Dpi() { return kNotAvailable; }
std::string Memory() { return kNotAvailable; }
std::string Mouse() { return kNotAvailable; }
std::string Network() { return kNotAvailable; }

std::string ProgramFilePath() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(kNotAvailable) : System::AnsiFromPath(program);
}

std::string ResourcePath() { return System::AnsiFromPath(System::ProgramFolder()); }

}  // namespace SystemTraits
}  // namespace ORN
