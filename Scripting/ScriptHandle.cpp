/*
 * Tells script handles apart from other Lua values by asking their holders for an identity, an
 * address paired with a state. Equality and the error for a failed cast both rest on that query,
 * which dead handles answer too.
 */
#include "Scripting/ScriptHandle.h"

#include <luabind/error.hpp>
#include <luabind/typeid.hpp>

#include "Log/ErrorReport.h"

namespace ORN {

void RegisterScriptHandleErrors() {
  // The static's initialiser runs once, so repeated calls register nothing more.
  static const bool registered = [] {
    luabind::register_exception_handler<CExpiredScriptHandle>(
        [](lua_State* L, const CExpiredScriptHandle& error) { lua_pushstring(L, error.what()); });
    return true;
  }();
  (void)registered;
}

namespace ScriptHandleDetail {

int HandleState(luabind::detail::object_rep* instance) {
  return instance ? instance->get_instance(IdentityQueryId()).second : -1;
}

// Reports first, then throws, so it never returns. A dead handle gets its own wording because its
// Lua type name would only say userdata.
void FailHandleCast(lua_State* L, int index, const std::type_info& wanted) {
  const bool dead = HandleState(luabind::detail::get_instance(L, index)) == 1;
  ORN_REPORT_ERROR(std::string("A script answered ") +
                   (dead ? "the handle of an object that no longer exists" : luaL_typename(L, index)) +
                   " where an engine object was expected.");
  throw luabind::cast_failed(L, luabind::type_id(wanted));
}

}  // namespace ScriptHandleDetail

bool ScriptHandlesEqual(const luabind::argument& a, const luabind::argument& b) {
  lua_State* L = a.interpreter();
  a.push(L);
  b.push(L);
  luabind::detail::object_rep* first = luabind::detail::get_instance(L, -2);
  luabind::detail::object_rep* second = luabind::detail::get_instance(L, -1);
  lua_pop(L, 2);
  if (!first || !second) return false;
  const auto id = ScriptHandleDetail::IdentityQueryId();
  const std::pair<void*, int> x = first->get_instance(id);
  const std::pair<void*, int> y = second->get_instance(id);
  // States 0 and 1 pass and -1 fails. The addresses are those of the most derived objects, so
  // handles pushed through different base types still match.
  return x.second >= 0 && y.second >= 0 && x.first == y.first;
}

}  // namespace ORN
