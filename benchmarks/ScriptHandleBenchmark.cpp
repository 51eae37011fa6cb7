// What script handles cost: method calls from Lua on an object held by a handle (its
// liveness is checked on every call) against the same calls on an object the binding
// holds by a bare pointer, and the cost of handing objects to Lua. Each iteration runs
// 1,000 calls in one Lua loop.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "Engine/Object/Object.h"
#include "Engine/Object/ObjectManager.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptManager.h"

namespace {

// The same getter on a class without handles.
struct SBare {
  float x = 1.0f;
  float GetX() const { return x; }
  SBare* Self() { return this; }
};

void RegisterBare(lua_State* L) {
  using namespace luabind;
  module(L)[class_<SBare>("SBare").def("GetX", &SBare::GetX).def("Self", &SBare::Self)];
}

class CLua {
 public:
  CLua() : scripts_({{"CObject", &ORN::CObject::RegisterScriptApi}, {"SBare", &RegisterBare}}) {
    scripts_.RegisterScriptApi();
    parent_.SetName("parent");
    child_.AttachTo(&parent_);
    lua_State* L = scripts_.GetLuaState();
    luabind::globals(L)["object"] = &child_;
    luabind::globals(L)["bare"] = &bare_;
  }
  ~CLua() { child_.Detach(); }
  // The chunk compiled once.
  void Load(const char* code) {
    lua_State* L = scripts_.GetLuaState();
    luaL_loadstring(L, code);
    chunk_ = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  void Run() {
    lua_State* L = scripts_.GetLuaState();
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk_);
    lua_call(L, 0, 0);
  }

 private:
  ORN::CObjectManager manager_;
  ORN::CScriptManager scripts_;
  ORN::CObject parent_;
  ORN::CObject child_;
  SBare bare_;
  int chunk_ = LUA_NOREF;
};

void Calls(benchmark::State& state, const char* code) {
  CLua lua;
  lua.Load(code);
  for (auto _ : state) lua.Run();
  state.SetItemsProcessed(1000 * state.iterations());
}

void BarePointerCalls(benchmark::State& state) { Calls(state, "for i = 1, 1000 do bare:GetX() end"); }
BENCHMARK(BarePointerCalls);

void HandleCalls(benchmark::State& state) { Calls(state, "for i = 1, 1000 do object:GetX() end"); }
BENCHMARK(HandleCalls);

// A handle passed as an argument is checked too.
void HandleArgumentCalls(benchmark::State& state) {
  Calls(state, "local p = object:GetParent() for i = 1, 1000 do object:AssignClippingRect(p) end");
}
BENCHMARK(HandleArgumentCalls);

// Every call hands a bare pointer to Lua (a userdata).
void BarePointerResults(benchmark::State& state) { Calls(state, "for i = 1, 1000 do bare:Self() end"); }
BENCHMARK(BarePointerResults);

// Every call makes a new handle (a Lua userdata and its holder).
void HandleResults(benchmark::State& state) { Calls(state, "for i = 1, 1000 do object:GetParent() end"); }
BENCHMARK(HandleResults);

}  // namespace

BENCHMARK_MAIN();
