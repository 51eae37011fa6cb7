// The script class "CFramesEffector" (no script base: the object names do not apply to
// it) and the function "CreateFramesEffector".

#include "Engine/Effectors/FramesEffector.h"
#include "Engine/Object/GameObject.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

void CFramesEffector::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CFramesEffector>("CFramesEffector")
                .def("AttachToGameObject", &CFramesEffector::AttachToGameObject)
                .def("SetMode", &CFramesEffector::SetMode)
                .def("Play", &CFramesEffector::Play)
                .def("SetKey", &CFramesEffector::SetKey)
                .def("__eq", &ScriptHandlesEqual),
            def("CreateFramesEffector", &CFramesEffector::Create)];
}

}  // namespace ORN
