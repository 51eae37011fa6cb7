/*
 * Forwards to the bounded file reader, passing the caller's limit and its result through.
 */
#include "System/SystemFiles.h"

#include "System/FileReading.h"

namespace ORN {
namespace System {

bool ReadSystemFile(const std::filesystem::path& path, std::string& text, std::size_t limit) {
  return ReadFileStart(path, &text, limit);
}

}  // namespace System
}  // namespace ORN
