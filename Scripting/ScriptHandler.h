#pragma once
// A script callback record: the name of a global Lua function, or of a method of a Lua
// object. Event sources own one record per kind of event and call it with their own
// arguments. A record is never shared; deleting it releases the object's reference.

#include <string>

#include "Scripting/LuaRef.h"
#include "Scripting/ScriptValue.h"

struct lua_State;

namespace ORN {

struct SScriptHandler {
  // A global function of the state.
  SScriptHandler(lua_State* L, std::string functionName) : L_(L), name(std::move(functionName)) {}
  // A method of the object (a global function when the object is nil or false).
  SScriptHandler(lua_State* L, std::string functionName, CLuaRef luaObject)
      : L_(L), name(std::move(functionName)), object(std::move(luaObject)) {}

  // Calls the handler with the `nargs` values on top of the stack as its arguments (they
  // are taken off the stack): object:name(arguments...) when the object is neither nil nor
  // false, else the global name(arguments...). A Lua error is reported and thrown as the
  // binding's error, as every call into the scripts is.
  void Invoke(int nargs) const;
  // Pushes the arguments (any values `SScriptValue` knows) and invokes the handler.
  template <class... Args>
  void Call(const Args&... args) const {
    PushScriptValues(L_, args...);
    Invoke(static_cast<int>(sizeof...(Args)));
  }
  lua_State* State() const { return L_; }

  lua_State* L_;
  std::string name;
  CLuaRef object;
};

}  // namespace ORN
