/*
 * Exposes the timer to Lua scripts, with Clear as its only method.
 */
#include <luabind/luabind.hpp>

#include "Management/Timer/Timer.h"

namespace ORN {

void CTimer::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CTimer>("CTimer").def("Clear", &CTimer::Clear)];
}

}  // namespace ORN
