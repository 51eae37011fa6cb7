/*
 * Reads zip entries through one minizip handle that has a single current entry. Select or Locate
 * moves to an entry and ReadCurrent then reads whichever one is current, so one of them has to
 * succeed first. ListEntries moves the same cursor, and the name lookups share nameBuffer_, so
 * calls on one archive must not overlap.
 */
#include "lle/llePackArchive.h"

#include <unzip.h>

#include <algorithm>
#include <new>
#include <system_error>

#include "Packs/EntryDecoder.h"
#include "Packs/PackNames.h"
#include "Packs/ZipReading.h"

namespace {

// Entry names are at most 65535 bytes long (a 16-bit field).
constexpr std::size_t kNameBufferSize = 65536;
constexpr unsigned kReadPiece = 64 * 1024;
constexpr unsigned long kFlagEncrypted = 1;
constexpr unsigned long kFlagDataDescriptor = 8;

}  // namespace

std::shared_ptr<llePackArchive> llePackArchive::Open(const std::filesystem::path& file) {
  std::error_code error;
  // The error-code overloads report through the return value and the code instead of throwing.
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return nullptr;
  unzFile zip = ORN::Pack::OpenZipToRead(file);
  if (!zip) return nullptr;
  // From here the object owns the handle, and its destructor closes it.
  return std::shared_ptr<llePackArchive>(new llePackArchive(zip, size));
}

llePackArchive::llePackArchive(void* zip, std::uint64_t fileSize)
    : zip_(zip), fileSize_(fileSize), nameBuffer_(kNameBufferSize) {}

llePackArchive::~llePackArchive() { unzClose(zip_); }

bool llePackArchive::CurrentName(std::string* name) {
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip_, &info, nameBuffer_.data(), static_cast<uLong>(nameBuffer_.size()), nullptr, 0,
                              nullptr, 0) != UNZ_OK) {
    return false;
  }
  // The length comes from the record, not from a terminator, and is capped at what the buffer
  // holds.
  const std::size_t length = std::min<std::size_t>(info.size_filename, nameBuffer_.size());
  *name = ORN::Pack::GenericEntryName(std::string(nameBuffer_.data(), length));
  return true;
}

bool llePackArchive::ListEntries(std::vector<std::pair<std::string, llePackPosition>>* entries) {
  entries->clear();
  int result = unzGoToFirstFile(zip_);
  while (result == UNZ_OK) {
    std::string name;
    unz64_file_pos position;
    if (!CurrentName(&name) || unzGetFilePos64(zip_, &position) != UNZ_OK) return false;
    entries->emplace_back(std::move(name), llePackPosition{position.pos_in_zip_directory, position.num_of_file});
    result = unzGoToNextFile(zip_);
  }
  // Only the end-of-list code proves a full walk; after a failure the list keeps what was read so
  // far.
  return result == UNZ_END_OF_LIST_OF_FILE;
}

bool llePackArchive::Select(const llePackPosition& position, const std::string& name) {
  const unz64_file_pos place{position.directoryPosition, position.entryNumber};
  if (unzGoToFilePos64(zip_, &place) != UNZ_OK) return false;
  std::string found;
  // The name found has been through GenericEntryName, so the caller's must be in that form too;
  // the comparison is exact.
  return CurrentName(&found) && found == name;
}

bool llePackArchive::Locate(const std::string& name) {
  int result = unzGoToFirstFile(zip_);
  while (result == UNZ_OK) {
    std::string found;
    if (!CurrentName(&found)) return false;
    // With duplicate names the first in directory order wins and stays current.
    if (found == name) return true;
    result = unzGoToNextFile(zip_);
  }
  return false;
}

unsigned char* llePackArchive::ReadCurrent(const std::string& archivePassword, std::size_t bound, std::size_t* size,
                                           std::uint64_t* tooLarge) {
  if (tooLarge) *tooLarge = 0;
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return nullptr;
  // The size the directory declares is all the reader goes by: one beyond the bound of its
  // kind is refused as the same file on disk is.
  if (info.uncompressed_size > bound) {
    if (tooLarge) *tooLarge = info.uncompressed_size;
    return nullptr;
  }
  ORN::Pack::SEntryInfo entry;
  entry.method = static_cast<int>(info.compression_method);
  entry.encrypted = (info.flag & kFlagEncrypted) != 0;
  // With a data descriptor the header is checked against the time instead of the CRC.
  const unsigned long check = (info.flag & kFlagDataDescriptor) ? (info.dosDate >> 8) : (info.crc >> 24);
  // A CRC of 0xA1B2C3D4 gives 0xA1; with a data descriptor, a dosDate of 0x5A216B40 gives 0x6B,
  // the high byte of its time half.
  entry.checkByte = static_cast<unsigned char>(check & 0xFF);
  entry.crc = static_cast<std::uint32_t>(info.crc);
  entry.compressedSize = info.compressed_size;
  entry.uncompressedSize = info.uncompressed_size;
  // This has to precede the allocation, so that implausible sizes reserve no memory.
  if (!ORN::Pack::SizesArePlausible(entry, fileSize_)) return nullptr;

  int method = 0;
  int level = 0;
  // The last argument asks for raw data: minizip neither inflates it nor checks its CRC, which
  // leaves both to the decoder.
  if (unzOpenCurrentFile2(zip_, &method, &level, 1) != UNZ_OK) return nullptr;
  // An empty entry still gets a non-null buffer, so null can stand for failure alone.
  auto* buffer = new (std::nothrow) unsigned char[static_cast<std::size_t>(entry.uncompressedSize)];
  bool good = buffer != nullptr;
  if (good) {
    ORN::Pack::CEntryDecoder decoder(entry, archivePassword, buffer);
    std::vector<unsigned char> piece(kReadPiece);
    for (;;) {
      const int got = unzReadCurrentFile(zip_, piece.data(), kReadPiece);
      // A negative count is a read error, zero the end of the data; both leave the loop, but only
      // the error spoils the result.
      if (got < 0) good = false;
      if (got <= 0) break;
      if (!decoder.Feed(piece.data(), static_cast<std::size_t>(got))) {
        good = false;
        break;
      }
    }
    // A short read leaves the decoder unfinished.
    good = good && decoder.Finish();
  }
  // The close call stands first in the condition so that it runs after a failure too; otherwise
  // the entry would stay open.
  good = (unzCloseCurrentFile(zip_) == UNZ_OK) && good;
  if (!good) {
    delete[] buffer;
    return nullptr;
  }
  if (size) *size = static_cast<std::size_t>(entry.uncompressedSize);
  return buffer;
}
