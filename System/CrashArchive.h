#pragma once
// A zip archive of stored (uncompressed) entries written with plain system calls only:
// no allocation, no stdio, no locks, so that a crash handler can use it. Each entry's
// data is written straight into the file (also by writers that take a descriptor); when
// the entry ends, its bytes are read back for the CRC and its header is completed in
// place.

#include <cstddef>
#include <cstdint>

namespace ORN {
namespace System {

class CCrashArchive {
 public:
  static constexpr int kMaxEntries = 4;
  static constexpr std::size_t kNameCapacity = 64;
  // Entries and the archive stay well inside the plain (not zip64) format.
  static constexpr std::uint32_t kMaxArchiveSize = 0x7FFFFFFFu;

  // Creates the file, or empties it. False when it cannot be created.
  bool Create(const char* path, std::uint16_t zipTime, std::uint16_t zipDate);
  bool BeginEntry(const char* name);
  // The open file: whatever is written to it, at its current end, belongs to the open entry.
  int Descriptor() const { return fd_; }
  bool Write(const void* data, std::size_t size);
  // Copies what is left to read of `source`, at most `limit` bytes. A read error ends the
  // copy (false) but leaves the archive usable; a write error fails the archive.
  bool CopyFrom(int source, std::uint64_t limit);
  bool EndEntry();
  // Writes the central directory, syncs and closes the file. True when every step worked.
  bool Finish();
  // Closes the file as it is.
  void Abandon();

  bool Failed() const { return failed_; }

 private:
  struct SEntry {
    char name[kNameCapacity];
    std::uint32_t headerOffset;
    std::uint32_t size;
    std::uint32_t crc;
  };

  bool WriteAll(const void* data, std::size_t size);
  bool Seek(std::uint64_t offset);
  bool Fail();

  int fd_ = -1;
  bool failed_ = false;
  bool entryOpen_ = false;
  std::uint16_t zipTime_ = 0;
  std::uint16_t zipDate_ = 0;
  int count_ = 0;
  std::uint64_t offset_ = 0;  // the end of what was written
  std::uint64_t dataStart_ = 0;
  SEntry entries_[kMaxEntries] = {};
  unsigned char buffer_[32768] = {};
};

}  // namespace System
}  // namespace ORN
