#include "System/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace ORN {
namespace System {
namespace {

constexpr std::size_t kReadPiece = 64 * 1024;

const char* KindOf(mode_t type) {
  switch (type & S_IFMT) {
    case 0:
    case S_IFREG:
      return nullptr;
    case S_IFDIR:
      return "a folder";
    case S_IFIFO:
      return "a named pipe";
    case S_IFCHR:
    case S_IFBLK:
      return "a device";
    case S_IFSOCK:
      return "a socket";
    default:
      return "a special file";
  }
}

// Fails with the errno of a name that holds no regular file, closing the descriptor if any.
int Refuse(int fd, mode_t type) {
  if (fd >= 0) ::close(fd);
  errno = (type & S_IFMT) == S_IFDIR ? EISDIR : ENXIO;
  return -1;
}

int FailWith(int fd, int code) {
  if (fd >= 0) ::close(fd);
  errno = code;
  return -1;
}

void Tell(SReadFailure* failure, int code, mode_t type, bool opened) {
  if (!failure) return;
  failure->error = code;
  failure->kind = opened ? nullptr : KindOf(type);
  failure->opened = opened;
}

}  // namespace

std::string SReadFailure::Text() const {
  if (kind) return std::string(kind) + ", not a file";
  return std::error_code(error != 0 ? error : EIO, std::generic_category()).message();
}

int OpenRegularFile(const char* path, mode_t* type) {
  if (type) *type = 0;
  // The kind is looked at before the name is opened at all: opening a device can do
  // something by itself, and opening a named pipe waits for its writer.
  struct stat named {};
  if (::stat(path, &named) != 0) return -1;
  if (type) *type = named.st_mode & S_IFMT;
  if (!S_ISREG(named.st_mode)) return Refuse(-1, named.st_mode);

  // The name may have changed in the meantime: what was opened is looked at again.
  int fd = -1;
  do {
    fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) return FailWith(fd, errno);
  if (type) *type = opened.st_mode & S_IFMT;
  if (!S_ISREG(opened.st_mode)) return Refuse(fd, opened.st_mode);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return FailWith(fd, errno);
  return fd;
}

int OpenFileToRead(const std::filesystem::path& path, SReadFailure* failure) {
  mode_t type = 0;
  const int fd = OpenRegularFile(path.c_str(), &type);
  if (fd < 0) {
    const int code = errno;
    Tell(failure, code, type, false);
    errno = code;
  }
  return fd;
}

std::FILE* OpenFileStreamToRead(const std::filesystem::path& path, SReadFailure* failure) {
  const int fd = OpenFileToRead(path, failure);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    const int code = errno;
    ::close(fd);
    Tell(failure, code, 0, false);
    errno = code;
  }
  return file;
}

ssize_t ReadUpTo(int fd, void* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, static_cast<char*>(buffer) + done, size - done);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool ReadFileBytes(const std::filesystem::path& path, std::string* bytes, SReadFailure* failure, std::size_t limit) {
  bytes->clear();
  const int fd = OpenFileToRead(path, failure);
  if (fd < 0) return false;
  // The size known now is only a hint: the file may grow or shrink while it is read.
  struct stat status {};
  if (::fstat(fd, &status) == 0 && status.st_size > 0) {
    bytes->reserve(std::min(static_cast<std::size_t>(status.st_size), limit));
  }
  char piece[kReadPiece];
  while (bytes->size() < limit) {
    const std::size_t wanted = std::min(sizeof piece, limit - bytes->size());
    const ssize_t got = ReadUpTo(fd, piece, wanted);
    if (got < 0) {
      const int code = errno;
      ::close(fd);
      bytes->clear();
      Tell(failure, code, 0, true);
      errno = code;
      return false;
    }
    bytes->append(piece, static_cast<std::size_t>(got));
    if (static_cast<std::size_t>(got) < wanted) break;
  }
  ::close(fd);
  return true;
}

}  // namespace System
}  // namespace ORN
