/*
 * Puts together the list of script classes that the base script manager is constructed with.
 */
#include "src/Base/ScriptManagerBinder.h"

#include "Engine/EngineScriptRegistrars.h"
#include "src/Base/Credits/CreditsObject.h"
#include "src/Screens/HoTask.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"

namespace {

// Runs before the base class is constructed, which works because GameScriptRegistrars is static
// and needs no object. Appending keeps the engine's entries ahead of the game's, as CSceneScreen
// has to follow "CScriptedScreen".
std::vector<ORN::CScriptManager::RegistrarEntry> AllScriptRegistrars() {
  std::vector<ORN::CScriptManager::RegistrarEntry> all = ORN::EngineScriptRegistrars();
  const std::vector<ORN::CScriptManager::RegistrarEntry> game = CScriptManagerBinder::GameScriptRegistrars();
  all.insert(all.end(), game.begin(), game.end());
  return all;
}

}  // namespace

CScriptManagerBinder::CScriptManagerBinder() : CScriptManager(AllScriptRegistrars()) {}

std::vector<ORN::CScriptManager::RegistrarEntry> CScriptManagerBinder::GameScriptRegistrars() {
  return {
      {"CHoTask", &CHoTask::RegisterScriptApi},
      {"CSceneScreen", &CSceneScreen::RegisterScriptApi},  // after "CScriptedScreen"
      {"CPanel", &CPanel::RegisterScriptApi},
      {"CCreditsObject", &CCreditsObject::RegisterScriptApi},
  };
}
