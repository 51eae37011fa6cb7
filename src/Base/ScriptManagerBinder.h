#pragma once
// The game's script manager: the engine's script classes, then the game's own.

#include <vector>

#include "Scripting/ScriptManager.h"

class CScriptManagerBinder : public ORN::CScriptManager {
 public:
  CScriptManagerBinder();

  // The game's script classes, in their order after the engine's.
  static std::vector<RegistrarEntry> GameScriptRegistrars();
};
