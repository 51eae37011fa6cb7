/*
 * Replaces a file by way of a sibling with ".part" added to its name.
 */
#include "tools/assetgen/FileOutput.h"

#include <fstream>
#include <stdexcept>

namespace ORN {
namespace AssetGen {

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  // The inner block has ended, so the stream is closed before the rename.
  std::filesystem::rename(partial, path);
}

}  // namespace AssetGen
}  // namespace ORN
