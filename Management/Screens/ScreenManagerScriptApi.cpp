// The script class "CScreentManager" (spelled so in the scripts).

#include "Engine/Screens/ScreenObject.h"
#include "Management/Screens/ScreenManager.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

void CScreenManager::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CScreenManager>("CScreentManager")
                .def("SetCurrentScreen", &CScreenManager::SetCurrentScreen)
                .def("GetCurrentScreen", &CScreenManager::GetCurrentScreen)];
}

}  // namespace ORN
