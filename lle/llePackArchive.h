#pragma once
// One opened pack archive (a zip file read through minizip). Entries are reached by
// their place in the central directory, as recorded in the pack index, and read whole:
// raw bytes from minizip, decrypted and inflated by the pack decoder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The archive's own coordinates of an entry's central-directory record.
struct llePackPosition {
  std::uint64_t directoryPosition = 0;
  std::uint64_t entryNumber = 0;
};

class llePackArchive {
 public:
  // Null when the file is not a regular file or not a readable zip archive.
  static std::shared_ptr<llePackArchive> Open(const std::filesystem::path& file);
  ~llePackArchive();
  llePackArchive(const llePackArchive&) = delete;
  llePackArchive& operator=(const llePackArchive&) = delete;

  // Every entry with its name ("\" turned into "/") and place, first to last. False when
  // the central directory cannot be walked to its end.
  bool ListEntries(std::vector<std::pair<std::string, llePackPosition>>* entries);

  // Makes the entry at that place current, when a record reads there and names exactly
  // that entry (another archive may hold another entry at the same place).
  bool Select(const llePackPosition& position, const std::string& name);
  // Makes the entry of that name current, looking through the whole directory.
  bool Locate(const std::string& name);

  // The current entry, whole, in a new buffer (delete[]); null when it cannot be read
  // completely and correctly: sizes that the archive cannot hold, an encrypted entry
  // without or with a wrong password, a short read, corrupt data or a wrong CRC. An entry
  // that declares more than `bound` bytes is refused before anything of it is read or
  // reserved; *tooLarge (when given) then receives the size it declares, and stays 0
  // otherwise.
  unsigned char* ReadCurrent(const std::string& archivePassword, std::size_t bound, std::size_t* size,
                             std::uint64_t* tooLarge = nullptr);

 private:
  llePackArchive(void* zip, std::uint64_t fileSize);
  bool CurrentName(std::string* name);

  void* zip_;
  std::uint64_t fileSize_;
  std::vector<char> nameBuffer_;
};
