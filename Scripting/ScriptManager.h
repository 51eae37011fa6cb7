#pragma once
// The one Lua 5.1 state of the program: its libraries, the registration of every script
// class in one fixed order, the run-once "dofile", running files and code, and the calls
// the engine makes into the scripts by name.
//
// An error inside a call into the scripts is written to the log (message and traceback)
// where it happens, and the call then throws the binding's runtime error ("lua runtime
// error"). The Lua stack is always left as it was found.

#include <string>
#include <vector>

#include "Scripting/LuaRef.h"
#include "Scripting/ScriptValue.h"

struct lua_State;

namespace ORN {

// A full garbage collection of the state.
void CollectScriptGarbage(lua_State* L);

class CScriptManager {
 public:
  // A registrar adds its script classes to the Lua state.
  using Registrar = void (*)(lua_State* L);
  struct RegistrarEntry {
    const char* name;
    Registrar registrar;
  };

  // The registrars are run by RegisterScriptApi, in their order.
  explicit CScriptManager(std::vector<RegistrarEntry> registrars = {});
  virtual ~CScriptManager();
  CScriptManager(const CScriptManager&) = delete;
  CScriptManager& operator=(const CScriptManager&) = delete;

  // Registers every script class of the engine, in their fixed order.
  virtual void RegisterScriptApi();
  const std::vector<RegistrarEntry>& Registrars() const { return registrars_; }

  lua_State* GetLuaState() const { return L_; }

  // Runs the file through the scripts' "dofile" (once per name). Throws on a Lua error.
  void DoFile(const std::string& name);
  // Runs the text as a chunk named by itself; true on failure, with the message left on
  // top of the stack for the caller.
  bool DoBuffer(const std::string& text);
  // Runs the text; a failure is reported, never thrown.
  void DoString(const std::string& text);
  // Installs the run-once, pack-aware "dofile".
  void RunBuiltInDoFile();

  // Calls into the scripts. Arguments are any values `SScriptValue` knows (numbers,
  // booleans, strings, vectors, handles of engine objects); typed results are read by it
  // too. A method is looked up by name at each call, on the object passed as self.

  // Calls the global function with the arguments, ignoring its results.
  template <class... Args>
  void CallFunction(const std::string& name, const Args&... args);
  // Calls a global function without arguments and keeps its first result.
  CLuaRef CallFunctionForObject(const std::string& name);
  // Calls a global function without arguments; its first result when that is a string,
  // else an empty text.
  std::string CallStringFunction(const std::string& name);
  // Calls a global function with text arguments and keeps its first result.
  CLuaRef CallFunctionForObject(const std::string& name, const std::vector<std::string>& arguments);
  // Calls a global function with text arguments; its first result must be a string, else
  // the binding's conversion failure ("unable to make cast") is thrown.
  std::string CallFunctionForString(const std::string& name, const std::vector<std::string>& arguments);
  // Calls a global function with text arguments, ignoring its results.
  void CallFunction(const std::string& name, const std::vector<std::string>& arguments);
  // Calls object:name(args...) when the object is neither nil nor false; nothing
  // otherwise.
  template <class... Args>
  void CallMethod(const CLuaRef& object, const std::string& name, const Args&... args);
  // Calls object:name(args...) and reads its first result as a Result
  // (`SScriptValue<Result>::Read`: a boolean result must be a boolean or nil). The caller
  // checks the object first: one that is nil or false gives Result's default value.
  template <class Result, class... Args>
  Result CallMethodFor(const CLuaRef& object, const std::string& name, const Args&... args);
  // Calls object:name() and tells whether its first result is true (any value but nil
  // and false); false when the object is nil or false.
  bool CallMethodForBool(const CLuaRef& object, const std::string& name);

  void SetGlobalNumber(const std::string& name, double value);
  // A full garbage collection.
  void CollectGarbage() { CollectScriptGarbage(L_); }

  // The script error report for the value on top of the stack: "Script error: " with the
  // message, the traceback, and a failed check.
  static void ReportError(lua_State* L);
  // Message handler: replaces a string or number in slot 1 by its traceback.
  static int GetTraceback(lua_State* L);
  // The handler under every call into the scripts: reports, then lets the call fail.
  static int OnPcallError(lua_State* L);

