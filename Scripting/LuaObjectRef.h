#pragma once
// A Lua value that a bound function received as a binding object, kept as a `CLuaRef`
// (for callback records that name a method of that value). For script registrars only:
// it includes the binding.

#include <luabind/object.hpp>

#include "Scripting/LuaRef.h"

namespace ORN {

inline CLuaRef ToLuaRef(const luabind::object& value) {
  lua_State* L = value.interpreter();
  if (!L) return CLuaRef();
  value.push(L);
  CLuaRef reference(L, -1);
  lua_pop(L, 1);
  return reference;
}

}  // namespace ORN
