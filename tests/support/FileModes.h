#pragma once
// Files' permissions for tests: a file's mode bits, and a umask of the test's own.

#include <sys/stat.h>

#include <filesystem>

namespace ORN {
namespace Test {

// The file's permission and set-id bits, not through a link; 0 when there is no such file.
inline mode_t ModeOf(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The process's umask for as long as the object lives: files made meanwhile get
// 0666 less this mask unless something says otherwise.
class CUmask {
 public:
  explicit CUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~CUmask() { ::umask(saved_); }
  CUmask(const CUmask&) = delete;
  CUmask& operator=(const CUmask&) = delete;

 private:
  mode_t saved_;
};

}  // namespace Test
}  // namespace ORN
