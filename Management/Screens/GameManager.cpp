#include "Management/Screens/GameManager.h"

#include "Engine/Engine.h"
#include "Helpers/FileUtilities.h"
#include "Log/ErrorReport.h"
#include "Scripting/ScriptManager.h"

namespace ORN {

void CGameManager::Init() {
  CEngine* engine = _ENGINE;
  CScriptManager* scripts = engine->GetScriptManager();
  PublishToScripts(scripts->GetLuaState(), this);
  const std::filesystem::path file = engine->GetScriptsPath() / "ApplicationManager.lua";
  ORN_ASSERT(FS::IsFileExists(file), "");
  scripts->DoFile(FS::ToGenericAnsi(file));
  engine->SetScriptApplicationManager(scripts->CallFunctionForObject("GetScriptApplicationManager"));
}

void CGameManager::SetFullScreen(bool fullScreen) {
  CEngine* engine = _ENGINE;
  engine->SetFullScreen(fullScreen);
  LLE* lle = engine->GetLLE();
  lle->Settings_SetInt("Layout", "FullScreen", lle->System_GetStateBool(lleBoolState::Windowed) ? 0 : 1);
}

void CGameManager::OnFullScreenChanged(bool) {}

}  // namespace ORN
