/*
 * Puts a watched named pipe, a bound Unix socket or a sparse file at a path, and throws when one
 * cannot be made. The pipe has a thread of its own, which sleeps on a condition variable: first
 * until the deadline, then briefly between attempts to open the write end. The destructor raises a
 * flag that ends either sleep and joins the thread, but leaves the pipe's name on disk.
 */
#include "tests/support/SpecialFiles.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace ORN {
namespace Test {
namespace {

// Long enough that code which opens the pipe without waiting has long let it go.
constexpr std::chrono::seconds kDeadline{10};
constexpr std::chrono::milliseconds kEveryMoment{50};

}  // namespace

CNamedPipe::CNamedPipe(const std::filesystem::path& path) : path_(path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("cannot make the pipe " + path.string());
  // Started last: a throw above then leaves no running thread behind.
  watch_ = std::thread([this] { Watch(); });
}

CNamedPipe::~CNamedPipe() {
  {
    // Without the lock the thread could test the flag, miss the wake-up and sleep out its wait,
    // holding up the join for as long as ten seconds.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  watch_.join();
}

void CNamedPipe::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  // True means stopped before the deadline: the write end is then never opened.
  if (wake_.wait_for(lock, kDeadline, [this] { return stopping_; })) return;
  do {
    // Opening the write end without waiting succeeds only while a reader has the pipe open.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      waitedOn_ = true;
      ::close(fd);
    }
  } while (!wake_.wait_for(lock, kEveryMoment, [this] { return stopping_; }));
}

void MakeSocket(const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The name needs room for its closing zero: of Linux's 108 bytes, a path may fill 107.
  if (path.native().size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
  std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("cannot make a socket");
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::close(fd);
  if (bound != 0) throw std::runtime_error("cannot bind a socket at " + path.string());
}

void MakeSparseFile(const std::filesystem::path& path, std::uint64_t size, const std::string& end) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // Checked before the unsigned subtraction below, which would wrap round.
  if (end.size() > size) throw std::runtime_error("the end is longer than the file");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot make the file " + path.string());
  const auto at = static_cast<off_t>(size - end.size());
  // Extending the file leaves a hole, and only the end is written: for a size of 100 and an end of
  // 4 bytes, at offset 96.
  const bool made = ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
                    ::pwrite(fd, end.data(), end.size(), at) == static_cast<ssize_t>(end.size());
  ::close(fd);
  if (!made) throw std::runtime_error("cannot size the file " + path.string());
}

}  // namespace Test
}  // namespace ORN
