#pragma once
// Files written by the build's generators.

#include <filesystem>
#include <string>

namespace ORN {
namespace AssetGen {

// Writes the bytes beside the file and renames them over it, so that an interrupted run
// leaves no half file. Throws std::runtime_error when it cannot.
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace AssetGen
}  // namespace ORN
