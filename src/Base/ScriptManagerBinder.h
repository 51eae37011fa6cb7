#pragma once
// The game's script manager: the engine's script classes, then the game's own.

#include "Scripting/ScriptManager.h"

class CScriptManagerBinder : public ORN::CScriptManager {
 public:
  CScriptManagerBinder();
  void RegisterScriptApi() override;
};
