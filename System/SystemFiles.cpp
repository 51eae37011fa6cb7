#include "System/SystemFiles.h"

#include <fstream>

namespace ORN {
namespace System {

bool ReadSystemFile(const std::filesystem::path& path, std::string& text, std::size_t limit) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  text.clear();
  char buffer[4096];
  while (text.size() < limit && file.read(buffer, sizeof buffer).gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
  }
  if (text.size() > limit) text.resize(limit);
  return !file.bad();
}

}  // namespace System
}  // namespace ORN
