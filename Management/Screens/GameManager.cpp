/*
 * Keeps the player profiles and which one is current, and passes settings both to the running game
 * and to the current profile, so that they follow the player. Without a current player, getters
 * fall back to the audio manager or to fixed defaults, and setters change only the game, if
 * anything. The current profile is saved when another takes its place, on request and at
 * destruction. The current player is a plain pointer into the owned list, so it must be cleared
 * before its profile is destroyed.
 */
#include "Management/Screens/GameManager.h"

#include <algorithm>
#include <exception>

#include "Engine/Engine.h"
#include "Engine/LowLevelEngine.h"
#include "Helpers/FileUtilities.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/Screens/ProfileFiles.h"
#include "Scripting/ScriptManager.h"
#include "lle/lle.h"

namespace ORN {
namespace {

// Compared exactly, letter case included: a player called "boldfox01" is not one of them.
constexpr const char* kCheatPlayerNames[] = {"BoldFox01", "BoldFox02", "BoldFox03"};

// Lower case of A to Z only, as the "C" locale's classification has it.
std::string AsciiLower(std::string text) {
  // Bytes outside A to Z stay as they are, so accented letters that differ only in case count as
  // different.
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Maps a category to the profile field that stores it, so reading, writing and copying volumes
// share one table. Callers that may pass Ambient have to check for null.
float SPlayerSettings::*FieldOf(EVolumeCategory category) {
  switch (category) {
    case EVolumeCategory::Sound: return &SPlayerSettings::soundVolume_;
    case EVolumeCategory::Voice: return &SPlayerSettings::voiceVolume_;
    case EVolumeCategory::Music: return &SPlayerSettings::musicVolume_;
    default: return nullptr;  // players keep no ambient volume
  }
}

// The audio manager's own starting volumes, for when there is none.
float DefaultVolume(EVolumeCategory category) { return category == EVolumeCategory::Ambient ? 1.0f : 0.5f; }

}  // namespace

CGameManager::CGameManager(std::unique_ptr<IGameManagerHost> host) : host_(std::move(host)) {}

CGameManager::~CGameManager() {
  // An exception must not leave a destructor, so a failed save is only logged.
  try {
    if (currentPlayer_) SavePlayer(*currentPlayer_);
  } catch (const std::exception& e) {
    CLog::Instance().Error(std::string("Saving the current player at shutdown: ") + e.what());
  } catch (...) {
    CLog::Instance().Error("Saving the current player at shutdown failed.");
  }
  currentPlayer_ = nullptr;
  players_.clear();
}

// The manager is published to Lua before the application script runs, so the script can already
// reach it. The object returned by the script's function goes to the engine, and the players are
// loaded last, when the script side is in place.
void CGameManager::Init() {
  CEngine* engine = _ENGINE;
  CScriptManager* scripts = engine->GetScriptManager();
  PublishToScripts(scripts->GetLuaState(), this);
  const std::filesystem::path file = engine->GetScriptsPath() / "ApplicationManager.lua";
  ORN_ASSERT(FS::IsFileExists(file), "");
  scripts->DoFile(FS::ToGenericAnsi(file));
  engine->SetScriptApplicationManager(scripts->CallFunctionForObject("GetScriptApplicationManager"));
  LoadPlayers();
}

// Ignores the case of A to Z, unlike FindPlayer: with a player "Anna", "anna" exists here and
// cannot be added, but FindPlayer("anna") gives null.
bool CGameManager::IsPlayerExist(const std::string& name) const {
  const std::string wanted = AsciiLower(name);
  return std::any_of(players_.begin(), players_.end(),
                     [&](const auto& player) { return AsciiLower(player->name_) == wanted; });
}

CPlayerProfile* CGameManager::FindPlayer(const std::string& name) const {
  for (const auto& player : players_) {
    if (player->name_ == name) return player.get();
  }
  return nullptr;
}

std::string CGameManager::GetPlayerName(std::size_t index) const {
  if (index >= players_.size()) {
    ORN_REPORT_ERROR(std::to_string(index) + " - index is out of bounds. Size = " + std::to_string(players_.size()));
    return std::string();
  }
  return players_[index]->name_;
}

std::string CGameManager::GetCurrPlayerName() const { return currentPlayer_ ? currentPlayer_->name_ : std::string(); }

void CGameManager::SortPlayers() {
  // Names are ordered by character value, so "Zoe" comes before "anna". Only the owning pointers
  // move, so currentPlayer_ stays valid.
  std::stable_sort(players_.begin(), players_.end(),
                   [](const auto& a, const auto& b) { return a->name_ < b->name_; });
}

// An empty name means no current player. The new player is looked up before the old one is
// touched, so an unknown name changes nothing.
void CGameManager::SetCurrPlayer(const std::string& name) {
  if (currentPlayer_ && currentPlayer_->name_ == name) return;
  CPlayerProfile* player = name.empty() ? nullptr : FindPlayer(name);
  if (!name.empty() && !player) {
    // The current player stays as it is, unsaved and still marked.
    ORN_REPORT_ERROR(name + " - player doesn't exist.");
    return;
  }
  if (currentPlayer_) {
    // Cleared before the save, so the old profile is not saved while still marked as current.
    currentPlayer_->isCurrent_ = false;
    SavePlayer(*currentPlayer_);
  }
  CLog::Instance().Info("Current player name: " + name);
  // Set before the settings are applied, because SetCorrectAspectRatio writes into the current
  // player's profile.
  currentPlayer_ = player;
  if (!player) return;
  player->isCurrent_ = true;
  ApplyPlayerSettings(*player);
}

void CGameManager::ApplyPlayerSettings(CPlayerProfile& player) {
  if (IVolumeCategories* volumes = host_->GetVolumeCategories()) {
    volumes->SetVolume(EVolumeCategory::Sound, player.settings_.soundVolume_);
    volumes->SetVolume(EVolumeCategory::Voice, player.settings_.voiceVolume_);
    volumes->SetVolume(EVolumeCategory::Music, player.settings_.musicVolume_);
  }
  host_->SetFullScreen(player.settings_.fullScreen_);
  host_->SetCursorMode(player.settings_.customCursor_ ? 1 : 2);
  SetCorrectAspectRatio(player.settings_.aspectRatio_);
  // The mode is read back from the engine, so the profile holds the one in force, whatever became
  // of the request.
  player.settings_.fullScreen_ = !GetLowLevelEngine()->System_GetStateBool(lleBoolState::Windowed);
}

// Adds a profile without making it current. A name that differs from an existing one only in the
// case of A to Z is ignored without a report.
void CGameManager::AddPlayer(const std::string& name) {
  if (name.empty()) {
    ORN_REPORT_ERROR("A player cannot be added without a name.");
    return;
  }
  if (IsPlayerExist(name)) return;
  const std::filesystem::path path = ProfilePathFor(host_->GetSavesPath(), name);
  if (!IsLoadedProfilePath(path)) DeletePlayerFiles(path);  // left over from a former player of that name

  LLE* lle = GetLowLevelEngine();
  const IVolumeCategories* volumes = host_->GetVolumeCategories();
  // Volumes and cursor choice are taken over from the current player where there is one, and the
  // screen states from the engine. The difficulty is not copied and keeps the value the struct
  // starts with.
  SPlayerSettings settings;
  for (const auto category : {EVolumeCategory::Sound, EVolumeCategory::Voice, EVolumeCategory::Music}) {
    float SPlayerSettings::*field = FieldOf(category);
    // Without a current player the audio manager's target is used and not the level of the moment,
    // so a glide under way does not leave a half-way volume in the new profile.
    settings.*field = currentPlayer_ ? currentPlayer_->settings_.*field
                      : volumes      ? volumes->GetVolumeTarget(category)
                                     : DefaultVolume(category);
  }
  settings.fullScreen_ = !lle->System_GetStateBool(lleBoolState::Windowed);
  settings.customCursor_ = currentPlayer_ ? currentPlayer_->settings_.customCursor_ : true;
  settings.aspectRatio_ = lle->System_GetStateBool(lleBoolState::AspectCorrection);
  players_.push_back(std::make_unique<CPlayerProfile>(path, name, settings));
  SortPlayers();
}

void CGameManager::DeletePlayer(const std::string& name) {
  const auto found = std::find_if(players_.begin(), players_.end(),
                                  [&](const auto& player) { return player->name_ == name; });
  if (found == players_.end()) return;
  const bool wasCurrent = found->get() == currentPlayer_;
  // Copied, because the profile is gone by the time its files are deleted.
  const std::filesystem::path path = (*found)->GetPath();
  // Cleared before the erase, so that SetCurrPlayer below neither reads nor saves a destroyed
  // profile.
  if (wasCurrent) currentPlayer_ = nullptr;
  players_.erase(found);
  // The last name in the list takes over: of Ann, Bob and Cid, deleting the current Bob makes Cid
  // current, and deleting Cid makes it Bob.
  if (wasCurrent) SetCurrPlayer(players_.empty() ? std::string() : players_.back()->name_);
  DeletePlayerFiles(path);
}

void CGameManager::DeleteAllPlayers() {
  // Cleared first, so no profile is saved on the way out and the closing SetCurrPlayer has nothing
  // to save either.
  currentPlayer_ = nullptr;
  while (!players_.empty()) {
    const std::filesystem::path path = players_.back()->GetPath();
    players_.pop_back();
    DeletePlayerFiles(path);
  }
  SetCurrPlayer(std::string());
}

bool CGameManager::SaveCurrentPlayer() { return currentPlayer_ && SavePlayer(*currentPlayer_); }

float CGameManager::GetBoundVolume(EVolumeCategory category) const {
  float SPlayerSettings::*field = FieldOf(category);
  // Ambient has no field, so it goes on to the audio manager even when there is a current player.
  if (currentPlayer_ && field) return currentPlayer_->settings_.*field;
  const IVolumeCategories* volumes = host_->GetVolumeCategories();
  return volumes ? volumes->GetVolumeTarget(category) : DefaultVolume(category);
}

void CGameManager::SetBoundVolume(EVolumeCategory category, float volume, bool glide) {
  if (IVolumeCategories* volumes = host_->GetVolumeCategories()) {
    if (glide) {
      volumes->TurnVolumeTo(category, volume);
    } else {
      volumes->SetVolume(category, volume);
    }
  }
  float SPlayerSettings::*field = FieldOf(category);
  // The profile takes the final volume at once, even while the audible one is still gliding
  // towards it.
  if (currentPlayer_ && field) currentPlayer_->settings_.*field = volume;
}

void CGameManager::SetFullScreen(bool fullScreen) {
  host_->SetFullScreen(fullScreen);
  LLE* lle = GetLowLevelEngine();
  // Setting and profile store the mode the engine reports: if full screen was asked for but the
  // window stayed, they get 0 and false.
  const bool now = !lle->System_GetStateBool(lleBoolState::Windowed);
  lle->Settings_SetInt("Layout", "FullScreen", now ? 1 : 0);
  if (currentPlayer_) currentPlayer_->settings_.fullScreen_ = now;
}

void CGameManager::OnFullScreenChanged(bool fullScreen) {
  // Only records a change that has already happened; it asks the host for no switch and leaves the
  // stored layout setting alone.
  if (currentPlayer_) currentPlayer_->settings_.fullScreen_ = fullScreen;
}

bool CGameManager::IsShowCustomCursor() const { return currentPlayer_ ? currentPlayer_->settings_.customCursor_ : true; }

void CGameManager::SetShowCustomCursor(bool show) {
  host_->SetCursorMode(show ? 1 : 2);
  if (currentPlayer_) currentPlayer_->settings_.customCursor_ = show;
}

// False without a current player, whatever state the engine is in.
bool CGameManager::IsCorrectAspectRatio() const { return currentPlayer_ && currentPlayer_->settings_.aspectRatio_; }

void CGameManager::SetCorrectAspectRatio(bool correct) {
  LLE* lle = GetLowLevelEngine();
  // The stored setting and the engine state change even when no player is current.
  lle->Settings_SetInt("Layout", "AspectRatioCorrection", correct ? 1 : 0);
  lle->System_SetStateBool(lleBoolState::AspectCorrection, correct);
  if (currentPlayer_) currentPlayer_->settings_.aspectRatio_ = correct;
}

EDifficulty::enum_type CGameManager::GetDifficulty() const {
  return currentPlayer_ ? currentPlayer_->settings_.difficulty_ : EDifficulty::None;
}

void CGameManager::SetDifficulty(EDifficulty::enum_type difficulty) {
  // Without a current player the value is dropped, and GetDifficulty goes on giving None.
  if (currentPlayer_) currentPlayer_->settings_.difficulty_ = difficulty;
}

bool CGameManager::IsCheatPlayer() const {
  if (!currentPlayer_) return false;
  return std::any_of(std::begin(kCheatPlayerNames), std::end(kCheatPlayerNames),
                     [&](const char* cheat) { return currentPlayer_->name_ == cheat; });
}

bool CGameManager::IsCheatMode() const {
  // In a release build only the player's name counts, and the host can forbid even that. In other
  // builds the name or any nonzero CheatsEnabled is enough, and the host's ban is not asked for.
  if (host_->IsReleaseBuild()) return !host_->AreCheatsForbidden() && IsCheatPlayer();
  return IsCheatPlayer() || GetLowLevelEngine()->Settings_GetInt("Configuration", "CheatsEnabled", 0) != 0;
}

bool CGameManager::IsHoAllTasksMode() const {
  // Cheat mode is required in both cases, so even "BoldFox02" gets nothing in a release build
  // where cheats are forbidden.
  return IsCheatMode() && (hoAllTasksMode_ || (currentPlayer_ && currentPlayer_->name_ == "BoldFox02"));
}

bool CGameManager::IsTraceGameplayEventsEnabled() const {
  // Only the value 1 turns the trace on, while CheatsEnabled accepts any nonzero value.
  return IsCheatMode() && GetLowLevelEngine()->Settings_GetInt("Debug", "TraceGameplayEvents", 0) == 1;
}

std::string CGameManager::GetGameplayEventsFilePath() const {
  return FS::ToGenericAnsi(host_->GetUserDataPath() / "GameplayEvents.txt");
}

}  // namespace ORN
