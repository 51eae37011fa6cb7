#pragma once
// What the hidden-object screens (the scene screen and its task panel) use of the engine
// around them: the game manager (players, difficulty, cheat switches and the screen
// stack), the string tables and shared fonts, and the scripts folder where a scene's panel
// and inventory scripts are found. In the game these are the engine's own; a test may put
// its own in their place.

#include <filesystem>

namespace ORN {
class CGameManager;
class CResourceManager;
class CStringManager;
}  // namespace ORN

struct SSceneServices {
  ORN::CGameManager* gameManager = nullptr;
  ORN::CStringManager* strings = nullptr;
  ORN::CResourceManager* resources = nullptr;
  std::filesystem::path scriptsPath;

  // The services a test set, else the running engine's (empty without an engine).
  static SSceneServices Current();
  // Replaces the engine's services until called again with null. Not owned.
  static void SetOverride(const SSceneServices* services);
};
