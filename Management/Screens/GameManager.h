#pragma once
// The game manager: the run's screen manager (the screen stack), the players with their profiles and settings, the current player,
// the application manager's script that starts the game, and the switches the game's
// scripts and screens read (cheat mode, active areas, the all-tasks mode, debug info,
// gameplay-event tracing, the current scene id). Scripts reach it as "GM".
//
// Profiles are files in the players' folder (see ProfileFiles.h). They are read once at
// start-up (LoadPlayers) and written whole through a temporary file (SavePlayer); a file
// that cannot be read or fails its checksum is set aside, never deleted.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Management/Screens/GameManagerHost.h"
#include "Management/Screens/JsonText.h"
#include "Management/Screens/PlayerProfile.h"
#include "Management/Screens/ScreenManager.h"
#include "Management/Screens/VolumeCategories.h"

struct lua_State;

namespace ORN {

class CGameManager : public CScreenManager {
 public:
  explicit CGameManager(std::unique_ptr<IGameManagerHost> host);
  // Saves the current player, then lets every profile go. Never throws.
  ~CGameManager() override;
  CGameManager(const CGameManager&) = delete;
  CGameManager& operator=(const CGameManager&) = delete;

  // Publishes "GM", runs "ApplicationManager.lua", hands the engine the object that
  // "GetScriptApplicationManager" returns, and loads the players.
  void Init() override;

  // Players. Names are compared exactly, except by IsPlayerExist (and so by AddPlayer and
  // LoadPlayers), which ignores the case of A to Z.
  bool IsPlayerExist(const std::string& name) const;
  std::size_t GetProfilesCount() const { return players_.size(); }
  // The name at that position in name order; "" (reported) outside the list.
  std::string GetPlayerName(std::size_t index) const;
  std::string GetCurrPlayerName() const;
  bool IsCurrPlayerExist() const { return currentPlayer_ != nullptr; }
  CPlayerProfile* GetCurrentPlayer() const { return currentPlayer_; }
  const std::vector<std::unique_ptr<CPlayerProfile>>& GetPlayers() const { return players_; }
  // Makes the named player current and applies the player's settings; the player that
  // stops being current is saved first. An empty name leaves no current player; an
  // unknown name is reported and changes nothing.
  void SetCurrPlayer(const std::string& name);
  // A new player (neither current nor saved yet); nothing when the name exists or is empty.
  void AddPlayer(const std::string& name);
  void DeletePlayer(const std::string& name);
  void DeleteAllPlayers();
  // Saves the current player; false when there is none or the save failed.
  bool SaveCurrentPlayer();

  // Category volumes bound to the current player.
  float GetSoundVolume() const { return GetBoundVolume(EVolumeCategory::Sound); }
  void SetSoundVolume(float volume) { SetBoundVolume(EVolumeCategory::Sound, volume, false); }
  void TurnSoundVolumeTo(float volume) { SetBoundVolume(EVolumeCategory::Sound, volume, true); }
  float GetVoiceSoundVolume() const { return GetBoundVolume(EVolumeCategory::Voice); }
  void SetVoiceSoundVolume(float volume) { SetBoundVolume(EVolumeCategory::Voice, volume, false); }
  void TurnVoiceSoundVolumeTo(float volume) { SetBoundVolume(EVolumeCategory::Voice, volume, true); }
  float GetMusicVolume() const { return GetBoundVolume(EVolumeCategory::Music); }
  void SetMusicVolume(float volume) { SetBoundVolume(EVolumeCategory::Music, volume, false); }
  void TurnMusicVolumeTo(float volume) { SetBoundVolume(EVolumeCategory::Music, volume, true); }
  float GetAmbientSoundVolume() const { return GetBoundVolume(EVolumeCategory::Ambient); }
  void SetAmbientSoundVolume(float volume) { SetBoundVolume(EVolumeCategory::Ambient, volume, false); }
  void TurnAmbientSoundVolumeTo(float volume) { SetBoundVolume(EVolumeCategory::Ambient, volume, true); }

