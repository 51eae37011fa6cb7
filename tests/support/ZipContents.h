#pragma once
// Reads a whole zip archive with minizip, checking every entry's CRC.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ORN {
namespace Test {

struct ZipContents {
  bool readable = false;  // opened, and every entry read back with a matching CRC
  std::string error;
  std::vector<std::pair<std::string, std::string>> entries;  // name, bytes; archive order
  bool allStored = true;  // no entry compressed

  // The bytes of the named entry; empty when there is none.
  std::string Entry(const std::string& name) const;
  bool Has(const std::string& name) const;
};

ZipContents ReadZip(const std::filesystem::path& path);

}  // namespace Test
}  // namespace ORN
