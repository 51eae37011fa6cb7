/*
 * Ties the ownership of tasks to a Lua state through one userdata in its registry, which points to
 * the keeper. Keep moves a task into the keeper's list and leaves the caller a raw pointer;
 * Release finds that pointer again by address and moves the ownership out. Whatever is still
 * listed when Lua finalises the userdata is deleted with the keeper.
 */
#include "src/Screens/UnclaimedHoTasks.h"

#include <lua.hpp>

#include <algorithm>

#include "src/Screens/HoTask.h"

namespace {

// Its address is the registry key of the keeper.
const char kRegistryKey = 0;

}  // namespace

CUnclaimedHoTasks* CUnclaimedHoTasks::Of(lua_State* L, bool create) {
  lua_pushlightuserdata(L, const_cast<char*>(&kRegistryKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* slot = static_cast<CUnclaimedHoTasks**>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  // After Collect the slot exists but holds null, so even with create set no second keeper is
  // made.
  if (slot) return *slot;
  if (!create) return nullptr;

  // A userdata holding the keeper, deleted by its finaliser when the state closes.
  lua_pushlightuserdata(L, const_cast<char*>(&kRegistryKey));
  slot = static_cast<CUnclaimedHoTasks**>(lua_newuserdata(L, sizeof(CUnclaimedHoTasks*)));
  *slot = nullptr;
  lua_newtable(L);
  // The finaliser is in the metatable before lua_setmetatable: from Lua 5.2 on, a "__gc" added
  // later would not mark the userdata for finalising.
  lua_pushcfunction(L, &CUnclaimedHoTasks::Collect);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  *slot = new CUnclaimedHoTasks();
  lua_rawset(L, LUA_REGISTRYINDEX);
  return *slot;
}

int CUnclaimedHoTasks::Collect(lua_State* L) {
  auto* slot = static_cast<CUnclaimedHoTasks**>(lua_touserdata(L, 1));
  if (slot) {
    delete *slot;
    *slot = nullptr;
  }
  return 0;
}

CHoTask* CUnclaimedHoTasks::Keep(lua_State* L, std::unique_ptr<CHoTask> task) {
  CUnclaimedHoTasks* keeper = Of(L, true);
  // Only while the state closes is there no keeper; the task then goes at once.
  if (!keeper) return nullptr;
  CHoTask* kept = task.get();
  keeper->tasks_.push_back(std::move(task));
  return kept;
}

std::unique_ptr<CHoTask> CUnclaimedHoTasks::Release(lua_State* L, CHoTask* task) {
  CUnclaimedHoTasks* keeper = Of(L, false);
  if (!keeper || !task) return nullptr;
  auto& tasks = keeper->tasks_;
  const auto found =
      std::find_if(tasks.begin(), tasks.end(), [task](const std::unique_ptr<CHoTask>& kept) { return kept.get() == task; });
  if (found == tasks.end()) return nullptr;
  // Moved out before the erase, which would otherwise delete the task.
  std::unique_ptr<CHoTask> released = std::move(*found);
  tasks.erase(found);
  return released;
}

std::size_t CUnclaimedHoTasks::Count(lua_State* L) {
  const CUnclaimedHoTasks* keeper = Of(L, false);
  return keeper ? keeper->tasks_.size() : 0;
}
