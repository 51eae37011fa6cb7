#include "src/Base/ScriptManagerBinder.h"

#include "Engine/EngineScriptRegistrars.h"

CScriptManagerBinder::CScriptManagerBinder() : CScriptManager(ORN::EngineScriptRegistrars()) {}

void CScriptManagerBinder::RegisterScriptApi() {
  CScriptManager::RegisterScriptApi();
  // The hidden-object game's classes: "CHoTask", "CSceneScreen", "CPanel" and
  // "CCreditsObject" register here, in this order, as they are built.
}
