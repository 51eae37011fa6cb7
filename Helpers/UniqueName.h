#pragma once

#include <filesystem>

namespace ORN {
namespace FS {

// A fresh random UUID as a file name: 36 characters, lower-case hexadecimal digits in
// groups of 8-4-4-4-12 joined by "-".
std::filesystem::path GenerateUniqueName();

}  // namespace FS
}  // namespace ORN
