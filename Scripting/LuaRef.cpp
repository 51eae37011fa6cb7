/*
 * Keeps a Lua value alive in a registry slot that each object owns alone. An empty object has a
 * null L_ and touches no Lua state; a set one must be destroyed before its state is closed.
 */
#include "Scripting/LuaRef.h"

#include <lua.hpp>
#include <utility>

namespace ORN {

CLuaRef::CLuaRef(lua_State* L, int index) : L_(L) {
  // luaL_ref pops what it stores, so it is given a copy.
  lua_pushvalue(L, index);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

CLuaRef::CLuaRef(const CLuaRef& other) : L_(other.L_) {
  if (!L_) return;
  lua_rawgeti(L_, LUA_REGISTRYINDEX, other.ref_);
  ref_ = luaL_ref(L_, LUA_REGISTRYINDEX);
}

CLuaRef::CLuaRef(CLuaRef&& other) noexcept
    : L_(std::exchange(other.L_, nullptr)), ref_(std::exchange(other.ref_, LUA_NOREF)) {}

// The parameter takes the old reference in the swap and releases it on return, which also covers
// self-assignment.
CLuaRef& CLuaRef::operator=(CLuaRef other) noexcept {
  std::swap(L_, other.L_);
  std::swap(ref_, other.ref_);
  return *this;
}

CLuaRef::~CLuaRef() {
  if (L_) luaL_unref(L_, LUA_REGISTRYINDEX, ref_);
}

bool CLuaRef::IsTrue() const {
  if (!L_) return false;
  lua_rawgeti(L_, LUA_REGISTRYINDEX, ref_);
  const bool result = lua_toboolean(L_, -1) != 0;
  lua_pop(L_, 1);
  return result;
}

void CLuaRef::Push(lua_State* L) const {
  if (!L_) {
    lua_pushnil(L);
    return;
  }
  lua_rawgeti(L_, LUA_REGISTRYINDEX, ref_);
  if (L != L_) lua_xmove(L_, L, 1);
}

}  // namespace ORN
