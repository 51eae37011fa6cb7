#pragma once
// Writes a resource pack: a zip archive whose entries are named by the keys of their
// resource names and, when the pack has a password, encrypted with the archive password
// derived from it. The pack tool and the tests write packs through this class.

#include <cstdint>
#include <filesystem>
#include <string>

namespace ORN {
namespace Pack {

class CPackWriter {
 public:
  CPackWriter() = default;
  // An archive still open is closed.
  ~CPackWriter();
  CPackWriter(const CPackWriter&) = delete;
  CPackWriter& operator=(const CPackWriter&) = delete;

  // Creates (or replaces) the archive file. Resources added later are encrypted when
  // packPassword is not empty.
  bool Open(const std::filesystem::path& file, const std::string& packPassword);

  // A resource under the key of its name.
  bool AddResource(const std::string& resourceName, const std::string& bytes, bool compress = true);

  // An entry under exactly the given name, encrypted with archivePassword itself when
  // that is not empty. For archives other than packs, and for odd packs in tests.
  bool AddEntry(const std::string& entryName, const std::string& bytes, const std::string& archivePassword,
                bool compress = true);

  // Writes the central directory. False when that or any earlier step failed.
  bool Close();

  // What went wrong first, for the user of the tool.
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& what);

  void* zip_ = nullptr;
  std::string archivePassword_;
  std::string error_;
};

}  // namespace Pack
}  // namespace ORN