  // Display, cursor and letterboxing, recorded in the settings file and the player.
  void SetFullScreen(bool fullScreen);
  // After every display-mode change: the current player's full-screen setting follows.
  void OnFullScreenChanged(bool fullScreen);
  bool IsShowCustomCursor() const;
  void SetShowCustomCursor(bool show);
  bool IsCorrectAspectRatio() const;
  void SetCorrectAspectRatio(bool correct);
  EDifficulty::enum_type GetDifficulty() const;
  void SetDifficulty(EDifficulty::enum_type difficulty);

  // Switches; those tied to cheat mode read the player and the settings at each call.
  bool IsCheatMode() const;
  void SetShowActiveAreas(bool show) { showActiveAreas_ = show; }
  bool IsShowActiveAreas() const { return IsCheatMode() && showActiveAreas_; }
  void SetHoAllTasksMode(bool on) { hoAllTasksMode_ = on; }
  bool IsHoAllTasksMode() const;
  void SetShowDebugInfo(bool show) { showDebugInfo_ = show; }
  bool IsShowDebugInfo() const { return showDebugInfo_; }
  bool IsWorldHintEnabled() const { return true; }
  bool IsTraceGameplayEventsEnabled() const;
  std::string GetGameplayEventsFilePath() const;
  std::string GetCurrentSceneId() const { return currentSceneId_; }
  void SetCurrentSceneId(const std::string& id) { currentSceneId_ = id; }
  void SetSnapshotsEnabled(bool enabled) { saveSnapshots_ = enabled; }
  bool AreSnapshotsEnabled() const { return saveSnapshots_; }

  // Profile files.
  // Reads every profile of the players' folder, in name order, and makes the player
  // marked current (else the first) current.
  void LoadPlayers();
  // Writes the profile (with its checksum); for the current player in snapshot or cheat
  // mode also a numbered snapshot copy. False, logged, and the old file kept, on failure.
  bool SavePlayer(CPlayerProfile& profile);
  // The checksum test of a profile's tree, unless the settings say to ignore it.
  bool IsProfileCorrupted(const JsonTree& tree, const std::string& key) const;
  void WritePlayerRecord(JsonTree& tree, const CPlayerProfile& profile) const;

  static void RegisterScriptApi(lua_State* L);

  // Script properties.
  std::string lastPlayersLoadResult_;
  bool isCurrentProfileCorrupted_ = false;

 private:
  float GetBoundVolume(EVolumeCategory category) const;
  void SetBoundVolume(EVolumeCategory category, float volume, bool glide);
  bool IsCheatPlayer() const;
  void ApplyPlayerSettings(CPlayerProfile& player);
  void SortPlayers();
  CPlayerProfile* FindPlayer(const std::string& name) const;
  bool IsLoadedProfilePath(const std::filesystem::path& path) const;
  void DeletePlayerFiles(const std::filesystem::path& profilePath);
  void SaveSnapshot(CPlayerProfile& profile);
  // The profile's tree with its checksum; false (reported) when it cannot be written.
  bool MakeProfileTree(const CPlayerProfile& profile, JsonTree* tree) const;
  // Saves every player, moving renamed profiles to the files of their names.
  void SaveAfterRenames(const std::vector<std::pair<CPlayerProfile*, std::filesystem::path>>& renames);
  void ResetForNoPlayer();

  std::unique_ptr<IGameManagerHost> host_;
  std::string currentSceneId_;
  std::vector<std::unique_ptr<CPlayerProfile>> players_;
  CPlayerProfile* currentPlayer_ = nullptr;
  bool showActiveAreas_ = false;
  bool hoAllTasksMode_ = false;
  bool saveSnapshots_ = false;
  bool showDebugInfo_ = true;
};

// Sets the script global "GM".
void PublishToScripts(lua_State* L, CGameManager* manager);

}  // namespace ORN
