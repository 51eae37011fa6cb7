#pragma once
// The hidden-object tasks that the scripts of one Lua state made and no scene screen has
// taken over yet. They are kept in the state's registry and deleted with the state, so a
// task the scripts never hand to a screen is not lost memory.

#include <memory>
#include <vector>

struct lua_State;
class CHoTask;

class CUnclaimedHoTasks {
 public:
  CUnclaimedHoTasks() = default;
  CUnclaimedHoTasks(const CUnclaimedHoTasks&) = delete;
  CUnclaimedHoTasks& operator=(const CUnclaimedHoTasks&) = delete;

  // Keeps the task for the state and returns it.
  static CHoTask* Keep(lua_State* L, std::unique_ptr<CHoTask> task);
  // Gives up a kept task to the caller; null when the state keeps no such task.
  static std::unique_ptr<CHoTask> Release(lua_State* L, CHoTask* task);
  // How many tasks the state keeps.
  static std::size_t Count(lua_State* L);

 private:
  // The keeper of the state, made on first use when `create` is set.
  static CUnclaimedHoTasks* Of(lua_State* L, bool create);
  static int Collect(lua_State* L);

  std::vector<std::unique_ptr<CHoTask>> tasks_;
};
