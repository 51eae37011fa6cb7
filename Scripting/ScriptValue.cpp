/*
 * Moves plain values between C++ and the Lua stack. The Read methods check the Lua type first and
 * send a mismatch to FailCast, which logs it and throws, so a caller gets no substitute value.
 */
#include "Scripting/ScriptValue.h"

#include <lua.hpp>
#include <luabind/error.hpp>
#include <luabind/typeid.hpp>

#include "Log/ErrorReport.h"

namespace ORN {
namespace {

template <class T>
[[noreturn]] void FailCast(lua_State* L, int index, const char* wanted) {
  ORN_REPORT_ERROR(std::string("A script answered ") + luaL_typename(L, index) + " where " + wanted +
                   " was expected.");
  throw luabind::cast_failed(L, luabind::type_id(typeid(T)));
}

}  // namespace

void SScriptValue<bool>::Push(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }

bool SScriptValue<bool>::Read(lua_State* L, int index) {
  if (lua_isnil(L, index)) return false;
  // lua_toboolean counts the number 0 and any string as true, so other types are refused before it
  // is asked.
  if (lua_type(L, index) != LUA_TBOOLEAN) FailCast<bool>(L, index, "a boolean");
  return lua_toboolean(L, index) != 0;
}

namespace ScriptValueDetail {

void PushNumber(lua_State* L, double value) { lua_pushnumber(L, value); }

double ReadNumber(lua_State* L, int index) {
  if (!lua_isnumber(L, index)) FailCast<double>(L, index, "a number");
  return lua_tonumber(L, index);
}

}  // namespace ScriptValueDetail

void SScriptValue<std::string>::Push(lua_State* L, const std::string& value) {
  lua_pushlstring(L, value.data(), value.size());
}

std::string SScriptValue<std::string>::Read(lua_State* L, int index) {
  if (!lua_isstring(L, index)) FailCast<std::string>(L, index, "a string");
  std::size_t length = 0;
  // A number is turned into text in its stack slot, so 5 reads as "5". The length keeps zero bytes
  // inside the string.
  const char* text = lua_tolstring(L, index, &length);
  return std::string(text, length);
}

void SScriptValue<const char*>::Push(lua_State* L, const char* value) {
  if (value) {
    lua_pushstring(L, value);
  } else {
    lua_pushnil(L);
  }
}

}  // namespace ORN
