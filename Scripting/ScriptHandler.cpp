/*
 * Makes one protected call out of a record and the arguments already on the stack, then cuts the
 * stack back to the level below those arguments.
 */
#include "Scripting/ScriptHandler.h"

#include <lua.hpp>

#include "Scripting/ScriptManager.h"

namespace ORN {

void SScriptHandler::Invoke(int nargs) const {
  const int base = lua_gettop(L_) - nargs;
  if (object.IsTrue()) {
    object.Push(L_);
    lua_getfield(L_, -1, name.c_str());  // arguments..., object, method
    lua_insert(L_, base + 1);            // method, arguments..., object
    lua_insert(L_, base + 2);            // method, object, arguments...
    CallProtected(L_, nargs + 1, 0);
  } else {
    lua_getglobal(L_, name.c_str());
    lua_insert(L_, base + 1);
    CallProtected(L_, nargs, 0);
  }
  // A throw skips this line, but CallProtected has by then removed the function and its arguments.
  lua_settop(L_, base);
}

}  // namespace ORN
