#pragma once
// How the file helpers and the string tables reach game files through the low-level
// engine's resource layer (loose files under the program folder, then attached packs).

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class LLE;

namespace ORN {

class IResourceSource {
 public:
  virtual ~IResourceSource() = default;
  // Whether an attached pack holds the name (disk files are not asked).
  virtual bool IsPacked(const std::string& name) = 0;
  // The whole resource, from disk or from a pack; false when it is nowhere.
  virtual bool Load(const std::string& name, std::string* bytes) = 0;
};

// The whole bytes of one resource, kept in the buffer the resource layer read them into:
// they are never copied on their way to the caller. Moved, never copied.
class CResourceBytes {
 public:
  CResourceBytes() = default;
  ~CResourceBytes() { clear(); }
  CResourceBytes(CResourceBytes&& other) noexcept { *this = std::move(other); }
  CResourceBytes& operator=(CResourceBytes&& other) noexcept;
  CResourceBytes(const CResourceBytes&) = delete;
  CResourceBytes& operator=(const CResourceBytes&) = delete;

  // Never null: an empty resource is "".
  const char* data() const;
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return std::string_view(data(), size_); }
  // Gives the bytes back; empty afterwards.
  void clear();

 private:
  friend bool LoadResource(const std::string& name, CResourceBytes* bytes, std::size_t bound);

  LLE* lle_ = nullptr;  // the engine that read them, one reference held while they are
  unsigned char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::string replaced_;  // what a source in place of the engine read
};

bool IsResourcePacked(const std::string& name);
// The whole resource, from disk or from a pack, into *bytes (empty on failure): false when
// it is nowhere, cannot be read, or holds more than `bound` bytes (the bound of its kind,
// System/FileBounds.h), which is refused before anything of it is read or reserved and
// logged with its name and size.
bool LoadResource(const std::string& name, CResourceBytes* bytes, std::size_t bound);

// Puts another source in place of the low-level engine (tests); null puts it back.
void SetResourceSource(IResourceSource* source);

}  // namespace ORN
