#pragma once
// Resources are read whole, from a loose file under the program's folder or from a zip
// pack attached at start-up. A loose file on disk always wins over a packed one.

#include <cstddef>
#include <string>

class lleResourcePacks {
 public:
  // The folder that relative names are taken from, with a trailing "/".
  void SetApplicationFolder(const std::string& folder) { applicationFolder_ = folder; }
  const std::string& ApplicationFolder() const { return applicationFolder_; }

  // Absolute names are kept; any other name gets the application folder in front.
  std::string MakePath(const std::string& name) const;

  bool AttachPack(const std::string& path, const std::string& password);
  void RemovePack(const std::string& path);
  void RemoveAll();
  // The name is in the pack index (disk files are not asked).
  bool Exists(const std::string& name) const;

  // A new buffer with the whole resource and its size, or null.
  unsigned char* Load(const std::string& name, std::size_t* size);
  static void Free(unsigned char* buffer) { delete[] buffer; }

 private:
  unsigned char* LoadFromDisk(const std::string& name, std::size_t* size) const;

  std::string applicationFolder_;
};
