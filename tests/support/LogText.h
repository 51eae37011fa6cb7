#pragma once
// Reading the engine's log in tests.

#include <string>

namespace ORN {
namespace Test {

// The log's lines after the machine report (the whole text when it has none).
inline std::string LogAfterMachineReport(const std::string& log) {
  const std::size_t report = log.find("Resource path: ");
  return report == std::string::npos ? log : log.substr(report);
}

// Whether the log holds an error report "<source>(<line>): <text>" at level Error.
inline bool HasErrorReport(const std::string& log, const std::string& text) {
  const std::size_t at = log.find("): " + text + "\n");
  return at != std::string::npos && log.rfind("Error:   ", at) != std::string::npos;
}

inline bool HasWarning(const std::string& log, const std::string& text) {
  return log.find("Warning: " + text + "\n") != std::string::npos;
}

}  // namespace Test
}  // namespace ORN
