#pragma once
// The facts of one pack entry as the zip central directory gives them, and the checks
// made on them before anything is read. Entries are optionally encrypted with the
// traditional zip cipher, then stored or deflated, and checked by their CRC-32.

#include <cstddef>
#include <cstdint>

namespace ORN {
namespace Pack {

constexpr int kMethodStored = 0;
constexpr int kMethodDeflated = 8;

// What the central directory says of an entry.
struct SEntryInfo {
  int method = kMethodStored;
  bool encrypted = false;
  // The byte that the last plain byte of the encryption header must equal.
  unsigned char checkByte = 0;
  std::uint32_t crc = 0;
  // The raw bytes in the archive, encryption header included.
  std::uint64_t compressedSize = 0;
  std::uint64_t uncompressedSize = 0;
};

// False when the sizes cannot be true of an entry in an archive of archiveSize bytes:
// raw bytes longer than the archive, a stored entry whose sizes disagree, or more
// output than deflate can make of the raw bytes. Nothing is allocated for such entries.
bool SizesArePlausible(const SEntryInfo& info, std::uint64_t archiveSize);

// CRC-32 of any length.
std::uint32_t Crc32(const unsigned char* data, std::size_t size);

}  // namespace Pack
}  // namespace ORN
