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

struct lua_State;

namespace ORN {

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

  // Calls a global function without arguments, ignoring its results.
  void CallFunction(const std::string& name);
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
  // Calls object:name() when the object is neither nil nor false.
  void CallMethod(const CLuaRef& object, const std::string& name);
  // Calls object:name() and tells whether its first result is true; false when the
  // object is nil or false.
  bool CallMethodForBool(const CLuaRef& object, const std::string& name);

  void SetGlobalNumber(const std::string& name, double value);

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

}  // namespace ORN
