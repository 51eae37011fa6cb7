/*
 * Owns the Lua state and carries the engine's calls by name into the scripts. Those calls push a
 * function, then its arguments, and go through CallProtected, whose handler OnPcallError logs
 * message and traceback while the failing frames still exist, before the throw. A CLuaStackGuard
 * or a saved top puts the stack back. DoBuffer and RunBuiltInDoFile run their chunks without that
 * handler. DoFile looks up the global dofile at each call, so RunBuiltInDoFile has to come first
 * for files to run once.
 */
#include "Scripting/ScriptManager.h"

#include <lua.hpp>
#include <luabind/error.hpp>
#include <luabind/open.hpp>

#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Scripting/BuiltInDoFile.h"
#include "Scripting/LuaAllocator.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// The six bytes that open a precompiled Lua 5.1 chunk.
constexpr char kBinarySignature[] = "\033LuaQ";

std::string ToText(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);  // converts numbers too
  return text ? std::string(text, length) : std::string("(error object is not a string)");
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, because a replacement may contain what is sought.
  // With "\n" turned into "\n\t\t", a match at 1 continues at 4; resuming at 1 would find the same
  // newline forever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

CLuaStackGuard::CLuaStackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
CLuaStackGuard::~CLuaStackGuard() { lua_settop(L_, top_); }

CScriptManager::CScriptManager(std::vector<RegistrarEntry> registrars)
    : L_(NewAlignedLuaState()), registrars_(std::move(registrars)) {
  luaL_openlibs(L_);
  luabind::open(L_);
  // Calls that the binding makes itself, not through CallProtected, report through the same
  // handler.
  luabind::set_pcall_callback(&CScriptManager::OnPcallError);
  RegisterScriptHandleErrors();
}

CScriptManager::~CScriptManager() { lua_close(L_); }

void CScriptManager::RegisterScriptApi() {
  for (const auto& entry : registrars_) {
    if (entry.registrar) entry.registrar(L_);
  }
}

void CallProtected(lua_State* L, int nargs, int nresults) {
  // With a function at 5 and two arguments, the top is 7 and this gives 5. The handler is inserted
  // there, moving the function to 6, so results or the error message start at 6 and drop to 5 once
  // the handler is removed.
  const int functionIndex = lua_gettop(L) - nargs;
  lua_pushcfunction(L, &CScriptManager::OnPcallError);
  lua_insert(L, functionIndex);
  const int status = lua_pcall(L, nargs, nresults, functionIndex);
  lua_remove(L, functionIndex);
  if (status != 0) {
    lua_pop(L, 1);  // the message was reported by the handler
    throw luabind::error(L);
  }
}

void CScriptManager::DoFile(const std::string& name) {
  CLuaStackGuard guard(L_);
  lua_getglobal(L_, "dofile");
  lua_pushlstring(L_, name.data(), name.size());
  CallProtected(L_, 1, 0);
}

bool CScriptManager::DoBuffer(const std::string& text) {
  const int top = lua_gettop(L_);
  // A chunk that fails to load is not run, and either failure leaves one message. No handler is
  // passed, so nothing is logged here, and the traceback DoString reports is taken after the
  // failed frames are gone.
  const bool failed = luaL_loadbuffer(L_, text.data(), text.size(), text.c_str()) != 0 ||
                      lua_pcall(L_, 0, LUA_MULTRET, 0) != 0;
  // A failure leaves just its message; results are not wanted.
  if (!failed) lua_settop(L_, top);
  return failed;
}

void CScriptManager::DoString(const std::string& text) {
  const int top = lua_gettop(L_);
  if (DoBuffer(text)) ReportError(L_);
  lua_settop(L_, top);
}

void CScriptManager::RunBuiltInDoFile() {
  std::string chunk(kBuiltInDoFile, kBuiltInDoFileSize);
  // The sixth byte compared is the closing zero of the literal. The last byte of a text chunk
  // would otherwise reach the Lua parser as source, while a precompiled chunk must stay whole.
  if (chunk.compare(0, 6, std::string(kBinarySignature, 6)) != 0) chunk.pop_back();  // text: drop its zero
  const int top = lua_gettop(L_);
  bool failed = luaL_loadbuffer(L_, chunk.data(), chunk.size(), "=dofile") != 0;
  if (!failed) {
    lua_pushthread(L_);  // the main thread, which scripts cannot name
    failed = lua_pcall(L_, 1, 0, 0) != 0;
  }
  if (failed) ReportError(L_);
  lua_settop(L_, top);
}

void PushGlobal(lua_State* L, const std::string& name) { lua_getglobal(L, name.c_str()); }

void CollectScriptGarbage(lua_State* L) { lua_gc(L, LUA_GCCOLLECT, 0); }

void CScriptManager::CallFunction(const std::string& name, const std::vector<std::string>& arguments) {
  CLuaStackGuard guard(L_);
  lua_getglobal(L_, name.c_str());
  for (const auto& argument : arguments) lua_pushlstring(L_, argument.data(), argument.size());
  CallProtected(L_, static_cast<int>(arguments.size()), 0);
}

