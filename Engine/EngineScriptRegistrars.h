#pragma once

#include <vector>

#include "Scripting/ScriptManager.h"

namespace ORN {

// Every script class of the engine, in the one order that puts each base class before
// the classes derived from it. The game's own classes follow these.
std::vector<CScriptManager::RegistrarEntry> EngineScriptRegistrars();

}  // namespace ORN
