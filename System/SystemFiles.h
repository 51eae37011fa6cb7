#pragma once
// Reading the kernel's small text files (/proc, /sys, /etc), which report no size.

#include <filesystem>
#include <string>

#include "System/FileBounds.h"

namespace ORN {
namespace System {

// The file's text, its first `limit` bytes when it is longer; false when it cannot be read.
bool ReadSystemFile(const std::filesystem::path& path, std::string& text, std::size_t limit = FileBound::kSystemFile);

}  // namespace System
}  // namespace ORN
