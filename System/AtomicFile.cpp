#include "System/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "System/TemporaryFile.h"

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

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: link and unlink never replace either.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// The process's umask, read without changing it: setting it, even back at once, would give
// files that other threads create meanwhile the wrong mode.
mode_t CurrentUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned int mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// The permissions the file written for the path is to have: those of the regular file it
// replaces, so that a file its owner made private stays private; otherwise (no file yet, or
// a link, which is replaced and never followed) those a plainly created file gets. Set-id
// bits are not carried over.
mode_t ModeFor(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 0777;
  return 0666 & ~CurrentUmask();
}

}  // namespace

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

CAtomicFileWriter::CAtomicFileWriter(const std::filesystem::path& path) : path_(path), modeOf_(path) {
  RemoveAbandonedTemporaryFiles(path_);
  fd_ = CreateTemporaryFile(path_, &temporary_);
  if (fd_ < 0) error_ = errno;
}

CAtomicFileWriter::~CAtomicFileWriter() {
  const int error = errno;
  Discard();
  errno = error;
}

// The file is removed while it is still held, so that no other writer can take it for
// abandoned in between.
void CAtomicFileWriter::Discard() {
  if (fd_ < 0) return;
  ::unlink(temporary_.c_str());
  ::close(fd_);
  fd_ = -1;
}

void CAtomicFileWriter::Fail() {
  error_ = errno;
  Discard();
  errno = error_;
}

bool CAtomicFileWriter::Write(const void* data, std::size_t size) {
  if (fd_ < 0) {
    errno = error_;
    return false;
  }
  if (WriteAll(fd_, static_cast<const char*>(data), size)) return true;
  Fail();
  return false;
}

bool CAtomicFileWriter::Commit() { return Finish(true); }

bool CAtomicFileWriter::CommitWithoutReplacing() { return Finish(false); }

bool CAtomicFileWriter::Finish(bool replace) {
  if (fd_ < 0) {
    errno = error_;
    return false;
  }
  // Private until now. Where the file system keeps no modes it stays so, which is the
  // safe side: the save goes on.
  ::fchmod(fd_, ModeFor(modeOf_));
  // Renamed while still held; once the data is synced, closing cannot lose it.
  const bool renamed = ::fsync(fd_) == 0 && (replace ? std::rename(temporary_.c_str(), path_.c_str()) == 0
                                                     : RenameNoReplace(temporary_, path_));
  if (!renamed) {
    Fail();
    return false;
  }
  ::close(fd_);
  fd_ = -1;
  SyncFolder(path_.parent_path());
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         const std::filesystem::path& modeOf) {
  CAtomicFileWriter file(path);
  if (!modeOf.empty()) file.TakeModeOf(modeOf);
  return file.Write(data, size) && file.Commit();
}

bool WriteNewFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                            const std::filesystem::path& modeOf) {
  if (::access(path.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return false;
  }
  CAtomicFileWriter file(path);
  if (!modeOf.empty()) file.TakeModeOf(modeOf);
  return file.Write(bytes.data(), bytes.size()) && file.CommitWithoutReplacing();
}

bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!RenameNoReplace(from, to)) return false;
  SyncFolder(to.parent_path());
  return true;
}

}  // namespace System
}  // namespace ORN
