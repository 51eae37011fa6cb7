/*
 * Turns resource bytes into the raw bytes of a pack entry and back. EncodeEntry computes the CRC,
 * deflates if that pays, and with a password puts a header in front and encrypts both.
 * CEntryDecoder undoes this piece by piece: Feed strips and checks the header, decrypts the rest
 * and hands it to Produce, which copies or inflates into the caller's buffer while the CRC runs
 * along. Finish has to follow the last Feed, since only it compares the totals and the CRC.
 */
#include "Packs/EntryCoding.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>

namespace ORN {
namespace Pack {

namespace {

// Deflate cannot make more than 1032 bytes of one raw byte.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// zlib counts buffer space in uInt, so longer buffers are handed over in pieces of at most this
// size.
constexpr std::size_t kChunk = UINT_MAX;

}  // namespace

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), data, size));
}

bool SizesArePlausible(const SEntryInfo& info, std::uint64_t archiveSize) {
  if (info.compressedSize > archiveSize) return false;
  std::uint64_t payload = info.compressedSize;
  // The header counts among the raw bytes but yields no output, so it is taken off before the
  // sizes are compared.
  if (info.encrypted) {
    if (payload < CZipCipher::kHeaderSize) return false;
    payload -= CZipCipher::kHeaderSize;
  }
  switch (info.method) {
    case kMethodStored: return info.uncompressedSize == payload;
    // Ten raw bytes allow up to 10320 bytes of output. No raw bytes at all are refused, as even an
    // empty deflate stream takes some.
    case kMethodDeflated: return info.uncompressedSize <= payload * kMaxDeflateRatio && payload > 0;
    default: return false;
  }
}

CEntryDecoder::CEntryDecoder(const SEntryInfo& info, const std::string& archivePassword, unsigned char* output)
    : info_(info), output_(output) {
  crc_ = static_cast<std::uint32_t>(crc32_z(0L, Z_NULL, 0));
  if (info_.method != kMethodStored && info_.method != kMethodDeflated) failed_ = true;
  if (info_.encrypted) {
    // An encrypted entry cannot be read without a password.
    if (archivePassword.empty()) failed_ = true;
    cipher_.emplace(archivePassword);
  }
  if (!failed_ && info_.method == kMethodDeflated) {
    // Negative window bits select raw deflate, without the zlib header and trailer, which is how
    // zip entries hold it.
    if (inflateInit2(&stream_, -MAX_WBITS) == Z_OK) {
      inflating_ = true;
    } else {
      failed_ = true;
    }
  }
}

CEntryDecoder::~CEntryDecoder() {
  if (inflating_) inflateEnd(&stream_);
}

bool CEntryDecoder::Fail() {
  failed_ = true;
  return false;
}

bool CEntryDecoder::Feed(unsigned char* data, std::size_t size) {
  if (failed_) return false;
  // fed_ never passes compressedSize, so the subtraction cannot wrap.
  if (size > info_.compressedSize - fed_) return Fail();
  fed_ += size;
  if (info_.encrypted) {
    if (headerFill_ < CZipCipher::kHeaderSize) {
      // The header may arrive split over several calls; until it is complete, size drops to 0 here
      // and Produce has nothing to do.
      const std::size_t take = std::min(size, CZipCipher::kHeaderSize - headerFill_);
      std::memcpy(header_ + headerFill_, data, take);
      headerFill_ += take;
      data += take;
      size -= take;
      if (headerFill_ == CZipCipher::kHeaderSize) {
        cipher_->Decrypt(header_, CZipCipher::kHeaderSize);
        // One byte lets about 1 in 256 wrong passwords through; those are left to the later
        // checks, down to the CRC in Finish.
        if (header_[CZipCipher::kHeaderSize - 1] != info_.checkByte) return Fail();
      }
    }
    cipher_->Decrypt(data, size);
  }
  return Produce(data, size);
}

bool CEntryDecoder::Produce(const unsigned char* data, std::size_t size) {
  if (size == 0) return true;
  if (info_.method == kMethodDeflated) return Inflate(data, size);
  if (size > info_.uncompressedSize - produced_) return Fail();
  std::memcpy(output_ + produced_, data, size);
  crc_ = static_cast<std::uint32_t>(crc32_z(crc_, output_ + produced_, size));
  produced_ += size;
  return true;
}

