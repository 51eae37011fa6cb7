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

// Writes and syncs path + ".tmp"; its path, or an empty one (errno set) on failure.
std::filesystem::path WriteTemporary(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {};
  bool ok = WriteAll(fd, static_cast<const char*>(data), size);
  int error = ok ? 0 : errno;
  if (::fsync(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    errno = error;
    return {};
  }
  return temporary;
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

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size) {
  const std::filesystem::path temporary = WriteTemporary(path, data, size);
  if (temporary.empty()) return false;
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

bool WriteNewFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  if (::access(path.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return false;
  }
  const std::filesystem::path temporary = WriteTemporary(path, bytes.data(), bytes.size());
  if (temporary.empty()) return false;
  if (!RenameNoReplace(temporary, path)) {
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!RenameNoReplace(from, to)) return false;
  SyncFolder(to.parent_path());
  return true;
}

}  // namespace System
}  // namespace ORN
