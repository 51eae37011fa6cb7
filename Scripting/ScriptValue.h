#pragma once
// How native values cross into the scripts as arguments of the engine's calls, and how
// results come back. `SScriptValue<T>` is the one place that knows it for a type T:
// `Push(L, value)` pushes the value; `Read(L, index)` reads a result.
//
// The plain kinds (bool, integers, floats, strings) are here. Other libraries add their
// kinds by specialising the template in their own headers, next to their script
// registration: the value types ("Vector", in "Engine/Script/ValueTypesScriptApi.h") and
// every engine object that scripts hold handles to (pointers to classes derived from
// `CScriptHandleTarget`, whose definition is in "Scripting/ScriptHandle.h": a file that
// passes such pointers to a call includes that header, or it does not link).

#include <string>
#include <type_traits>

#include "Scripting/ScriptHandleTarget.h"

struct lua_State;

namespace ORN {

template <class T, class Enable = void>
struct SScriptValue;

namespace ScriptValueDetail {
void PushNumber(lua_State* L, double value);
// A number (or a text that reads as one); anything else is reported and raises the
// binding's cast error.
double ReadNumber(lua_State* L, int index);
}  // namespace ScriptValueDetail

template <>
struct SScriptValue<bool> {
  static void Push(lua_State* L, bool value);
  // A Lua boolean; nil counts as false. Any other value is reported and raises the
  // binding's cast error.
  static bool Read(lua_State* L, int index);
};

// Numbers: Lua 5.1 has only doubles. Reading an integer truncates toward zero.
template <class T>
struct SScriptValue<T, std::enable_if_t<std::is_arithmetic<T>::value && !std::is_same<T, bool>::value>> {
  static void Push(lua_State* L, T value) { ScriptValueDetail::PushNumber(L, static_cast<double>(value)); }
  static T Read(lua_State* L, int index) { return static_cast<T>(ScriptValueDetail::ReadNumber(L, index)); }
};

template <>
struct SScriptValue<std::string> {
  static void Push(lua_State* L, const std::string& value);
  // A string (or a number, as Lua turns it into text); anything else is reported and
  // raises the binding's cast error.
  static std::string Read(lua_State* L, int index);
};

template <>
struct SScriptValue<const char*> {
  static void Push(lua_State* L, const char* value);
};

// Handles of engine objects; a null pointer becomes nil. Defined in "Scripting/ScriptHandle.h".
template <class T>
struct SScriptValue<T*, EnableIfScriptHandleTarget<T>> {
  static void Push(lua_State* L, T* object);
  // nil gives null; a live handle of a T gives the object. Anything else (a dead handle
  // included) is reported and raises the binding's cast error.
  static T* Read(lua_State* L, int index);
};

// Pushes each argument in order.
template <class... Args>
void PushScriptValues([[maybe_unused]] lua_State* L, const Args&... args) {
  (SScriptValue<std::decay_t<const Args&>>::Push(L, args), ...);
}

}  // namespace ORN
