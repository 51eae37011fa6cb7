#pragma once
// Things that are no files, put by tests under a file's name: a named pipe and a socket.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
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

}  // namespace Test
}  // namespace ORN
