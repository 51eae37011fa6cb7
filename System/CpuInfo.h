#pragma once
// The processor: its description from /proc/cpuinfo and its instruction-set features
// from the processor itself.

#include <string>

namespace ORN {
namespace System {

struct CpuDescription {
  std::string name;    // "model name"
  std::string vendor;  // "vendor_id"
  std::string family;  // "cpu family", "model", "stepping" as they stand
  std::string model;
  std::string stepping;
  double mhz = 0.0;    // "cpu MHz"; 0 when not given
};

// The first processor's entry of a /proc/cpuinfo text; missing fields stay empty.
CpuDescription ParseCpuInfo(const std::string& text);

struct CpuFeatures {
  bool amd3dNow = false;
  bool mmx = false;
  bool sse = false;
  bool sse2 = false;
  bool sse3 = false;
  bool xsave = false;  // XSAVE and XRSTOR, enabled by the system
};

// On processors other than x86 every feature is reported absent: none of them exists there.
CpuFeatures DetectCpuFeatures();

// "3D-Now: supported. MMX: not supported. ..." in the order of the fields.
std::string FormatCpuFeatures(const CpuFeatures& features);

}  // namespace System
}  // namespace ORN
