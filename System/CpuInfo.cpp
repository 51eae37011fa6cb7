/*
 * Gathers processor facts from two independent sources. ParseCpuInfo works on text handed to it
 * and opens no file itself, while DetectCpuFeatures asks the processor through CPUID;
 * FormatCpuFeatures turns the resulting flags into one line of text.
 */
#include "System/CpuInfo.h"

#include <sstream>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace ORN {
namespace System {
namespace {

// Also strips the tabs that pad keys before the colon and a trailing '\r'; text of blanks alone
// gives an empty string.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

CpuDescription ParseCpuInfo(const std::string& text) {
  CpuDescription cpu;
  bool mhzSeen = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (Trim(line).empty()) {
      // The end of the first processor's entry, once one has begun.
      if (!cpu.name.empty() || !cpu.vendor.empty()) break;
      continue;
    }
    // Splits at the first colon, so later colons stay in the value. A line without one is ignored.
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    // Keys are compared whole, so "model name" cannot land in the model field. The first non-empty
    // value of each text field is kept.
    if (key == "model name" && cpu.name.empty()) cpu.name = value;
    else if (key == "vendor_id" && cpu.vendor.empty()) cpu.vendor = value;
    else if (key == "cpu family" && cpu.family.empty()) cpu.family = value;
    else if (key == "model" && cpu.model.empty()) cpu.model = value;
    else if (key == "stepping" && cpu.stepping.empty()) cpu.stepping = value;
    else if (key == "cpu MHz" && !mhzSeen) {
      // Set before parsing, so a first value that is unreadable or not positive leaves mhz at 0
      // and later ones are not tried.
      mhzSeen = true;
      std::istringstream number(value);
      // The classic locale keeps '.' as the decimal point, so "2400.5" reads alike whatever the
      // global locale.
      number.imbue(std::locale::classic());
      double mhz = 0.0;
      if (number >> mhz && mhz > 0.0) cpu.mhz = mhz;
    }
  }
  return cpu;
}

CpuFeatures DetectCpuFeatures() {
  CpuFeatures features;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // A zero return means the processor lacks this leaf; the flags then keep their false defaults.
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
    features.mmx = (edx & (1u << 23)) != 0;
    features.sse = (edx & (1u << 25)) != 0;
    features.sse2 = (edx & (1u << 26)) != 0;
    features.sse3 = (ecx & (1u << 0)) != 0;
    // OSXSAVE: the processor has XSAVE and the system has switched it on.
    features.xsave = (ecx & (1u << 26)) != 0 && (ecx & (1u << 27)) != 0;
  }
  // The 3DNow! bit is in the extended leaf, which needs a support check of its own.
  if (__get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx)) features.amd3dNow = (edx & (1u << 31)) != 0;
#endif
  return features;
}

std::string FormatCpuFeatures(const CpuFeatures& f) {
  const struct {
    const char* label;
    bool present;
  } entries[] = {{"3D-Now: ", f.amd3dNow}, {"MMX: ", f.mmx},   {"SSE: ", f.sse},
                 {"SSE2: ", f.sse2},       {"SSE3: ", f.sse3}, {"XSAVE and XRSTOR: ", f.xsave}};
  std::string text;
  // Each entry ends in a space, so the finished text does too.
  for (const auto& entry : entries) text += std::string(entry.label) + (entry.present ? "supported. " : "not supported. ");
  return text;
}

}  // namespace System
}  // namespace ORN
