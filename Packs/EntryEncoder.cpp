/*
 * Builds the raw bytes of one entry in memory. The CRC and the size are taken from the plain
 * bytes, then the payload is chosen, deflated or as it is, and lastly encrypted behind a header
 * when there is a password. The caller's entry is filled on the way, so after a false return its
 * contents are not to be used.
 */
#include "Packs/EntryEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <random>

#include "Packs/ZipCipher.h"

namespace ORN {
namespace Pack {

namespace {

constexpr std::size_t kChunk = UINT_MAX;

}  // namespace

bool EncodeEntry(const std::string& bytes, const std::string& archivePassword, bool compress,
                 SEncodedEntry* entry) {
  const auto* plain = reinterpret_cast<const unsigned char*>(bytes.data());
  entry->crc = Crc32(plain, bytes.size());
  entry->uncompressedSize = bytes.size();
  entry->method = kMethodStored;
  entry->raw.clear();

  std::string payload;
  if (compress && !bytes.empty()) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // Only a first guess: it covers one chunk, and the loop enlarges the buffer when needed.
    std::string deflated(deflateBound(&stream, static_cast<uLong>(std::min(bytes.size(), kChunk))), '\0');
    std::size_t written = 0;
    std::size_t offered = 0;
    int result = Z_OK;
    while (result == Z_OK) {
      // New input is offered only after deflate has taken all of the last piece, since moving
      // next_in earlier would skip bytes.
      if (stream.avail_in == 0 && offered < bytes.size()) {
        const std::size_t piece = std::min(bytes.size() - offered, kChunk);
        stream.next_in = const_cast<Bytef*>(plain + offered);
        stream.avail_in = static_cast<uInt>(piece);
        offered += piece;
      }
      if (deflated.size() - written < 65536) deflated.resize(deflated.size() * 2 + 65536);
      const std::size_t room = std::min(deflated.size() - written, kChunk);
      stream.next_out = reinterpret_cast<Bytef*>(&deflated[written]);
      stream.avail_out = static_cast<uInt>(room);
      result = deflate(&stream, offered == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
      written += room - stream.avail_out;
      if (result == Z_BUF_ERROR) result = Z_OK;  // no progress this round; more room comes
    }
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return false;
    deflated.resize(written);
    if (deflated.size() < bytes.size()) {
      payload = std::move(deflated);
      entry->method = kMethodDeflated;
    }
  }
  // Empty input also ends up here, as it is never deflated.
  if (entry->method == kMethodStored) payload = bytes;

  entry->encrypted = !archivePassword.empty();
  if (!entry->encrypted) {
    entry->raw = std::move(payload);
    return true;
  }
  unsigned char header[CZipCipher::kHeaderSize];
  std::random_device random;
  // Random bytes make equal resources encrypt to different raw bytes; the last place is kept for
  // the check byte.
  for (std::size_t i = 0; i + 1 < CZipCipher::kHeaderSize; ++i) header[i] = static_cast<unsigned char>(random());
  header[CZipCipher::kHeaderSize - 1] = static_cast<unsigned char>(entry->crc >> 24);
  entry->raw.assign(reinterpret_cast<const char*>(header), CZipCipher::kHeaderSize);
  entry->raw += payload;
  CZipCipher cipher(archivePassword);
  // The header is encrypted too, and raw is kHeaderSize bytes longer than the payload.
  cipher.Encrypt(reinterpret_cast<unsigned char*>(&entry->raw[0]), entry->raw.size());
  return true;
}

}  // namespace Pack
}  // namespace ORN