bool CEntryDecoder::Inflate(const unsigned char* data, std::size_t size) {
  // Raw bytes after the end of the deflate stream are not part of any entry.
  if (ended_) return Fail();
  // Gives inflate a valid output pointer when no room is left. avail_out is then 0, so nothing is
  // written to it, but the end marker of the stream can still be read.
  unsigned char spare = 0;
  while (size > 0) {
    const std::size_t inPiece = std::min(size, kChunk);
    const std::uint64_t room = info_.uncompressedSize - produced_;
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = static_cast<uInt>(inPiece);
    stream_.next_out = room > 0 ? output_ + produced_ : &spare;
    stream_.avail_out = static_cast<uInt>(std::min<std::uint64_t>(room, kChunk));
    const int result = inflate(&stream_, Z_NO_FLUSH);
    const std::size_t used = inPiece - stream_.avail_in;
    const std::uint64_t made = std::min<std::uint64_t>(room, kChunk) - stream_.avail_out;
    if (made > 0) crc_ = static_cast<std::uint32_t>(crc32_z(crc_, output_ + produced_, made));
    produced_ += made;
    data += used;
    size -= used;
    if (result == Z_STREAM_END) {
      ended_ = true;
      // The stream has to end exactly with the piece that was fed; leftover bytes fail.
      return size == 0 ? true : Fail();
    }
    if (result != Z_OK) return Fail();  // corrupt data, or more output than declared
    if (used == 0 && made == 0) return Fail();
  }
  return true;
}

bool CEntryDecoder::Finish() {
  if (failed_) return false;
  if (fed_ != info_.compressedSize) return Fail();
  if (info_.encrypted && headerFill_ != CZipCipher::kHeaderSize) return Fail();
  if (info_.method == kMethodDeflated && !ended_) return Fail();
  if (produced_ != info_.uncompressedSize) return Fail();
  if (crc_ != info_.crc) return Fail();
  return true;
}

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
    std::string deflated(deflateBound(&stream, static_cast<uLong>(std::min(bytes.size(), kChunk))), '\0');
    std::size_t written = 0;
    std::size_t offered = 0;
    int result = Z_OK;
    while (result == Z_OK) {
      if (stream.avail_in == 0 && offered < bytes.size()) {
        const std::size_t piece = std::min(bytes.size() - offered, kChunk);
        stream.next_in = const_cast<Bytef*>(plain + offered);
        stream.avail_in = static_cast<uInt>(piece);
        offered += piece;
      }
      // Keeps at least 65536 bytes free so that every round has room; a buffer of 100 bytes grows
      // to 65736.
      if (deflated.size() - written < 65536) deflated.resize(deflated.size() * 2 + 65536);
      const std::size_t room = std::min(deflated.size() - written, kChunk);
      stream.next_out = reinterpret_cast<Bytef*>(&deflated[written]);
      stream.avail_out = static_cast<uInt>(room);
      // Z_FINISH is given only once the last piece has been offered, and then again in each round
      // until Z_STREAM_END.
      result = deflate(&stream, offered == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
      written += room - stream.avail_out;
      if (result == Z_BUF_ERROR) result = Z_OK;  // no progress this round; more room comes
    }
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return false;
    deflated.resize(written);
    // Equal size does not count as a gain: the entry stays stored.
    if (deflated.size() < bytes.size()) {
      payload = std::move(deflated);
      entry->method = kMethodDeflated;
    }
  }
  if (entry->method == kMethodStored) payload = bytes;

  entry->encrypted = !archivePassword.empty();
  if (!entry->encrypted) {
    entry->raw = std::move(payload);
    return true;
  }
  unsigned char header[CZipCipher::kHeaderSize];
  std::random_device random;
  for (std::size_t i = 0; i + 1 < CZipCipher::kHeaderSize; ++i) header[i] = static_cast<unsigned char>(random());
  // For the CRC 0x1A2B3C4D this byte is 0x1A; the decoder compares it with checkByte.
  header[CZipCipher::kHeaderSize - 1] = static_cast<unsigned char>(entry->crc >> 24);
  entry->raw.assign(reinterpret_cast<const char*>(header), CZipCipher::kHeaderSize);
  entry->raw += payload;
  CZipCipher cipher(archivePassword);
  // Header and payload go through one cipher in one run, because the payload is later decrypted
  // with the state that the header leaves behind.
  cipher.Encrypt(reinterpret_cast<unsigned char*>(&entry->raw[0]), entry->raw.size());
  return true;
}

}  // namespace Pack
}  // namespace ORN
