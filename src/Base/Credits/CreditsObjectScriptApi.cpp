// The script class "CCreditsObject" and its factory "CreateCreditsObject".

#include "Scripting/ScriptHandle.h"
#include "src/Base/Credits/CreditsObject.h"

// Lets Lua scripts create a credits roll and set its rectangle, looping and speed. Naming
// ORN::CObject as the base lets a roll be passed where scripts hand over a scene object.
void CCreditsObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CCreditsObject, ORN::CObject>("CCreditsObject")
                .def("SetRect", &CCreditsObject::SetRect)
                .def("SetCyclic", &CCreditsObject::SetCyclic)
                .def("SetSpeed", &CCreditsObject::SetSpeed),
            def("CreateCreditsObject", &CCreditsObject::Create)];
}
