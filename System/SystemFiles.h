#pragma once
// Reading the kernel's small text files (/proc, /sys, /etc), which report no size.

#include <filesystem>
#include <string>

namespace ORN {
namespace System {

// The file's text, at most `limit` bytes of it; false when it cannot be read.
bool ReadSystemFile(const std::filesystem::path& path, std::string& text, std::size_t limit = 1 << 20);

}  // namespace System
}  // namespace ORN
