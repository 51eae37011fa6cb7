#include <luabind/luabind.hpp>

#include "Management/Screens/GameManager.h"

namespace ORN {

void CGameManager::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CGameManager, CScreenManager>("CGameManager").def("SetFullScreen", &CGameManager::SetFullScreen)];
}

void PublishToScripts(lua_State* L, CGameManager* manager) { luabind::globals(L)["GM"] = manager; }

}  // namespace ORN