 private:
  lua_State* L_;
  std::vector<RegistrarEntry> registrars_;
};

// Pushes the global value of the name.
void PushGlobal(lua_State* L, const std::string& name);
// Pushes object[name] and then the object.
void PushMethod(lua_State* L, const CLuaRef& object, const std::string& name);
// Whether the object (neither nil nor false) has a value at the name, its own or its class's.
bool HasLuaMethod(const CLuaRef& object, const std::string& name);

// Sets the global of the name to the value on top of the stack, which is popped.
void SetGlobalFromTop(lua_State* L, const std::string& name);
// Sets the global of the name to nil.
void ClearLuaGlobal(lua_State* L, const std::string& name);
// Sets the global of the name to the value (any value `SScriptValue` knows).
template <class T>
void SetLuaGlobal(lua_State* L, const std::string& name, const T& value) {
  PushScriptValues(L, value);
  SetGlobalFromTop(L, name);
}

// Calls the function on top of the stack (below its nargs arguments) with the error
// handler; nresults results are left on the stack. On a Lua error the stack is restored
// and the binding's runtime error is thrown.
void CallProtected(lua_State* L, int nargs, int nresults);

// Restores the stack top on leaving a scope.
class CLuaStackGuard {
 public:
  explicit CLuaStackGuard(lua_State* L);
  ~CLuaStackGuard();
  CLuaStackGuard(const CLuaStackGuard&) = delete;
  CLuaStackGuard& operator=(const CLuaStackGuard&) = delete;

 private:
  lua_State* L_;
  int top_;
};

// Calls into the scripts without a script manager at hand: the global function of the
// name in the state, or the method of a Lua object in the object's own state. They work
// as the script manager's forms of the same names.
template <class... Args>
void CallLuaFunction(lua_State* L, const std::string& name, const Args&... args) {
  CLuaStackGuard guard(L);
  PushGlobal(L, name);
  PushScriptValues(L, args...);
  CallProtected(L, static_cast<int>(sizeof...(Args)), 0);
}

// Calls the global function of the name and keeps its first result.
template <class... Args>
CLuaRef CallLuaFunctionForObject(lua_State* L, const std::string& name, const Args&... args) {
  CLuaStackGuard guard(L);
  PushGlobal(L, name);
  PushScriptValues(L, args...);
  CallProtected(L, static_cast<int>(sizeof...(Args)), 1);
  return CLuaRef(L, -1);
}

// Calls the global function of the name and reads its first result as a Result
// (`SScriptValue<Result>::Read`).
template <class Result, class... Args>
Result CallLuaFunctionFor(lua_State* L, const std::string& name, const Args&... args) {
  CLuaStackGuard guard(L);
  PushGlobal(L, name);
  PushScriptValues(L, args...);
  CallProtected(L, static_cast<int>(sizeof...(Args)), 1);
  return SScriptValue<Result>::Read(L, -1);
}

template <class... Args>
void CallLuaMethod(const CLuaRef& object, const std::string& name, const Args&... args) {
  if (!object.IsTrue()) return;
  lua_State* L = object.State();
  CLuaStackGuard guard(L);
  PushMethod(L, object, name);
  PushScriptValues(L, args...);
  CallProtected(L, static_cast<int>(sizeof...(Args)) + 1, 0);
}

template <class Result, class... Args>
Result CallLuaMethodFor(const CLuaRef& object, const std::string& name, const Args&... args) {
  if (!object.IsTrue()) return Result();
  lua_State* L = object.State();
  CLuaStackGuard guard(L);
  PushMethod(L, object, name);
  PushScriptValues(L, args...);
  CallProtected(L, static_cast<int>(sizeof...(Args)) + 1, 1);
  return SScriptValue<Result>::Read(L, -1);
}

template <class... Args>
void CScriptManager::CallFunction(const std::string& name, const Args&... args) {
  CallLuaFunction(L_, name, args...);
}

template <class... Args>
void CScriptManager::CallMethod(const CLuaRef& object, const std::string& name, const Args&... args) {
  CallLuaMethod(object, name, args...);
}

template <class Result, class... Args>
Result CScriptManager::CallMethodFor(const CLuaRef& object, const std::string& name, const Args&... args) {
  return CallLuaMethodFor<Result>(object, name, args...);
}

}  // namespace ORN
