/*
 * Hands out the services by value, so a set that a caller has stored does not follow later changes
 * of the override or the engine.
 */
#include "src/Screens/SceneServices.h"

#include "Engine/Engine.h"

namespace {

const SSceneServices* g_override = nullptr;

}  // namespace

SSceneServices SSceneServices::Current() {
  if (g_override) return *g_override;
  SSceneServices services;
  if (const ORN::CEngine* engine = _ENGINE) {
    services.gameManager = engine->GetGameManager();
    services.strings = engine->GetStringManager();
    services.resources = engine->GetResourceManager();
    services.scriptsPath = engine->GetScriptsPath();
  }
  return services;
}

// Only the pointer is kept, so the struct must stay alive until the override is replaced.
void SSceneServices::SetOverride(const SSceneServices* services) { g_override = services; }
