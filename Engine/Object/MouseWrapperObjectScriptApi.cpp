// The script class "CMouseWrapperObject" (no names of its own) and the global
// "MouseWrapper".

#include "Engine/Object/MouseWrapperObject.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

void CMouseWrapperObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CMouseWrapperObject, CObject>("CMouseWrapperObject")];
}

void CMouseWrapperObject::PublishToScripts(lua_State* L, CMouseWrapperObject* wrapper) {
  luabind::globals(L)["MouseWrapper"] = wrapper;
}

}  // namespace ORN
