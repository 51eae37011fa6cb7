// The script class "CGameManager" over the global "GM".

#include <boost/property_tree/ptree.hpp>
#include <luabind/luabind.hpp>

#include "Log/ErrorReport.h"
#include "Management/Screens/GameManager.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptIndex.h"

namespace ORN {
namespace {
namespace api {

// The index comes as a double because that is how Lua passes numbers. ScriptIndex turns it into a
// position, or into nothing when it does not fit the current player count. The report then shows
// the number as the script gave it, and the script gets an empty string instead of an error.
std::string GetPlayerName(const CGameManager& manager, double index) {
  const auto position = ScriptIndex(index, manager.GetProfilesCount());
  if (!position) {
    ORN_REPORT_ERROR(ScriptNumberText(index) + " - index is out of bounds. Size = " +
                     std::to_string(manager.GetProfilesCount()));
    return std::string();
  }
  return manager.GetPlayerName(*position);
}

// The current player's game state; nil, reported, without a current player.
CGameState* GetCurrPlayerGameState(const CGameManager& manager) {
  // The result is the profile itself seen through its base class, not a copy, so what a script
  // changes through it is what the next save of this player writes. The manager's player list owns
  // the object, and LoadPlayers destroys it when it clears that list.
  CPlayerProfile* player = manager.GetCurrentPlayer();
  if (!player) ORN_REPORT_ERROR("Current player doesn't exist.");
  return player;
}

// This is the number of players loaded now, not the host's limit on profiles.
unsigned GetProfilesCount(const CGameManager& manager) { return static_cast<unsigned>(manager.GetProfilesCount()); }

// The enum converts to a plain integer, so scripts compare numbers and need no enum type
// registered.
int GetDifficulty(const CGameManager& manager) { return manager.GetDifficulty(); }

// Any number is stored; numbers beyond the 32-bit range are held at its ends.
void SetDifficulty(CGameManager& manager, double difficulty) {
  // NaN fails all three comparisons below, so it leaves this zero in place.
  std::int32_t value = 0;
  // The ends are handled before the cast because converting a double outside the 32-bit range to
  // an integer is undefined behaviour in C++. For example, 3e9 is stored as 2147483647.
  if (difficulty >= 2147483647.0) {
    value = 2147483647;
  } else if (difficulty <= -2147483648.0) {
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would
    // apply only after the literal is read.
    value = -2147483647 - 1;
  } else if (difficulty == difficulty) {  // not NaN
    // The cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    value = static_cast<std::int32_t>(difficulty);
  }
  // The value is not compared with the named difficulties here, so code that reads the setting can
  // meet other numbers.
  manager.SetDifficulty(static_cast<EDifficulty::enum_type>(value));
}

}  // namespace api
}  // namespace

// Binds the class for one Lua state. CScreenManager is named as the base, so it has to be
// registered in that state first for scripts to reach the inherited methods. Entries from the api
// namespace are free functions whose first parameter is the manager; scripts call them like the
// member functions.
void CGameManager::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // The quoted names are what scripts call, so a C++ method can be renamed freely but its string
  // cannot. The two fields at the end are writable from scripts, and LoadPlayers resets both each
  // time it starts.
  module(L)[class_<CGameManager, CScreenManager>("CGameManager")
                .def("IsPlayerExist", &CGameManager::IsPlayerExist)
                .def("GetPlayerName", &api::GetPlayerName)
                .def("GetCurrPlayerGameState", &api::GetCurrPlayerGameState)
                .def("GetCurrPlayerName", &CGameManager::GetCurrPlayerName)
                .def("IsCurrPlayerExist", &CGameManager::IsCurrPlayerExist)
                .def("SetCurrPlayer", &CGameManager::SetCurrPlayer)
                .def("AddPlayer", &CGameManager::AddPlayer)
                .def("DeletePlayer", &CGameManager::DeletePlayer)
                .def("DeleteAllPlayers", &CGameManager::DeleteAllPlayers)
                .def("GetProfilesCount", &api::GetProfilesCount)
                .def("SaveCurrentPlayer", &CGameManager::SaveCurrentPlayer)
                .def("GetSoundVolume", &CGameManager::GetSoundVolume)
                .def("SetSoundVolume", &CGameManager::SetSoundVolume)
                .def("TurnSoundVolumeTo", &CGameManager::TurnSoundVolumeTo)
                .def("GetVoiceSoundVolume", &CGameManager::GetVoiceSoundVolume)
                .def("SetVoiceSoundVolume", &CGameManager::SetVoiceSoundVolume)
                .def("TurnVoiceSoundVolumeTo", &CGameManager::TurnVoiceSoundVolumeTo)
                .def("GetMusicVolume", &CGameManager::GetMusicVolume)
                .def("SetMusicVolume", &CGameManager::SetMusicVolume)
                .def("TurnMusicVolumeTo", &CGameManager::TurnMusicVolumeTo)
                .def("GetAmbientSoundVolume", &CGameManager::GetAmbientSoundVolume)
                .def("SetAmbientSoundVolume", &CGameManager::SetAmbientSoundVolume)
                .def("TurnAmbientSoundVolumeTo", &CGameManager::TurnAmbientSoundVolumeTo)
                .def("SetFullScreen", &CGameManager::SetFullScreen)
                .def("IsShowCustomCursor", &CGameManager::IsShowCustomCursor)
                .def("SetShowCustomCursor", &CGameManager::SetShowCustomCursor)
                .def("IsCorrectAspectRatio", &CGameManager::IsCorrectAspectRatio)
                .def("SetCorrectAspectRatio", &CGameManager::SetCorrectAspectRatio)
                .def("GetDifficulty", &api::GetDifficulty)
                .def("SetDifficulty", &api::SetDifficulty)
                .def("SetShowActiveAreas", &CGameManager::SetShowActiveAreas)
                .def("IsShowActiveAreas", &CGameManager::IsShowActiveAreas)
                .def("SetHoAllTasksMode", &CGameManager::SetHoAllTasksMode)
                .def("IsHoAllTasksMode", &CGameManager::IsHoAllTasksMode)
                .def("IsCheatMode", &CGameManager::IsCheatMode)
                .def("SetShowDebugInfo", &CGameManager::SetShowDebugInfo)
                .def("IsShowDebugInfo", &CGameManager::IsShowDebugInfo)
                .def("IsWorldHintEnabled", &CGameManager::IsWorldHintEnabled)
                .def("IsTraceGameplayEventsEnabled", &CGameManager::IsTraceGameplayEventsEnabled)
                .def("GetGameplayEventsFilePath", &CGameManager::GetGameplayEventsFilePath)
                .def("GetCurrentSceneId", &CGameManager::GetCurrentSceneId)
                .def("SetCurrentSceneId", &CGameManager::SetCurrentSceneId)
                .def_readwrite("lastPlayersLoadResult_", &CGameManager::lastPlayersLoadResult_)
                .def_readwrite("isCurrentProfileCorrupted_", &CGameManager::isCurrentProfileCorrupted_)];
}

// Lua gets a plain pointer and does not own the manager. The class must already be registered in
// this state, since luabind can only wrap objects of classes it knows there.
void PublishToScripts(lua_State* L, CGameManager* manager) { luabind::globals(L)["GM"] = manager; }

}  // namespace ORN
