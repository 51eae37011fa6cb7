// The game manager's profile files: reading every profile at start-up, writing one with
// its checksum, the snapshot copies and the deletion of a player's files.

#include <boost/property_tree/ptree.hpp>
#include <cerrno>

#include "Engine/LowLevelEngine.h"
#include "Helpers/FileSystemWrappers.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/Screens/GameManager.h"
#include "Management/Screens/JsonFile.h"
#include "Management/Screens/ProfileFiles.h"
#include "Management/Screens/ProfileRecord.h"
#include "Management/Screens/TreeValues.h"
#include "System/AtomicFile.h"
#include "System/FileBounds.h"
#include "System/FileReading.h"
#include "System/TemporaryFile.h"
#include "lle/lle.h"

namespace ORN {
namespace {

constexpr const char* kCorruptSuffix = ".corrupt";
constexpr const char* kDiscardedSuffix = ".discarded";

// The folder's entries of one kind, in name order.
template <class Accept>
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder, Accept accept) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored) && accept(it->path().filename().native())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.native() < b.native(); });
  return files;
}

// A profile that exists only as the temporary twin an older version wrote (it ended during
// its first save, after the write) becomes the profile again.
void RecoverTemporaryProfiles(const std::filesystem::path& folder) {
  const auto temporaries = ListFolder(folder, [](const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 &&
           IsProfileFileName(name.substr(0, name.size() - 4));
  });
  for (const auto& temporary : temporaries) {
    std::filesystem::path profile = temporary;
    profile.replace_extension();
    if (FS::IsExistsOnDisk(profile)) continue;
    if (System::RenameWithoutReplacing(temporary, profile)) {
      CLog::Instance().Warning(FS::ToGenericAnsi(profile) + " was recovered from its temporary file.");
    }
  }
}

// The profile was read from its older temporary twin because the file itself is damaged:
// the damaged file goes aside and the good one takes its place, so that the next save
// cannot overwrite the only good copy.
void PromoteTemporary(const std::filesystem::path& profile) {
  if (SetFileAside(profile, kCorruptSuffix)) System::RenameWithoutReplacing(TemporaryPathOf(profile), profile);
}

}  // namespace

void CGameManager::WritePlayerRecord(JsonTree& tree, const CPlayerProfile& profile) const {
  profile.Save(tree);
  tree.put("GameData.Name", profile.name_);
  tree.put("GameData.Current", FormatTreeBool(profile.isCurrent_));
  WriteSettings(profile.settings_, tree);
}

bool CGameManager::IsProfileCorrupted(const JsonTree& tree, const std::string& key) const {
  if (GetLowLevelEngine()->Settings_GetInt("Debug", "IgnoreProfileCorruption", 0) != 0) return false;
  return IsProfileTreeCorrupted(tree, key);
}

bool CGameManager::MakeProfileTree(const CPlayerProfile& profile, JsonTree* tree) const {
  WritePlayerRecord(*tree, profile);
  std::string error;
  if (PutProfileChecksum(*tree, &error)) return true;
  ORN_REPORT_ERROR(profile.name_ + " - the profile cannot be written: " + error);
  return false;
}

bool CGameManager::SavePlayer(CPlayerProfile& profile) {
  JsonTree tree;
  if (!MakeProfileTree(profile, &tree)) return false;
  if (!WriteJsonFile(profile.GetPath(), tree)) {
    ORN_REPORT_ERROR(profile.name_ + " - the profile was not saved; its file keeps the previous save.");
    return false;
  }
  if (&profile == currentPlayer_ && (saveSnapshots_ || IsCheatMode())) SaveSnapshot(profile);
  return true;
}

void CGameManager::SaveSnapshot(CPlayerProfile& profile) {
  const std::uint32_t number = profile.GetSnapshotCounter();
  const std::filesystem::path snapshot = SnapshotPathFor(profile.GetPath(), number);
  std::string bytes;
  System::SReadFailure failure;
  if (!System::ReadFileBytes(profile.GetPath(), &bytes, System::FileBound::kProfile, &failure)) {
    const std::string shown = FS::ToGenericAnsi(profile.GetPath());
    if (failure.error == ENOENT) {
      ORN_REPORT_ERROR(shown + " - source file doesn't exists.");
    } else {
      ORN_REPORT_ERROR(shown + " - source file cannot be read, no snapshot is taken: " + failure.Text());
    }
  } else if (!System::WriteFileAtomically(snapshot, bytes, profile.GetPath())) {  // as private as the profile
    CLog::Instance().Warning(FS::ToGenericAnsi(snapshot) + ": cannot write file");
  }
  profile.SetSnapshotCounter(number + 1);
  DeleteSnapshotFiles(profile.GetPath(), number + 1);
}

bool CGameManager::IsLoadedProfilePath(const std::filesystem::path& path) const {
  for (const auto& player : players_) {
    if (player->GetPath() == path) return true;
  }
  return false;
}

