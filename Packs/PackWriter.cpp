/*
 * Frames entries that EncodeEntry has already compressed and encrypted into a zip archive through
 * minizip. Open comes first and derives the password that AddResource uses; AddEntry does the
 * writing for both kinds of entry, and Close ends the archive. The first failure stays in error_
 * until the next successful start of Open, so Close reports it even when later entries went in
 * well.
 */
#include "Packs/PackWriter.h"

#include <zip.h>

#include <algorithm>

#include "Packs/EntryEncoder.h"
#include "Packs/PackNames.h"

namespace ORN {
namespace Pack {

namespace {

// Entries carry a fixed time (1 January 1980) so that the same files make the same pack.
zip_fileinfo FixedFileInfo() {
  // The month stays 0 from the initialiser, which is January because minizip counts months from 0.
  zip_fileinfo info{};
  info.tmz_date.tm_year = 1980;
  info.tmz_date.tm_mday = 1;
  return info;
}

constexpr std::uint64_t kZip64Limit = 0xFFFFFFFFull;
constexpr unsigned long kVersionMadeBy = 20;  // MS-DOS attributes, zip 2.0
constexpr unsigned long kFlagEncrypted = 1;
constexpr unsigned int kWritePiece = 1u << 30;

}  // namespace

CPackWriter::~CPackWriter() {
  if (zip_) zipClose(zip_, nullptr);
}

// Keeps only the first message, since later failures often follow from it, and returns false so
// that callers can return its result.
bool CPackWriter::Fail(const std::string& what) {
  if (error_.empty()) error_ = what;
  return false;
}

bool CPackWriter::Open(const std::filesystem::path& file, const std::string& packPassword) {
  if (zip_) return Fail("a pack is already open");
  error_.clear();
  zip_ = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
  if (!zip_) return Fail("cannot create " + file.string());
  archivePassword_ = ArchivePassword(packPassword);
  return true;
}

bool CPackWriter::AddResource(const std::string& resourceName, const std::string& bytes, bool compress) {
  return AddEntry(KeyOf(resourceName), bytes, archivePassword_, compress);
}

bool CPackWriter::AddEntry(const std::string& entryName, const std::string& bytes,
                           const std::string& archivePassword, bool compress) {
  if (!zip_) return Fail("no pack is open");
  SEncodedEntry entry;
  if (!EncodeEntry(bytes, archivePassword, compress, &entry)) return Fail("cannot compress " + entryName);
  const zip_fileinfo info = FixedFileInfo();
  // Sizes from 0xFFFFFFFF up need zip64 fields, that value included, because the 32-bit fields
  // reserve it as a marker.
  const int zip64 = (entry.raw.size() >= kZip64Limit || entry.uncompressedSize >= kZip64Limit) ? 1 : 0;
  // Written raw: the bytes are already deflated and encrypted, minizip only frames them.
  const int level = entry.method == kMethodDeflated ? Z_BEST_COMPRESSION : 0;
  // minizip is given no password, so the encrypted bit must be set here for readers to know that
  // they have to decrypt.
  const unsigned long flags = entry.encrypted ? kFlagEncrypted : 0;
  if (zipOpenNewFileInZip4_64(zip_, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, entry.method, level,
                              1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, flags,
                              zip64) != ZIP_OK) {
    return Fail("cannot add " + entryName);
  }
  bool written = true;
  for (std::size_t offset = 0; written && offset < entry.raw.size();) {
    // The write call takes an unsigned int length, so large entries go in pieces: 2.5 GiB is
    // written as 1, 1 and 0.5 GiB.
    const auto piece = static_cast<unsigned int>(std::min<std::size_t>(entry.raw.size() - offset, kWritePiece));
    written = zipWriteInFileInZip(zip_, entry.raw.data() + offset, piece) == ZIP_OK;
    offset += piece;
  }
  // The entry is closed even after a failed write. minizip saw only encoded bytes, so the original
  // size and checksum must be supplied.
  const bool closed = zipCloseFileInZipRaw64(zip_, entry.uncompressedSize, entry.crc) == ZIP_OK;
  if (!written || !closed) return Fail("cannot write " + entryName);
  return true;
}

bool CPackWriter::Close() {
  if (!zip_) return Fail("no pack is open");
  const bool closed = zipClose(zip_, nullptr) == ZIP_OK;
  // Cleared on failure too, so that the destructor does not close the same handle again.
  zip_ = nullptr;
  if (!closed) Fail("cannot finish the pack");
  return error_.empty();
}

}  // namespace Pack
}  // namespace ORN
