/*
 * Forwards the game manager's requests to the engine, which it holds by reference and which must
 * therefore outlive it. The volume categories are wrapped once and kept, while the profile limit
 * is asked of the scripts on every call.
 */
#include "Engine/EngineGameManagerHost.h"

#include <lua.hpp>

#include "Engine/AudioVolumeCategories.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Engine.h"
#include "Scripting/ScriptManager.h"

namespace ORN {

CEngineGameManagerHost::CEngineGameManagerHost(CEngine& engine) : engine_(engine) {}
CEngineGameManagerHost::~CEngineGameManagerHost() = default;

std::filesystem::path CEngineGameManagerHost::GetSavesPath() const { return engine_.GetSavesPath(); }
std::filesystem::path CEngineGameManagerHost::GetUserDataPath() const { return engine_.GetUserDataPath(); }
bool CEngineGameManagerHost::IsReleaseBuild() const { return engine_.IsReleaseBuild(); }
bool CEngineGameManagerHost::AreCheatsForbidden() const { return engine_.AreCheatsForbidden(); }
void CEngineGameManagerHost::SetFullScreen(bool fullScreen) { engine_.SetFullScreen(fullScreen); }

void CEngineGameManagerHost::SetCursorMode(int mode) {
  if (CCursorManager* cursors = engine_.GetCursorManager()) cursors->SetCursorMode(mode);
}

IVolumeCategories* CEngineGameManagerHost::GetVolumeCategories() {
  CAudioManager* audio = engine_.GetAudioManager();
  if (!audio) return nullptr;
  // Made on first use and bound to the audio manager of that moment by reference. Before audio
  // starts the caller gets null and can ask again later.
  if (!volumes_) volumes_ = std::make_unique<CAudioVolumeCategories>(*audio);
  return volumes_.get();
}

int CEngineGameManagerHost::GetMaxProfilesCount() {
  CScriptManager* scripts = engine_.GetScriptManager();
  lua_State* L = scripts->GetLuaState();
  const CLuaRef answer = scripts->CallFunctionForObject("GetMaxProfilesCount");
  CLuaStackGuard guard(L);
  answer.Push(L);
  if (!lua_isnumber(L, -1)) return 0;
  const lua_Number count = lua_tonumber(L, -1);
  // Only NaN differs from itself. The limits are applied before the cast because converting an
  // out-of-range double to int is undefined: 1e12 becomes 2147483647, while 2.9 is cut to 2.
  if (count != count) return 0;
  if (count >= 2147483647.0) return 2147483647;
  if (count <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(count);
}

}  // namespace ORN
