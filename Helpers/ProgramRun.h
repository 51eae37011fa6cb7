#pragma once
// Starts a program with an argument vector (never through a shell) and waits for it.

#include <filesystem>
#include <string>
#include <vector>

namespace ORN {
namespace FS {

struct SProgramResult {
  bool started = false;
  int exitCode = -1;   // the program's exit status; -1 when it ended by a signal
  std::string error;   // why it could not be started
};

SProgramResult RunProgramAndWait(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace FS
}  // namespace ORN
