#include "Scripting/LuaAllocator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <lua.hpp>

namespace ORN {
namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);

// malloc's blocks are kAlignment-aligned; each block handed to Lua starts shift bytes in.
void* ShiftedAlloc(void* userData, void* block, std::size_t, std::size_t size) {
  const std::size_t shift = *static_cast<const std::size_t*>(userData);
  char* base = block ? static_cast<char*>(block) - shift : nullptr;
  if (size == 0) {
    std::free(base);
    return nullptr;
  }
  char* grown = static_cast<char*>(std::realloc(base, size + shift));
  return grown ? grown + shift : nullptr;
}

// How far Lua's userdata bytes lie past the start of their block, measured once.
std::size_t MeasureShift() {
  std::size_t none = 0;
  lua_State* probe = lua_newstate(&ShiftedAlloc, &none);
  if (!probe) return 0;
  const auto address = reinterpret_cast<std::uintptr_t>(lua_newuserdata(probe, 1));
  lua_close(probe);
  return (kAlignment - address % kAlignment) % kAlignment;
}

// As the standard state's: an error outside any protected call is told before Lua ends
// the process.
int Panic(lua_State* L) {
  const char* message = lua_tostring(L, -1);
  std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", message ? message : "?");
  return 0;
}

}  // namespace

lua_State* NewAlignedLuaState() {
  static std::size_t shift = MeasureShift();
  lua_State* L = lua_newstate(&ShiftedAlloc, &shift);
  if (L) lua_atpanic(L, &Panic);
  return L;
}

}  // namespace ORN
