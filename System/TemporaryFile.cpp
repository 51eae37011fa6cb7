#include "System/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <vector>

namespace ORN {
namespace System {
namespace {

constexpr char kMarker[] = ".orn-tmp";
constexpr std::size_t kMarkerLength = sizeof(kMarker) - 1;
constexpr std::size_t kDigits = 16;
// The two points around the target's name.
constexpr std::size_t kFixedLength = 2 + kDigits + kMarkerLength;
constexpr long kUsualNameMax = 255;
constexpr int kAttempts = 16;

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// "." + the target's name, as much of it as leaves room for the rest, + ".".
std::string PrefixFor(const std::filesystem::path& target) {
  long nameMax = ::pathconf(FolderOf(target).c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = kUsualNameMax;
  const std::size_t limit = static_cast<std::size_t>(nameMax);
  const std::size_t room = limit > kFixedLength ? limit - kFixedLength : 0;
  return "." + target.filename().native().substr(0, room) + ".";
}

bool HexDigitsAt(const std::string& name, std::size_t at) {
  for (std::size_t i = at; i < at + kDigits; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool EndsWithMarker(const std::string& name) {
  return name.size() >= kMarkerLength && name.compare(name.size() - kMarkerLength, kMarkerLength, kMarker) == 0;
}

bool IsTemporaryFileOf(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kDigits + kMarkerLength && name.compare(0, prefix.size(), prefix) == 0 &&
         HexDigitsAt(name, prefix.size()) && EndsWithMarker(name);
}

std::uint64_t RandomNumber() {
  std::uint64_t value = 0;
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value)) return value;
  // Without the kernel's generator: the time, the process and a count, mixed (splitmix64).
  static std::atomic<std::uint64_t> count{0};
  value = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
          (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++count * 0x9E3779B97F4A7C15ull);
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

std::string HexText(std::uint64_t value) {
  static const char kHex[] = "0123456789abcdef";
  std::string text(kDigits, '0');
  for (std::size_t i = kDigits; i-- > 0; value >>= 4) text[i] = kHex[value & 0xF];
  return text;
}

// Waits for the lock. Where the file system has no such locks, the file goes on without
// one, and nobody can take it for abandoned either.
void Lock(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Removes the file when it is a regular file that nobody holds, and is still the file of
// that name once held.
void RemoveIfAbandoned(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held {};
  struct stat named {};
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

}  // namespace

int CreateTemporaryFile(const std::filesystem::path& target, std::filesystem::path* temporary) {
  const std::string prefix = PrefixFor(target);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::filesystem::path candidate = target.parent_path() / (prefix + HexText(RandomNumber()) + kMarker);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Another writer may have taken the new file for abandoned in the moment before the
    // lock, and removed it: then it has no name any more, and another one is made.
    Lock(fd);
    struct stat status {};
    if (::fstat(fd, &status) == 0 && status.st_nlink == 0) {
      ::close(fd);
      continue;
    }
    *temporary = candidate;
    return fd;
  }
  // Not EEXIST, which would tell the caller that the target is taken.
  errno = EAGAIN;
  return -1;
}

void RemoveAbandonedTemporaryFiles(const std::filesystem::path& target) {
  const std::string prefix = PrefixFor(target);
  const std::filesystem::path folder = FolderOf(target);
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    if (IsTemporaryFileOf(entry->d_name, prefix)) names.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  for (const std::string& name : names) RemoveIfAbandoned(folder / name);
}

bool IsTemporaryFileName(const std::string& fileName) {
  if (fileName.size() < kFixedLength || fileName.front() != '.' || !EndsWithMarker(fileName)) return false;
  const std::size_t digits = fileName.size() - kMarkerLength - kDigits;
  return fileName[digits - 1] == '.' && HexDigitsAt(fileName, digits);
}

}  // namespace System
}  // namespace ORN
