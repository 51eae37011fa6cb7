#pragma once
// Real write failures for tests, which run as root, where a folder's permissions refuse
// nothing: limits that the kernel puts on the test process itself, for as long as the
// object lives. Files opened before keep working (the log among them).

#include <signal.h>
#include <sys/resource.h>

#include <stdexcept>

namespace ORN {
namespace Test {

// No file or folder can be opened (errno EMFILE): a save cannot even start. Nor can a pipe,
// which UndefinedBehaviorSanitizer's first check of a new class's objects needs: keep little
// more than the save itself inside.
class CNoNewFiles {
 public:
  CNoNewFiles() {
    if (getrlimit(RLIMIT_NOFILE, &saved_) != 0) throw std::runtime_error("getrlimit");
    rlimit none = saved_;
    none.rlim_cur = 0;
    if (setrlimit(RLIMIT_NOFILE, &none) != 0) throw std::runtime_error("setrlimit");
  }
  ~CNoNewFiles() { setrlimit(RLIMIT_NOFILE, &saved_); }
  CNoNewFiles(const CNoNewFiles&) = delete;
  CNoNewFiles& operator=(const CNoNewFiles&) = delete;

 private:
  rlimit saved_{};
};

// No file can grow past `bytes` (errno EFBIG), as on a full disk: shorter files are still
// written whole. The log must stay below the limit to be read afterwards.
class CFileSizeLimit {
 public:
  explicit CFileSizeLimit(rlim_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) throw std::runtime_error("getrlimit");
    // Otherwise the signal ends the process instead of failing the write.
    savedAction_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) throw std::runtime_error("setrlimit");
  }
  ~CFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedAction_);
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedAction_)(int) = SIG_DFL;
};

}  // namespace Test
}  // namespace ORN
