/*
 * Walks an archive in directory order, unpacks each entry into memory and stops at the first one
 * that fails. Entries read before a failure stay in the result, next to the error text.
 */
#include "tests/support/ZipContents.h"

#include <unzip.h>

namespace ORN {
namespace Test {

// Gives the first exact, case-sensitive match. An empty entry and a missing one look alike here;
// Has tells them apart.
std::string ZipContents::Entry(const std::string& name) const {
  for (const auto& entry : entries) {
    if (entry.first == name) return entry.second;
  }
  return "";
}

bool ZipContents::Has(const std::string& name) const {
  for (const auto& entry : entries) {
    if (entry.first == name) return true;
  }
  return false;
}

ZipContents ReadZip(const std::filesystem::path& path) {
  ZipContents contents;
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) {
    contents.error = "cannot open " + path.string();
    return contents;
  }
  // The result outlives the loop: only the end-of-list code shows that the walk reached the last
  // entry.
  int result = unzGoToFirstFile(zip);
  for (; result == UNZ_OK; result = unzGoToNextFile(zip)) {
    char name[512];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      contents.error = "unreadable entry header";
      break;
    }
    // Method 0 is "stored".
    if (info.compression_method != 0) contents.allStored = false;
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
      contents.error = std::string("cannot open entry ") + name;
      break;
    }
    std::string bytes;
    char buffer[65536];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    // minizip compares the CRC only when the entry was read to its end, hence the loop above runs
    // until nothing is left.
    const int closed = unzCloseCurrentFile(zip);  // checks the CRC
    if (got < 0 || closed != UNZ_OK) {
      contents.error = std::string("bad data or CRC in entry ") + name;
      break;
    }
    contents.entries.emplace_back(name, bytes);
  }
  unzClose(zip);
  contents.readable = contents.error.empty() && result == UNZ_END_OF_LIST_OF_FILE;
  if (!contents.readable && contents.error.empty()) contents.error = "broken central directory";
  return contents;
}

}  // namespace Test
}  // namespace ORN
