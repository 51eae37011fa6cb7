#pragma once
// The texts the player reads, by key, from the string tables: files of KEY=VALUE lines
// under the header "[LLE_STRINGS]", loaded through the resource layer (packs or disk).
// Texts are Windows-1252 bytes.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "Strings/BadFormatException.h"

namespace ORN {

class CStringManager {
 public:
  CStringManager();

  // Tables are read in the order they were added; a path is held once.
  void AddStringTableFile(const std::filesystem::path& path);
  void RemoveStringTableFile(const std::filesystem::path& path);

  // Rebuilds the texts from every table, later definitions winning, then adds the
  // built-in texts for keys no table defines. A malformed table throws
  // BadFormatException; what was read before the fault stays, the rest is not read.
  void Load();

  // The text of the key, or the not-found prefix followed by the key (the prefix alone
  // when no table is configured).
  std::string GetString(const std::string& key) const;
  bool HasString(const std::string& key) const;
  void SetString(const std::string& key, const std::string& text);

  // While set, asking for a missing key is reported in the log.
  void SetTestMode(bool testMode) { testMode_ = testMode; }
  bool IsTestMode() const { return testMode_; }

 private:
  void LoadTable(const std::filesystem::path& path);
  void AddBuiltInTexts();

  std::vector<std::filesystem::path> stringTableFilePaths_;
  std::string notFoundPrefix_;
  std::unordered_map<std::string, std::string> texts_;
  bool testMode_ = false;
};

}  // namespace ORN
