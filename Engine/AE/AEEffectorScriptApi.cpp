// The script class "CAEEffector": the life time and visible segment of a layer.

#include "Engine/AE/AEEffector.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

void CAEEffector::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CAEEffector, CEffector>("CAEEffector")
                .def("SetLifeTime", &CAEEffector::SetLifeTime)
                .def("SetVisibleSegment", &CAEEffector::SetVisibleSegment)];
}

}  // namespace ORN
