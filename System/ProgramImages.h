#pragma once
// Pictures built into the program (its icon and cursors), found by resource name.

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {
namespace System {

struct ProgramImage {
  int width = 0;
  int height = 0;
  int hotX = 0;  // cursors only
  int hotY = 0;
  std::vector<std::uint32_t> argb;
};

void RegisterProgramImage(const std::string& name, ProgramImage image);
// Null when no picture has that name.
const ProgramImage* FindProgramImage(const std::string& name);

}  // namespace System
}  // namespace ORN
