#pragma once
// What a Lua expression makes as text (its tostring), for tests that look into the scripts.

#include <lua.hpp>

#include <string>

#include "Scripting/ScriptManager.h"

namespace ORN {
namespace Test {

// "(none)" when the expression fails.
inline std::string LuaText(CScriptManager& scripts, const std::string& expression) {
  scripts.DoString("result = tostring(" + expression + ")");
  lua_State* L = scripts.GetLuaState();
  lua_getglobal(L, "result");
  const std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(none)";
  lua_pop(L, 1);
  return text;
}

// The value of an expression as text (its tostring), or "error: " and the message when it
// fails.
inline std::string EvalLua(lua_State* L, const std::string& expression) {
  const bool failed = luaL_dostring(L, ("return tostring(" + expression + ")").c_str()) != 0;
  const char* text = lua_tostring(L, -1);
  std::string result = text ? text : "";
  lua_pop(L, 1);
  return failed ? "error: " + result : result;
}

}  // namespace Test
}  // namespace ORN
