/*
 * Writes a zip archive of uncompressed entries using direct system calls and buffers inside the
 * object, without allocating. Create opens the file, BeginEntry writes a provisional header, Write
 * or CopyFrom append data, and EndEntry fills in the CRC and sizes; Finish adds the central
 * directory and closes. The entries are recorded as they end, since the directory repeats their
 * names, sizes and offsets. A failure recorded by Fail is sticky: later steps refuse to work until
 * Create starts afresh.
 */
#include "System/CrashArchive.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "System/Crc32.h"
#include "System/SignalSafeText.h"

namespace ORN {
namespace System {
namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndSize = 22;
// Signature 4, version 2, flags 2, method 2, time 2 and date 2 bytes come before it: 14.
constexpr std::size_t kCrcFieldOffset = 14;  // CRC, then the two sizes
constexpr std::uint16_t kVersionNeeded = 10;  // stored entries
constexpr std::uint16_t kVersionMadeBy = (3 << 8) | 20;  // Unix, format 2.0
constexpr std::uint32_t kFileAttributes = 0100644u << 16;  // a regular file, rw-r--r--

// Writes fields byte by byte, whatever the machine's byte order. It does not check the room left,
// so the chained fields must add up to the buffer's size.
class CLittleEndian {
 public:
  explicit CLittleEndian(unsigned char* at) : at_(at) {}
  CLittleEndian& U16(std::uint32_t value) {
    *at_++ = static_cast<unsigned char>(value);
    *at_++ = static_cast<unsigned char>(value >> 8);
    return *this;
  }
  CLittleEndian& U32(std::uint32_t value) {
    // The low half goes first: 0x04034b50 becomes the bytes 50 4b 03 04.
    U16(value & 0xFFFF);
    return U16(value >> 16);
  }

 private:
  unsigned char* at_;
};

}  // namespace

// Returns false so that callers can record the failure and leave in one statement.
bool CCrashArchive::Fail() {
  failed_ = true;
  return false;
}

bool CCrashArchive::Create(const char* path, std::uint16_t zipTime, std::uint16_t zipDate) {
  // Closes a file still open from an earlier use before the state is reset.
  Abandon();
  failed_ = false;
  entryOpen_ = false;
  count_ = 0;
  offset_ = 0;
  zipTime_ = zipTime;
  zipDate_ = zipDate;
  do {
    // Read access is needed because EndEntry reads the data back. O_NOFOLLOW makes the open fail
    // if the last part of the path is a symbolic link.
    fd_ = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) return Fail();
  return true;
}

// A write may take fewer bytes than asked, so the loop goes on with the rest; an interrupted one
// is repeated.
bool CCrashArchive::WriteAll(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd_, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Fail();
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool CCrashArchive::Seek(std::uint64_t offset) {
  if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset)) return Fail();
  return true;
}

bool CCrashArchive::BeginEntry(const char* name) {
  // Entries cannot nest: beginning one while another is open fails the whole archive.
  if (failed_ || fd_ < 0 || entryOpen_ || count_ >= kMaxEntries) return Fail();
  SEntry& entry = entries_[count_];
  if (!SignalSafeCopy(entry.name, sizeof entry.name, name)) return Fail();
  const std::size_t nameLength = SignalSafeLength(entry.name);
  if (offset_ > kMaxArchiveSize) return Fail();
  // The zip field has 32 bits, hence the check of the archive's size before narrowing.
  entry.headerOffset = static_cast<std::uint32_t>(offset_);
  entry.size = 0;
  entry.crc = 0;

  // CRC and sizes stay zero until the entry ends.
  unsigned char header[kLocalHeaderSize] = {};
  CLittleEndian(header)
      .U32(kLocalHeaderSignature)
      .U16(kVersionNeeded)
      .U16(0)  // flags
      .U16(0)  // stored
      .U16(zipTime_)
      .U16(zipDate_)
      .U32(0)
      .U32(0)
      .U32(0)
      .U16(static_cast<std::uint32_t>(nameLength))
      .U16(0);  // no extra field
  if (!Seek(offset_) || !WriteAll(header, sizeof header) || !WriteAll(entry.name, nameLength)) return false;
  // With a first entry whose name has 8 bytes, the data starts at 0 + 30 + 8 = 38.
  dataStart_ = offset_ + sizeof header + nameLength;
  entryOpen_ = true;
  return true;
}

bool CCrashArchive::Write(const void* data, std::size_t size) {
  if (failed_ || !entryOpen_) return Fail();
  return WriteAll(data, size);
}

