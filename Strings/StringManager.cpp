/*
 * Builds one map of texts from the listed tables and answers lookups from it. Load clears the map,
 * parses each table straight into it in list order, and adds the built-in texts last. Adding or
 * removing a path leaves the map as it is until the next Load, which also discards what SetString
 * stored.
 */
#include "Strings/StringManager.h"

#include <algorithm>

#include "Helpers/PathText.h"
#include "Helpers/ResourceAccess.h"
#include "Log/ErrorReport.h"
#include "Strings/StringTableParser.h"
#include "System/FileBounds.h"

namespace ORN {
namespace {

struct SBuiltInText {
  const char* key;
  const char* text;
};

// Texts the engine needs even when no table defines them.
constexpr SBuiltInText kBuiltInTexts[] = {
    {"SOUND_CARD_NOT_DETECTED", "Sound card not installed or disabled. The game will continue without sound."},
    {"WARNING", "Warning!"},
    {"FORCING_FULLSCREEN",
     "Your screen resolution is not supported for windowed mode.\nGame will run in the full screen mode."},
    {"CANNOT_SWITCH_WINDOWED", "The game cannot be switched to windowed mode.\nYour screen resolution is not supported."},
};

}  // namespace

CStringManager::CStringManager() : notFoundPrefix_("STRING NOT FOUND => ") {}

void CStringManager::AddStringTableFile(const std::filesystem::path& path) {
  // Paths are compared as spelled, without asking the disk: "a/b.txt" and "a/./b.txt" count as two
  // entries.
  if (std::find(stringTableFilePaths_.begin(), stringTableFilePaths_.end(), path) == stringTableFilePaths_.end()) {
    stringTableFilePaths_.push_back(path);
  }
}

void CStringManager::RemoveStringTableFile(const std::filesystem::path& path) {
  const auto found = std::find(stringTableFilePaths_.begin(), stringTableFilePaths_.end(), path);
  if (found != stringTableFilePaths_.end()) stringTableFilePaths_.erase(found);
}

void CStringManager::Load() {
  ORN_ASSERT(!stringTableFilePaths_.empty(), "");
  texts_.clear();
  for (const auto& path : stringTableFilePaths_) LoadTable(path);
  AddBuiltInTexts();
}

void CStringManager::LoadTable(const std::filesystem::path& path) {
  const std::string name = FS::ToGenericAnsi(path);
  CResourceBytes bytes;
  // A missing table is skipped without a word; one far too large is logged with its size.
  if (!LoadResource(name, &bytes, System::FileBound::kGameFile)) return;

  // The parser is handed `texts_` itself, so entries ahead of a bad line are already stored when a
  // throw below leaves Load; later tables and the built-in texts are then not added.
  const SStringTableResult result = ParseStringTable(bytes.data(), bytes.size(), texts_);
  if (result.status == SStringTableResult::EStatus::BadHeader) {
    const std::string message = name + " - string table file header is not recognized.";
    ORN_REPORT_ERROR(message);
    throw BadFormatException(message);
  }
  if (result.status == SStringTableResult::EStatus::BadEntry) {
    const std::string message = "File: " + name + ". Line: " + std::to_string(result.line) +
                                ". Bad string table format near string \"" + result.key + "\"";
    ORN_REPORT_ERROR(message);
    throw BadFormatException(message);
  }
}

void CStringManager::AddBuiltInTexts() {
  // emplace does nothing for a key that exists, so a table's own "WARNING" wins over the built-in
  // one.
  for (const auto& builtIn : kBuiltInTexts) texts_.emplace(builtIn.key, builtIn.text);
}

std::string CStringManager::GetString(const std::string& key) const {
  // The list decides here, not the map: with no path listed, even a key stored by SetString gives
  // just the prefix.
  if (stringTableFilePaths_.empty()) return notFoundPrefix_;
  const auto found = texts_.find(key);
  if (found != texts_.end()) return found->second;
  if (testMode_) ORN_REPORT_ERROR(key + " - key is not present in String Table");
  return notFoundPrefix_ + key;
}

bool CStringManager::HasString(const std::string& key) const { return texts_.count(key) != 0; }

void CStringManager::SetString(const std::string& key, const std::string& text) { texts_[key] = text; }

}  // namespace ORN
