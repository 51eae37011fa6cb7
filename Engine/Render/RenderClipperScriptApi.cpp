/*
 * Binds to Lua, through luabind, the calls that choose a clipper's rectangle; BeginClipping and
 * EndClipping, which push and pop the shared stack, are not bound.
 */
#include <luabind/luabind.hpp>

#include "Engine/Render/RenderClipper.h"

namespace ORN {

void CRenderClipper::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CRenderClipper>("CRenderClipper")
                .def("SetClippingRect", &CRenderClipper::SetClippingRect)
                .def("ResetClippingRect", &CRenderClipper::ResetClippingRect)
                .def("AssignClippingRect", &CRenderClipper::AssignClippingRect)];
}

}  // namespace ORN
