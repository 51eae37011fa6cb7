/*
 * Sets the engine up for this game: its cursor pictures, its 1024 by 768 sizes and a script
 * manager that knows the game's classes. It also extends the engine's lookup of resource ids by
 * name with the game's own table.
 */
#include "src/Base/GameApp.h"

#include <memory>
#include <utility>

#include "Log/ErrorReport.h"
#include "src/Base/GameCursorImages.h"
#include "src/Base/ScriptManagerBinder.h"

namespace {

// The game's cursors and icon, by the names the scripts and the engine use.
const std::pair<const char*, int> kGameResources[] = {
    {"CursorGlass", 107},          {"CursorGears", 113},
    {"CursorDialog", 112},         {"CursorDirectionLeft", 104},
    {"CursorDirectionRight", 108}, {"CursorDirectionUp", 111},
    {"CursorDirectionDown", 102},  {"CursorDirectionLeftUp", 106},
    {"CursorDirectionLeftDown", 105}, {"CursorDirectionRightUp", 110},
    {"CursorDirectionRightDown", 109}, {"AppIcon", 101},
};

}  // namespace

CGameApp::CGameApp(bool streamingMode) : CEngine(streamingMode) {
  RegisterGameCursorImages();
  SetBaseSize(1024.0f, 768.0f);
  SetScreenSize(1024.0f, 768.0f);
  SetScriptManager(std::make_unique<CScriptManagerBinder>());
}

int CGameApp::GetResourceIdByName(const std::string& name) const {
  // The engine's names come first, so a game entry with the same name would never be reached. Zero
  // means not found in both lookups, so no table entry may use it as an id.
  const int engineId = CEngine::GetResourceIdByName(name);
  if (engineId != 0) return engineId;
  for (const auto& [resourceName, id] : kGameResources) {
    if (name == resourceName) return id;
  }
  ORN_REPORT_ERROR(name + " - no resource known with such name.");
  return 0;
}
