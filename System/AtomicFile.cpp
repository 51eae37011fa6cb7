#include "System/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace ORN {
namespace System {
namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

int OpenTemporary(const std::filesystem::path& temporary) {
  return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Syncs and closes the file; false (errno set) when either fails.
bool SyncAndClose(int fd) {
  bool ok = ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  errno = error;
  return ok;
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: link and unlink never replace either.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

CAtomicFileWriter::CAtomicFileWriter(const std::filesystem::path& path)
    : path_(path), temporary_(TemporaryPath(path)), fd_(OpenTemporary(temporary_)) {}

CAtomicFileWriter::~CAtomicFileWriter() {
  const int error = errno;
  Discard();
  errno = error;
}

void CAtomicFileWriter::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
}

bool CAtomicFileWriter::Write(const void* data, std::size_t size) {
  if (fd_ < 0) return false;
  if (WriteAll(fd_, static_cast<const char*>(data), size)) return true;
  const int error = errno;
  Discard();
  errno = error;
  return false;
}

bool CAtomicFileWriter::Commit() { return Finish(true); }

bool CAtomicFileWriter::CommitWithoutReplacing() { return Finish(false); }

bool CAtomicFileWriter::Finish(bool replace) {
  if (fd_ < 0) return false;
  const int fd = fd_;
  fd_ = -1;
  const bool renamed = SyncAndClose(fd) && (replace ? std::rename(temporary_.c_str(), path_.c_str()) == 0
                                                    : RenameNoReplace(temporary_, path_));
  if (!renamed) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    errno = error;
    return false;
  }
  SyncFolder(path_.parent_path());
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size) {
  CAtomicFileWriter file(path);
  return file.Write(data, size) && file.Commit();
}

bool WriteNewFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  if (::access(path.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return false;
  }
  CAtomicFileWriter file(path);
  return file.Write(bytes.data(), bytes.size()) && file.CommitWithoutReplacing();
}

bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!RenameNoReplace(from, to)) return false;
  SyncFolder(to.parent_path());
  return true;
}

}  // namespace System
}  // namespace ORN
