#pragma once
// Things that are no honest files, put by tests under a file's name: a named pipe, a
// socket, and a file far too large for what it is.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace ORN {
namespace Test {

// A named pipe made at the path (its folders made too). Code that opens it to read waits
// for a writer, for ever: so that a test of such code fails instead of holding the whole
// suite, the pipe is watched, and from a generous deadline on it is opened for writing and
// closed again every moment, which ends any such wait (the reader then reads nothing). Only
// a reader that still holds the pipe open at that time lets the write end open: the pipe
// then notes that it was waited on.
class CNamedPipe {
 public:
  explicit CNamedPipe(const std::filesystem::path& path);
  ~CNamedPipe();
  CNamedPipe(const CNamedPipe&) = delete;
  CNamedPipe& operator=(const CNamedPipe&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // True once a reader was found holding the pipe open after the deadline.
  bool WasWaitedOn() const { return waitedOn_; }

 private:
  void Watch();

  std::filesystem::path path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::atomic<bool> waitedOn_{false};
  std::thread watch_;
};

// Binds a Unix socket at the path (its folders made too); the name stays when the socket
// is closed.
void MakeSocket(const std::filesystem::path& path);

// The size of a file that no memory holds: 64 GiB.
constexpr std::uint64_t kHugeFileSize = std::uint64_t{64} << 30;

// Makes a file of `size` bytes at the path (its folders made too) that takes no room on
// disk: zeros, read from a hole, but for `end` as its last bytes.
void MakeSparseFile(const std::filesystem::path& path, std::uint64_t size = kHugeFileSize,
                    const std::string& end = std::string());

}  // namespace Test
}  // namespace ORN
