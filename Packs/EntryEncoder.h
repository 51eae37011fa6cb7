#pragma once
// Prepares the bytes of one resource for a pack: deflated when that makes them smaller,
// encrypted with the traditional zip cipher when there is a password.

#include <cstdint>
#include <string>

#include "Packs/EntryFormat.h"

namespace ORN {
namespace Pack {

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

}  // namespace Pack
}  // namespace ORN
