#include "Helpers/FileCopy.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "Helpers/FileExistence.h"
#include "Helpers/PathText.h"
#include "Helpers/ResourceAccess.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "System/AtomicFile.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"

namespace ORN {
namespace FS {
namespace {

constexpr std::size_t kCopyPiece = 64 * 1024;

[[noreturn]] void RaiseCopyError(const std::filesystem::path& source, const std::filesystem::path& destination,
                                 std::error_code error) {
  throw std::filesystem::filesystem_error("cannot copy file", source, destination, error);
}

// A regular file opened to read (a pipe or a device under the name is refused at once).
class CReadOnlyFile {
 public:
  explicit CReadOnlyFile(const std::filesystem::path& path) : fd_(System::OpenFileToRead(path)) {}
  ~CReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  CReadOnlyFile(const CReadOnlyFile&) = delete;
  CReadOnlyFile& operator=(const CReadOnlyFile&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

std::error_code LastError() { return std::error_code(errno, std::system_category()); }

// Streams a regular file into the save writer, which puts it in place only whole: the
// destination keeps what it had until then, and a link standing under its name is
// replaced rather than written through.
void CopyFromDisk(const std::filesystem::path& source, const std::filesystem::path& destination) {
  const CReadOnlyFile in(source);
  if (in.Get() < 0) RaiseCopyError(source, destination, LastError());

  System::CAtomicFileWriter out(destination);
  if (!out.IsOpen()) RaiseCopyError(source, destination, LastError());
  std::vector<char> piece(kCopyPiece);
  for (;;) {
    const ssize_t got = System::ReadUpTo(in.Get(), piece.data(), piece.size());
    if (got < 0) RaiseCopyError(source, destination, LastError());
    if (got == 0) break;
    if (!out.Write(piece.data(), static_cast<std::size_t>(got))) RaiseCopyError(source, destination, LastError());
  }
  if (!out.Commit()) RaiseCopyError(source, destination, LastError());
}

}  // namespace

void CopyFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  if (!IsFileExists(source)) {
    ORN_REPORT_ERROR(ToGenericAnsi(source) + " - source file doesn't exists.");
    return;
  }
  std::error_code error;
  if (std::filesystem::exists(source, error)) {
    CopyFromDisk(source, destination);
    return;
  }
  // A pack entry that cannot be read leaves the destination as it was. Its bytes are
  // written out as they were read, never copied in memory.
  const std::string shown = ToGenericAnsi(source);
  CResourceBytes packed;
  if (!LoadResource(shown, &packed, System::FileBound::kGameFile)) {
    CLog::Instance().Error("Error. Can't open file from pack for reading " + shown);
    return;
  }
  if (!System::WriteFileAtomically(destination, packed.data(), packed.size())) {
    CLog::Instance().Error("Error. Can't open file for writing " + ToGenericAnsi(destination));
  }
}

bool RemoveFile(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace FS
}  // namespace ORN
