#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <filesystem>
#include <set>
#include <string>

namespace ORN {
namespace Test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Writes a whole file, creating its folders.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// The names of the folder's entries (hidden ones and links included).
std::set<std::string> EntriesOf(const std::filesystem::path& folder);

}  // namespace Test
}  // namespace ORN