void CGameManager::DeletePlayerFiles(const std::filesystem::path& profilePath) {
  std::error_code ignored;
  std::filesystem::remove(profilePath, ignored);
  // A temporary twin left behind would bring the player back at the next start; what a
  // killed save left goes with the player too.
  std::filesystem::remove(TemporaryPathOf(profilePath), ignored);
  System::RemoveAbandonedTemporaryFiles(profilePath);
  DeleteSnapshotFiles(profilePath, 1);
  System::SyncFolder(profilePath.parent_path());
}

void CGameManager::LoadPlayers() {
  lastPlayersLoadResult_.clear();
  isCurrentProfileCorrupted_ = false;
  currentPlayer_ = nullptr;
  players_.clear();

  const int limit = host_->GetMaxProfilesCount();
  if (limit < 1) {
    ORN_REPORT_ERROR("GetMaxProfilesCount answered " + std::to_string(limit) +
                     ": no limit is applied and every profile is kept.");
  }
  const std::filesystem::path folder = host_->GetSavesPath();
  RecoverTemporaryProfiles(folder);

  std::vector<std::string> discarded;
  std::vector<std::pair<CPlayerProfile*, std::filesystem::path>> renames;
  for (const auto& file : ListFolder(folder, IsProfileFileName)) {
    const std::string stem = ProfileFileStem(file);
    JsonTree tree;
    const EJsonSource source = ReadJsonFileFrom(file, &tree);
    if (source == EJsonSource::None || IsProfileCorrupted(tree, "GameData")) {
      SetProfileAside(file, kCorruptSuffix);
      discarded.push_back(stem);
      continue;
    }
    if (source == EJsonSource::Temporary) PromoteTemporary(file);

    auto profile = std::make_unique<CPlayerProfile>(file, PlayerNameFromStem(stem), tree);
    const bool overLimit = limit >= 1 && players_.size() >= static_cast<std::size_t>(limit);
    if (profile->name_.empty() || IsPlayerExist(profile->name_) || overLimit) {
      SetProfileAside(file, kDiscardedSuffix);
      discarded.push_back(stem);
      continue;
    }
    CPlayerProfile& player = *profile;
    players_.push_back(std::move(profile));
    if (ProfilePathFor(folder, player.name_) != file) renames.emplace_back(&player, file);
    if (player.isCurrent_) {
      if (currentPlayer_) {
        player.isCurrent_ = false;  // the first marked profile wins
      } else {
        SetCurrPlayer(player.name_);
      }
    }
  }

  for (const std::string& stem : discarded) {
    if (!lastPlayersLoadResult_.empty()) lastPlayersLoadResult_ += "|";
    lastPlayersLoadResult_ += stem;
  }
  if (!currentPlayer_ && !players_.empty()) {
    isCurrentProfileCorrupted_ = true;
    SetCurrPlayer(players_.front()->name_);
  }
  if (currentPlayer_) SortPlayers();
  if (!renames.empty()) SaveAfterRenames(renames);
  if (!currentPlayer_) ResetForNoPlayer();
}

void CGameManager::SaveAfterRenames(const std::vector<std::pair<CPlayerProfile*, std::filesystem::path>>& renames) {
  // A profile moves to the file of its name only when that file is free, and its old file
  // goes only once the new one is safely written. A file that is still another
  // profile's old one may free up when that profile moves on.
  auto pending = renames;
  for (bool moved = true; moved && !pending.empty();) {
    moved = false;
    for (auto it = pending.begin(); it != pending.end();) {
      CPlayerProfile& profile = *it->first;
      const std::filesystem::path target = ProfilePathFor(host_->GetSavesPath(), profile.name_);
      JsonTree tree;
      if (MakeProfileTree(profile, &tree)) {
        if (WriteNewJsonFile(target, tree)) {
          std::error_code ignored;
          std::filesystem::remove(it->second, ignored);
          std::filesystem::remove(TemporaryPathOf(it->second), ignored);
          System::SyncFolder(target.parent_path());
          profile.SetPath(target);
          moved = true;
        } else if (errno == EEXIST) {
          ++it;
          continue;
        }
      }
      // Moved, or it stays at its old file (a failed write was reported).
      it = pending.erase(it);
    }
  }
  for (const auto& [profile, oldPath] : pending) {
    CLog::Instance().Warning(profile->name_ + " keeps the file " + FS::ToGenericAnsi(oldPath.filename()) +
                             ": the file of the name belongs to another profile.");
  }
  for (const auto& player : players_) SavePlayer(*player);
}

void CGameManager::ResetForNoPlayer() {
  if (IVolumeCategories* volumes = host_->GetVolumeCategories()) {
    volumes->SetVolume(EVolumeCategory::Sound, 0.5f);
    volumes->SetVolume(EVolumeCategory::Voice, 0.5f);
    volumes->SetVolume(EVolumeCategory::Music, 0.5f);
  }
  host_->SetFullScreen(true);
  // The aspect-ratio correction stays as the settings file gave it at start-up: it is the
  // machine's choice until a player brings one of their own.
}

}  // namespace ORN
