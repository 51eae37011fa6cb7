/*
 * Each lookup gives null for an unknown name, while KeyOf computes and stores a missing key.
 */
#include "lle/llePackIndex.h"

#include "Packs/PackNames.h"

llePackIndex& llePackIndex::Shared() {
  static llePackIndex shared;
  return shared;
}

const std::string& llePackIndex::KeyOf(const std::string& name) {
  std::string normalised = ORN::Pack::NormaliseName(name);
  auto known = keys_.find(normalised);
  if (known == keys_.end()) {
    std::string key = ORN::Pack::Digest(normalised);
    known = keys_.emplace(std::move(normalised), std::move(key)).first;
  }
  // The reference survives later insertions: a rehash moves no element, and nothing erases from
  // keys_.
  return known->second;
}

const llePackPosition* llePackIndex::Find(const std::string& entryName) const {
  const auto found = index_.find(entryName);
  return found == index_.end() ? nullptr : &found->second;
}

// The table keeps ownership, so the pointer is good only while some handle to the archive remains.
llePackArchive* llePackIndex::Archive(const std::string& packPath) const {
  const auto found = archives_.find(packPath);
  return found == archives_.end() ? nullptr : found->second.get();
}
