#pragma once
// The bytes of one pack entry as they lie in the archive: optionally encrypted with the
// traditional zip cipher, then stored or deflated, and checked by their CRC-32. The
// loader decodes with CEntryDecoder; the pack writer encodes with EncodeEntry.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <zlib.h>

#include "Packs/ZipCipher.h"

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

// Decodes the raw bytes of one entry, fed in pieces, into a buffer of exactly
// info.uncompressedSize bytes. Any disagreement (wrong password, corrupt data, more or
// fewer bytes than declared, a wrong CRC) makes it fail.
class CEntryDecoder {
 public:
  CEntryDecoder(const SEntryInfo& info, const std::string& archivePassword, unsigned char* output);
  ~CEntryDecoder();
  CEntryDecoder(const CEntryDecoder&) = delete;
  CEntryDecoder& operator=(const CEntryDecoder&) = delete;

  // Takes the next raw bytes; they are decrypted in place. False once decoding failed.
  bool Feed(unsigned char* data, std::size_t size);
  // True when every raw byte came in, the output is exactly full and the CRC matches.
  bool Finish();

 private:
  bool Fail();
  bool Produce(const unsigned char* data, std::size_t size);
  bool Inflate(const unsigned char* data, std::size_t size);

  SEntryInfo info_;
  unsigned char* output_;
  std::uint64_t fed_ = 0;
  std::uint64_t produced_ = 0;
  std::uint32_t crc_ = 0;
  bool failed_ = false;
  bool ended_ = false;
  bool inflating_ = false;
  std::optional<CZipCipher> cipher_;
  unsigned char header_[CZipCipher::kHeaderSize] = {};
  std::size_t headerFill_ = 0;
  z_stream stream_{};
};

// The raw bytes and the directory facts of an entry ready to be written.
struct SEncodedEntry {
  int method = kMethodStored;
  bool encrypted = false;
  std::uint32_t crc = 0;
  std::uint64_t uncompressedSize = 0;
  std::string raw;
};

// Deflates the bytes (when compress is set and that makes them smaller) and encrypts
// them when archivePassword is not empty. False only when zlib fails.
bool EncodeEntry(const std::string& bytes, const std::string& archivePassword, bool compress, SEncodedEntry* entry);

// CRC-32 of any length.
std::uint32_t Crc32(const unsigned char* data, std::size_t size);

}  // namespace Pack
}  // namespace ORN
