#pragma once

struct lua_State;

namespace ORN {

// "vector_string", "vector_double", "vector_vector", "Rect" and "Vector".
void RegisterValueTypesScriptApi(lua_State* L);

}  // namespace ORN
