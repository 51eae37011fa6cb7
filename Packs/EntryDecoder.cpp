/*
 * Decodes one pack entry straight into the caller's buffer. Feed takes raw bytes in archive order,
 * gathers and checks the encryption header if there is one, decrypts what follows and passes it to
 * Produce, which copies stored data or calls Inflate. The counts and the CRC are kept up to date
 * on the way for Finish, which decides whether the entry is whole. Once failed_ is set, Feed and
 * Finish refuse at once.
 */
#include "Packs/EntryDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace ORN {
namespace Pack {

namespace {

constexpr std::size_t kChunk = UINT_MAX;

}  // namespace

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
    if (inflateInit2(&stream_, -MAX_WBITS) == Z_OK) {
      // Only a stream that was set up may be given to inflateEnd in the destructor.
      inflating_ = true;
    } else {
      failed_ = true;
    }
  }
}

CEntryDecoder::~CEntryDecoder() {
  if (inflating_) inflateEnd(&stream_);
}

// Makes the failure permanent; the false result lets callers fail and return in one statement.
bool CEntryDecoder::Fail() {
  failed_ = true;
  return false;
}

bool CEntryDecoder::Feed(unsigned char* data, std::size_t size) {
  if (failed_) return false;
  if (size > info_.compressedSize - fed_) return Fail();
  fed_ += size;
  if (info_.encrypted) {
    if (headerFill_ < CZipCipher::kHeaderSize) {
      const std::size_t take = std::min(size, CZipCipher::kHeaderSize - headerFill_);
      std::memcpy(header_ + headerFill_, data, take);
      headerFill_ += take;
      data += take;
      size -= take;
      if (headerFill_ == CZipCipher::kHeaderSize) {
        // Decrypting the header also moves the cipher's keys on to where the data starts, so it
        // must come before the data.
        cipher_->Decrypt(header_, CZipCipher::kHeaderSize);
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
  // Compared as a difference because produced_ stays within uncompressedSize, while a sum could
  // overflow.
  if (size > info_.uncompressedSize - produced_) return Fail();
  std::memcpy(output_ + produced_, data, size);
  crc_ = static_cast<std::uint32_t>(crc32_z(crc_, output_ + produced_, size));
  produced_ += size;
  return true;
}

bool CEntryDecoder::Inflate(const unsigned char* data, std::size_t size) {
  // Raw bytes after the end of the deflate stream are not part of any entry.
  if (ended_) return Fail();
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
    // Inflated bytes are summed as they land in output_, so no second pass over the buffer is
    // needed.
    if (made > 0) crc_ = static_cast<std::uint32_t>(crc32_z(crc_, output_ + produced_, made));
    produced_ += made;
    data += used;
    size -= used;
    if (result == Z_STREAM_END) {
      ended_ = true;
      return size == 0 ? true : Fail();
    }
    if (result != Z_OK) return Fail();  // corrupt data, or more output than declared
    // Without progress the same call would repeat forever.
    if (used == 0 && made == 0) return Fail();
  }
  return true;
}

bool CEntryDecoder::Finish() {
  if (failed_) return false;
  if (fed_ != info_.compressedSize) return Fail();
  if (info_.encrypted && headerFill_ != CZipCipher::kHeaderSize) return Fail();
  // A deflate stream cut short can have filled the buffer already, so its end marker is required
  // too.
  if (info_.method == kMethodDeflated && !ended_) return Fail();
  if (produced_ != info_.uncompressedSize) return Fail();
  if (crc_ != info_.crc) return Fail();
  return true;
}

}  // namespace Pack
}  // namespace ORN
