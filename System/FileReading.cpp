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
  *failure = SReadFailure{};
  failure->error = code;
  failure->kind = opened ? nullptr : KindOf(type);
  failure->opened = opened;
}

// A read of the open file failed (errno): the file is closed and the failure told.
bool FailRead(int fd, SReadFailure* failure) {
  const int code = errno;
  ::close(fd);
  Tell(failure, code, 0, true);
  errno = code;
  return false;
}

// The file's size as the system tells it now; 0 when it tells none.
std::uint64_t SizeOf(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

// The open file holds more than `bound` bytes (`size` of them, when the system tells more
// than the bound): it is closed and refused with EFBIG. Always -1.
int RefuseBeyond(int fd, std::size_t bound, std::uint64_t size, SReadFailure* failure) {
  ::close(fd);
  if (failure) *failure = SReadFailure::Beyond(bound, size);
  errno = EFBIG;
  return -1;
}

// Appends up to `count` bytes from where the descriptor stands to *bytes, fewer only at
// the end of the file. False, with errno set, when a read fails.
bool AppendUpTo(int fd, std::string* bytes, std::size_t count) {
  char piece[kReadPiece];
  while (count > 0) {
    const std::size_t wanted = std::min(sizeof piece, count);
    const ssize_t got = ReadUpTo(fd, piece, wanted);
    if (got < 0) return false;
    bytes->append(piece, static_cast<std::size_t>(got));
    count -= static_cast<std::size_t>(got);
    if (static_cast<std::size_t>(got) < wanted) break;
  }
  return true;
}

}  // namespace

std::string SReadFailure::Text() const {
  if (kind) return std::string(kind) + ", not a file";
  std::string text = std::error_code(error != 0 ? error : EIO, std::generic_category()).message();
  if (error == EFBIG && bound > 0) {
    text += ": ";
    if (size > bound) text += std::to_string(size) + " bytes, ";
    text += "more than the " + std::to_string(bound) + " bytes such a file may hold";
  }
  return text;
}

SReadFailure SReadFailure::Beyond(std::size_t bound, std::uint64_t size) {
  SReadFailure failure;
  failure.error = EFBIG;
  failure.opened = true;
  failure.bound = bound;
  failure.size = size > bound ? size : 0;
  return failure;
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

int OpenFileToReadWhole(const std::filesystem::path& path, std::size_t bound, std::size_t* size,
                        SReadFailure* failure) {
  *size = 0;
  const int fd = OpenFileToRead(path, failure);
  if (fd < 0) return -1;
  const std::uint64_t known = SizeOf(fd);
  if (known > bound) return RefuseBeyond(fd, bound, known, failure);
  *size = static_cast<std::size_t>(known);
  return fd;
}

bool ReadFileBytes(const std::filesystem::path& path, std::string* bytes, std::size_t bound, SReadFailure* failure) {
  bytes->clear();
  std::size_t size = 0;
  const int fd = OpenFileToReadWhole(path, bound, &size, failure);
  if (fd < 0) return false;
  // The size known now is only a hint: the file may grow or shrink while it is read. At
  // most one byte beyond the bound is read, to tell a file that grew beyond it.
  std::string read;
  read.reserve(size);
  if (!AppendUpTo(fd, &read, bound)) return FailRead(fd, failure);
  if (read.size() == bound) {
    char more = 0;
    const ssize_t got = ReadUpTo(fd, &more, 1);
    if (got < 0) return FailRead(fd, failure);
    if (got > 0) {
      RefuseBeyond(fd, bound, SizeOf(fd), failure);
      return false;
    }
  }
  ::close(fd);
  bytes->swap(read);
  return true;
}

bool ReadFileStart(const std::filesystem::path& path, std::string* bytes, std::size_t limit, SReadFailure* failure) {
  bytes->clear();
  const int fd = OpenFileToRead(path, failure);
  if (fd < 0) return false;
  std::string read;
  if (!AppendUpTo(fd, &read, limit)) return FailRead(fd, failure);
  ::close(fd);
  bytes->swap(read);
  return true;
}

bool ReadFileEnd(const std::filesystem::path& path, std::string* bytes, std::size_t limit, bool* cut,
                 SReadFailure* failure) {
  bytes->clear();
  if (cut) *cut = false;
  const int fd = OpenFileToRead(path, failure);
  if (fd < 0) return false;
  const std::uint64_t size = SizeOf(fd);
  const std::uint64_t skipped = size > limit ? size - limit : 0;
  if (skipped > 0 && ::lseek(fd, static_cast<off_t>(skipped), SEEK_SET) < 0) return FailRead(fd, failure);
  std::string read;
  read.reserve(static_cast<std::size_t>(size - skipped));
  if (!AppendUpTo(fd, &read, limit)) return FailRead(fd, failure);
  ::close(fd);
  bytes->swap(read);
  if (cut) *cut = skipped > 0;
  return true;
}

}  // namespace System
}  // namespace ORN