CLuaRef CScriptManager::CallFunctionForObject(const std::string& name) { return CallFunctionForObject(name, {}); }

CLuaRef CScriptManager::CallFunctionForObject(const std::string& name, const std::vector<std::string>& arguments) {
  CLuaStackGuard guard(L_);
  lua_getglobal(L_, name.c_str());
  for (const auto& argument : arguments) lua_pushlstring(L_, argument.data(), argument.size());
  CallProtected(L_, static_cast<int>(arguments.size()), 1);
  // The returned reference is built before the guard's destructor cuts the stack, so it is taken
  // while the value is still on top.
  return CLuaRef(L_, -1);
}

namespace {

// Calls the global function with text arguments; true with its first result in `text`
// when that result is a string.
bool CallForText(lua_State* L, const std::string& name, const std::vector<std::string>& arguments,
                 std::string& text) {
  CLuaStackGuard guard(L);
  lua_getglobal(L, name.c_str());
  for (const auto& argument : arguments) lua_pushlstring(L, argument.data(), argument.size());
  CallProtected(L, static_cast<int>(arguments.size()), 1);
  // The strict type test refuses numbers, which lua_isstring would accept: a result of 5 gives
  // false and leaves `text` untouched. The bytes are copied before the guard pops the string,
  // since Lua may collect it afterwards.
  if (lua_type(L, -1) != LUA_TSTRING) return false;
  std::size_t length = 0;
  const char* result = lua_tolstring(L, -1, &length);
  text.assign(result, length);
  return true;
}

}  // namespace

std::string CScriptManager::CallFunctionForString(const std::string& name, const std::vector<std::string>& arguments) {
  std::string text;
  if (!CallForText(L_, name, arguments, text)) throw luabind::cast_failed(L_, typeid(std::string));
  return text;
}

std::string CScriptManager::CallStringFunction(const std::string& name) {
  std::string text;
  CallForText(L_, name, {}, text);
  return text;
}

// Leaves two values, so the caller counts the object as an argument: CallMethodForBool passes 1
// for a method called without arguments. The lookup follows metatables, which is how methods of
// the object's class are found.
void PushMethod(lua_State* L, const CLuaRef& object, const std::string& name) {
  object.Push(L);
  lua_getfield(L, -1, name.c_str());
  lua_insert(L, -2);  // method, then the object as its first argument
}

bool HasLuaMethod(const CLuaRef& object, const std::string& name) {
  if (!object.IsTrue()) return false;
  lua_State* L = object.State();
  CLuaStackGuard guard(L);
  object.Push(L);
  lua_getfield(L, -1, name.c_str());
  return !lua_isnil(L, -1);
}

bool CScriptManager::CallMethodForBool(const CLuaRef& object, const std::string& name) {
  if (!object.IsTrue()) return false;
  CLuaStackGuard guard(L_);
  PushMethod(L_, object, name);
  CallProtected(L_, 1, 1);
  return lua_toboolean(L_, -1) != 0;
}

void SetGlobalFromTop(lua_State* L, const std::string& name) { lua_setglobal(L, name.c_str()); }

void ClearLuaGlobal(lua_State* L, const std::string& name) {
  lua_pushnil(L);
  lua_setglobal(L, name.c_str());
}

void CScriptManager::SetGlobalNumber(const std::string& name, double value) {
  lua_pushnumber(L_, value);
  lua_setglobal(L_, name.c_str());
}

int CScriptManager::GetTraceback(lua_State* L) {
  if (!lua_isstring(L, 1)) return 1;  // strings and numbers only
  lua_getglobal(L, "debug");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return 1;
  }
  lua_getfield(L, -1, "traceback");
  lua_remove(L, -2);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return 1;
  }
  lua_pushvalue(L, 1);
  // Under OnPcallError, level 1 is the handler itself, so level 2 starts the trace at the function
  // that was running when the error arose.
  lua_pushinteger(L, 2);
  lua_call(L, 2, 1);
  return 1;
}

void CScriptManager::ReportError(lua_State* L) {
  const int top = lua_gettop(L);
  CLog::Instance().Error("Script error: " + ToText(L, -1));

  std::string traceback;
  GetTraceback(L);
  // GetTraceback may give up without leaving a new value, so a higher top tells that there is a
  // trace. Cutting back to `top` makes the message the last value again, which OnPcallError
  // returns.
  if (lua_gettop(L) > top && !lua_isnil(L, -1)) traceback = ToText(L, -1);
  lua_settop(L, top);
  ReplaceAll(traceback, "\n", "\n\t\t");
  CLog::Instance().Error("\n\t\tstack:\n\t\t" + traceback);

  const bool success = false;
  ORN_ASSERT(success, "");
}

int CScriptManager::OnPcallError(lua_State* L) {
  ReportError(L);
  return 1;  // the message stays the error value
}

}  // namespace ORN
