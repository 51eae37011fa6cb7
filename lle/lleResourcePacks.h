#pragma once
// Resources are read whole, from a loose file under the program's folder or from a zip
// pack attached at start-up. A loose regular file on disk always wins over a packed one.
// Packs are kept newest first; the entries of every pack are found through the shared
// pack index by the keys of their resource names.

#include <cstddef>
#include <list>
#include <string>

#include "lle/llePackIndex.h"

class lleResourcePacks {
 public:
  explicit lleResourcePacks(llePackIndex& index = llePackIndex::Shared()) : index_(index) {}
  ~lleResourcePacks();
  lleResourcePacks(const lleResourcePacks&) = delete;
  lleResourcePacks& operator=(const lleResourcePacks&) = delete;

  // The folder that relative names are taken from, with a trailing "/".
  void SetApplicationFolder(const std::string& folder) { applicationFolder_ = folder; }
  const std::string& ApplicationFolder() const { return applicationFolder_; }

  // Absolute names are kept; any other name gets the application folder in front.
  std::string MakePath(const std::string& name) const;

  // False when a pack of that path is attached already or the file is no readable zip
  // archive. Entries of packs attached with a password are read with the archive
  // password derived from it.
  bool AttachPack(const std::string& path, const std::string& password);
  void RemovePack(const std::string& path);
  void RemoveAll();
  // The name is in the pack index (disk files are not asked).
  bool Exists(const std::string& name);

  // A new buffer with the whole resource and its size, or null. A resource of more than
  // `bound` bytes, on disk or in a pack, is refused unread, logged with its name and size.
  unsigned char* Load(const std::string& name, std::size_t* size, std::size_t bound);
  static void Free(unsigned char* buffer) { delete[] buffer; }

 private:
  struct SPack {
    std::string path;
    std::string archivePassword;
  };

  unsigned char* LoadFromPacks(const std::string& name, std::size_t* size, std::size_t bound, bool* found);
  unsigned char* LoadFromDisk(const std::string& name, std::size_t* size, std::size_t bound) const;
  void RemoveLocked(std::list<SPack>::iterator pack);

  llePackIndex& index_;
  std::string applicationFolder_;
  std::list<SPack> packs_;  // newest first
};