// Copies from the source's current position until its end or the limit, whichever comes first. A
// read error returns false without marking the archive failed, so the entry can still be ended; a
// write error does mark it.
bool CCrashArchive::CopyFrom(int source, std::uint64_t limit) {
  if (failed_ || !entryOpen_) return Fail();
  while (limit > 0) {
    const std::size_t want = limit < sizeof buffer_ ? static_cast<std::size_t>(limit) : sizeof buffer_;
    const ssize_t got = read(source, buffer_, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;  // what was copied stays, the archive is still sound
    if (got == 0) break;
    if (!WriteAll(buffer_, static_cast<std::size_t>(got))) return false;
    limit -= static_cast<std::uint64_t>(got);
  }
  return true;
}

bool CCrashArchive::EndEntry() {
  if (failed_ || !entryOpen_) return Fail();
  entryOpen_ = false;
  // The file position is the measure of the entry's length, so it must stand at the end of the
  // data when this is called.
  const off_t end = lseek(fd_, 0, SEEK_CUR);
  if (end < 0 || static_cast<std::uint64_t>(end) < dataStart_ ||
      static_cast<std::uint64_t>(end) > kMaxArchiveSize) {
    return Fail();
  }
  SEntry& entry = entries_[count_];
  entry.size = static_cast<std::uint32_t>(static_cast<std::uint64_t>(end) - dataStart_);

  // The data went out through more than one writer: read it back for its CRC.
  if (!Seek(dataStart_)) return false;
  std::uint32_t left = entry.size;
  std::uint32_t crc = 0;
  while (left > 0) {
    const std::size_t want = left < sizeof buffer_ ? left : sizeof buffer_;
    const ssize_t got = read(fd_, buffer_, want);
    if (got < 0 && errno == EINTR) continue;
    // An early end of file is a failure too: the CRC would not cover the size already taken.
    if (got <= 0) return Fail();
    crc = Crc32Update(crc, buffer_, static_cast<std::size_t>(got));
    left -= static_cast<std::uint32_t>(got);
  }
  entry.crc = crc;

  unsigned char fields[12];
  // The size appears twice because stored data has equal compressed and uncompressed sizes.
  CLittleEndian(fields).U32(entry.crc).U32(entry.size).U32(entry.size);
  if (!Seek(entry.headerOffset + kCrcFieldOffset) || !WriteAll(fields, sizeof fields)) return false;
  offset_ = static_cast<std::uint64_t>(end);
  // Back to the end of the data, where the next header or the directory goes.
  if (!Seek(offset_)) return false;
  // Counted last, so an entry that failed on the way does not get into the directory.
  ++count_;
  return true;
}

bool CCrashArchive::Finish() {
  if (fd_ < 0) return false;
  // The result is not needed here, as a failure shows in failed_ just below.
  if (entryOpen_) EndEntry();
  if (failed_) {
    Abandon();
    return false;
  }
  const std::uint64_t directoryOffset = offset_;
  for (int i = 0; i < count_; ++i) {
    const SEntry& entry = entries_[i];
    const std::size_t nameLength = SignalSafeLength(entry.name);
    unsigned char header[kCentralHeaderSize] = {};
    CLittleEndian(header)
        .U32(kCentralHeaderSignature)
        .U16(kVersionMadeBy)
        .U16(kVersionNeeded)
        .U16(0)  // flags
        .U16(0)  // stored
        .U16(zipTime_)
        .U16(zipDate_)
        .U32(entry.crc)
        .U32(entry.size)
        .U32(entry.size)
        .U16(static_cast<std::uint32_t>(nameLength))
        .U16(0)  // extra field
        .U16(0)  // comment
        .U16(0)  // disk
        .U16(0)  // internal attributes
        .U32(kFileAttributes)
        .U32(entry.headerOffset);
    // WriteAll has recorded the failure, so the check after the loop skips the end record.
    if (!WriteAll(header, sizeof header) || !WriteAll(entry.name, nameLength)) break;
    // Advancing the offset also measures the directory: names of 9 and 7 bytes give 46 + 9 + 46 +
    // 7 = 108.
    offset_ += sizeof header + nameLength;
  }
  if (!failed_ && offset_ <= kMaxArchiveSize) {
    unsigned char end[kEndSize] = {};
    CLittleEndian(end)
        .U32(kEndSignature)
        .U16(0)  // this disk
        .U16(0)  // the directory's disk
        .U16(static_cast<std::uint32_t>(count_))
        .U16(static_cast<std::uint32_t>(count_))
        .U32(static_cast<std::uint32_t>(offset_ - directoryOffset))
        .U32(static_cast<std::uint32_t>(directoryOffset))
        .U16(0);  // no comment
    WriteAll(end, sizeof end);
  } else {
    Fail();
  }
  // Success is reported only once the system has accepted the flush to disk.
  if (!failed_ && fsync(fd_) != 0) Fail();
  const bool written = !failed_;
  // Used here just to close the descriptor; the written file stays.
  Abandon();
  return written;
}

// Leaves the file on disk and failed_ as it was, and may be called repeatedly.
void CCrashArchive::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  entryOpen_ = false;
}

}  // namespace System
}  // namespace ORN
