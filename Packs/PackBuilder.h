#pragma once
// Builds a pack from files on disk: each file is stored under the key of its resource
// name, which is its path relative to a root folder in generic form ("/" separators),
// as Windows-1252 text. The resource names are those the game asks the pack layer for,
// so the root is the game's folder (the one that holds "assets/").

#include <filesystem>
#include <string>
#include <vector>

namespace ORN {
namespace Pack {

struct SPackFile {
  std::string name;  // the resource name
  std::filesystem::path file;
};

// The regular files of the sources (files, or folders taken whole) with their resource
// names, in name order. The file skip (the pack being built) is left out. False, with a
// message, for a missing source, a file outside the root, a name that Windows-1252
// cannot hold, or two different files whose names make the same key.
bool CollectPackFiles(const std::filesystem::path& root, const std::vector<std::filesystem::path>& sources,
                      const std::filesystem::path& skip, std::vector<SPackFile>* files, std::string* error);

// Writes the pack to a temporary file beside output and renames it over output once it
// is complete; on failure output is left as it was. An empty password writes plain
// entries.
bool BuildPack(const std::filesystem::path& output, const std::vector<SPackFile>& files,
               const std::string& packPassword, bool compress, std::string* error);

}  // namespace Pack
}  // namespace ORN
