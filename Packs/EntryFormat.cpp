/*
 * Computes entry CRCs with zlib and weighs an entry's declared sizes against each other and the
 * archive.
 */
#include "Packs/EntryFormat.h"

#include <zlib.h>

#include "Packs/ZipCipher.h"

namespace ORN {
namespace Pack {

namespace {

// Deflate cannot make more than 1032 bytes of one raw byte.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

}  // namespace

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), data, size));
}

bool SizesArePlausible(const SEntryInfo& info, std::uint64_t archiveSize) {
  if (info.compressedSize > archiveSize) return false;
  std::uint64_t payload = info.compressedSize;
  if (info.encrypted) {
    // Checked before the subtraction, which would otherwise wrap to a huge payload.
    if (payload < CZipCipher::kHeaderSize) return false;
    payload -= CZipCipher::kHeaderSize;
  }
  switch (info.method) {
    case kMethodStored: return info.uncompressedSize == payload;
    case kMethodDeflated: return info.uncompressedSize <= payload * kMaxDeflateRatio && payload > 0;
    // Methods other than stored and deflated are refused whatever their sizes.
    default: return false;
  }
}

}  // namespace Pack
}  // namespace ORN
