#include "Management/ResourceManagement/ArchiveExtraction.h"

#include <unzip.h>

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "Helpers/PathText.h"
#include "Log/Log.h"
#include "Packs/ZipReading.h"
#include "System/AtomicFile.h"
#include "System/TemporaryFile.h"

namespace ORN {
namespace {

constexpr unsigned long kFlagEncrypted = 1;
constexpr unsigned long kFlagUtf8Name = 0x800;
constexpr unsigned kReadPiece = 64 * 1024;

// Closes the archive on every way out.
class CZipReader {
 public:
  // Only a regular file is opened: see Pack::OpenZipToRead.
  CZipReader(const std::filesystem::path& archive, System::SReadFailure* failure)
      : zip_(Pack::OpenZipToRead(archive, failure)) {}
  ~CZipReader() {
    if (zip_) unzClose(zip_);
  }
  CZipReader(const CZipReader&) = delete;
  CZipReader& operator=(const CZipReader&) = delete;
  unzFile Get() const { return zip_; }

 private:
  unzFile zip_;
};

// Closes the current entry unless the caller closed it to check its CRC.
class CEntryReader {
 public:
  explicit CEntryReader(unzFile zip) : zip_(zip), open_(unzOpenCurrentFile(zip) == UNZ_OK) {}
  ~CEntryReader() {
    if (open_) unzCloseCurrentFile(zip_);
  }
  CEntryReader(const CEntryReader&) = delete;
  CEntryReader& operator=(const CEntryReader&) = delete;
  bool IsOpen() const { return open_; }
  // Streams the entry into the file in pieces; a read error, more bytes than the recorded
  // size, fewer, or a wrong CRC fail, and so does a failed write (*writeFailed then).
  bool CopyTo(std::uint64_t expected, System::CAtomicFileWriter& file, bool* writeFailed) {
    std::vector<char> piece(kReadPiece);
    std::uint64_t total = 0;
    for (;;) {
      const int read = unzReadCurrentFile(zip_, piece.data(), kReadPiece);
      if (read < 0) return false;
      if (read == 0) break;
      total += static_cast<std::uint64_t>(read);
      if (total > expected) return false;
      if (!file.Write(piece.data(), static_cast<std::size_t>(read))) {
        *writeFailed = true;
        return false;
      }
    }
    open_ = false;
    return unzCloseCurrentFile(zip_) == UNZ_OK && total == expected;
  }

 private:
  unzFile zip_;
  bool open_;
};

// An entry name as a relative path that stays below the destination; false for an empty,
// absolute or climbing name.
bool SafeRelativePath(const std::string& name, bool utf8, std::filesystem::path* relative) {
  std::string generic = name;
  for (char& c : generic) {
    if (c == '\\') c = '/';
  }
  if (generic.empty() || generic.front() == '/' || generic.find('\0') != std::string::npos) return false;
  // A drive letter ("C:") makes a Windows path absolute.
  if (generic.size() >= 2 && generic[1] == ':') return false;
  std::size_t start = 0;
  while (start <= generic.size()) {
    std::size_t end = generic.find('/', start);
    if (end == std::string::npos) end = generic.size();
    if (generic.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  *relative = utf8 ? std::filesystem::u8path(generic) : FS::FromAnsi(generic);
  return true;
}

bool IsFolderEntry(const std::string& name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

bool MakeFolders(const std::filesystem::path& folder, const std::string& shownName) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error) return true;
  CLog::Instance().Warning(shownName + " - can't create folder: " + error.message());
  return false;
}

bool ExtractCurrent(unzFile zip, const std::filesystem::path& destination) {
  unz_file_info64 info;
  std::vector<char> nameBuffer(65536);
  if (unzGetCurrentFileInfo64(zip, &info, nameBuffer.data(), static_cast<uLong>(nameBuffer.size()), nullptr, 0,
                              nullptr, 0) != UNZ_OK) {
    CLog::Instance().Warning("<unreadable entry name> - can't extract file.");
    return false;
  }
  const std::string name(nameBuffer.data(), std::min<std::size_t>(info.size_filename, nameBuffer.size()));
  std::filesystem::path relative;
  if (!SafeRelativePath(name, (info.flag & kFlagUtf8Name) != 0, &relative)) {
    CLog::Instance().Warning(name + " - can't extract file: its path is absolute or leaves the destination folder.");
    return false;
  }
  const std::filesystem::path target = destination / relative;
  if (IsFolderEntry(name)) return MakeFolders(target, name);
  // A file of such a name would be taken for one that a killed save left behind.
  if (System::IsTemporaryFileName(relative.filename().native())) {
    CLog::Instance().Warning(name + " - can't extract file: the name is kept for files being written.");
    return false;
  }

  if ((info.flag & kFlagEncrypted) != 0) {
    CLog::Instance().Warning(name + " - can't extract file: it is encrypted.");
    return false;
  }
  CEntryReader entry(zip);
  if (!entry.IsOpen()) {
    CLog::Instance().Warning(name + " - can't extract file.");
    return false;
  }
  if (target.has_parent_path() && !MakeFolders(target.parent_path(), name)) return false;
  // The file appears only when the whole entry came out right; until then the path keeps
  // what it had.
  System::CAtomicFileWriter file(target);
  bool writeFailed = !file.IsOpen();
  const bool read = !writeFailed && entry.CopyTo(info.uncompressed_size, file, &writeFailed);
  if (read && file.Commit()) return true;
  if (read || writeFailed) {
    CLog::Instance().Error("Error. Can't open file for writing " + FS::ToGenericAnsi(target));
  } else {
    CLog::Instance().Warning(name + " - can't read archived file.");
  }
  return false;
}

}  // namespace

bool ExtractFromArchive(const std::filesystem::path& archive, const std::filesystem::path& destination) {
  System::SReadFailure failure;
  CZipReader zip(archive, &failure);
  if (!zip.Get()) {
    CLog::Instance().Warning(FS::ToGenericAnsi(archive) + " - can't open archive.");
    if (failure.error != 0) CLog::Instance().Warning(FS::ToGenericAnsi(archive) + ": " + failure.Text());
    return false;
  }
  if (!destination.empty() && !MakeFolders(destination, FS::ToGenericAnsi(destination))) return false;
  int result = unzGoToFirstFile(zip.Get());
  if (result != UNZ_OK) return false;
  while (result == UNZ_OK) {
    if (!ExtractCurrent(zip.Get(), destination)) return false;
    result = unzGoToNextFile(zip.Get());
  }
  return result == UNZ_END_OF_LIST_OF_FILE;
}

}  // namespace ORN
