#pragma once

#include "Scripting/ScriptValue.h"
#include "lle/lleVector.h"

struct lua_State;

namespace ORN {

// "vector_string", "vector_double", "vector_vector", "Rect" and "Vector".
void RegisterValueTypesScriptApi(lua_State* L);

// A vector as an argument of a call into the scripts: a new "Vector" value.
template <>
struct SScriptValue<lleVector> {
  static void Push(lua_State* L, const lleVector& value);
};

}  // namespace ORN
