#pragma once
// What the pack layer keeps for the whole process: the index of every entry name ever
// attached (never pruned: a removed pack leaves its names), the table of opened
// archives by pack path, and the cache of derived keys. One shared instance serves the
// low-level engine; tests may give a pack layer an index of its own.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "lle/llePackArchive.h"

class llePackIndex {
 public:
  static llePackIndex& Shared();

  // Held by the pack layer around every use of the index.
  std::mutex& Lock() { return mutex_; }

  // The key of a resource name, derived once per name.
  const std::string& KeyOf(const std::string& name);

  // The pack attached last sets the place of a name.
  void Record(const std::string& entryName, const llePackPosition& position) { index_[entryName] = position; }
  const llePackPosition* Find(const std::string& entryName) const;

  void StoreArchive(const std::string& packPath, std::shared_ptr<llePackArchive> archive) {
    archives_[packPath] = std::move(archive);
  }
  llePackArchive* Archive(const std::string& packPath) const;
  // Lets go of the table's handle; the archive closes when nobody else holds it.
  void DropArchive(const std::string& packPath) { archives_.erase(packPath); }

 private:
  std::mutex mutex_;
  std::map<std::string, llePackPosition> index_;
  std::unordered_map<std::string, std::shared_ptr<llePackArchive>> archives_;
  std::unordered_map<std::string, std::string> keys_;
};
