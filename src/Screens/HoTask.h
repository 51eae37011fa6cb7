#pragma once
// One hidden-object task: an entry of the player's list of things to find in a scene. Its
// name is also the string-table key of the entry's caption; it lists the names of the scene
// objects that fulfil it, and those already found whose find animation still plays. The
// scene screen routes every find to its task; the task panel reads the names, counts and
// flags to draw the caption.
//
// Ownership: a task made by the scripts ("CreateHoTaskObject", "CreateActionHoTaskObject")
// is kept by the Lua state that made it until a scene screen takes it over (`TakeOver`);
// the screen then deletes it with itself. A task no screen took over goes with the Lua
// state. Scripts hold handles: using the handle of a deleted task, or the object-name list
// it handed out, raises the Lua error "object no longer exists".

#include <boost/noncopyable.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Helpers/ObjectsTracker.h"
#include "Scripting/ScriptHandleTarget.h"

struct lua_State;

namespace ORN {
class CStringManager;
}

// The object names of a task as the scripts see them: a "vector_string" whose handles
// turn dead with its task.
class CHoTaskObjectNames : public std::vector<std::string>, public ORN::CScriptHandleTarget {
 public:
  using std::vector<std::string>::vector;
};

class CHoTask : public ORN::CScriptHandleTarget, private ORN::CObjectsTracker<CHoTask>, private boost::noncopyable {
 public:
  // Checks the name against the engine's string tables (no check without an engine).
  CHoTask(const std::string& name, bool action);
  // Checks the name against the given string tables; null checks nothing.
  CHoTask(const std::string& name, bool action, const ORN::CStringManager* strings);
  virtual ~CHoTask();

  // The factories of the scripts: the task is kept for the Lua state until taken over.
  static CHoTask* CreateForScripts(lua_State* L, const std::string& name, bool action);
  // A scene screen takes over a task that the scripts of L made; null (and an error report)
  // when no script-made task of L is waiting for an owner, e.g. one taken over already.
  static std::unique_ptr<CHoTask> TakeOver(lua_State* L, CHoTask* task);

  // Appends the name; a name already listed is reported and listed again.
  void AddHoTaskObject(const std::string& objectName);
  // Moves the name to the objects being found. A name the task does not list is reported
  // and still enters the objects being found.
  void OnHoTaskObjectFound(const std::string& objectName);
  // The find animation of the object ended: it leaves the objects being found (reported
  // when it was not among them).
  void OnFindAnimationFinished(const std::string& objectName);

  const std::string& GetName() const { return name_; }
  // The string-table key of the caption: the name.
  const std::string& GetTextSingular() const { return name_; }
  void SetHoTaskMaxObjectsNumber(std::uint32_t number) { maxObjectsNumber_ = number; }
  std::uint32_t GetHoTaskMaxObjectsNumber() const { return maxObjectsNumber_; }
  // The objects still to find.
  std::uint32_t GetHoTaskObjectsNumber() const { return static_cast<std::uint32_t>(hoTaskObjectNames_.size()); }
  void SetHoTaskObjectActionState(bool action) { actionState_ = action; }
  bool GetHoTaskObjectActionState() const { return actionState_; }
  // The list itself: changing it changes the task.
  CHoTaskObjectNames& GetHoTaskObjectNames() { return hoTaskObjectNames_; }
  const CHoTaskObjectNames& GetHoTaskObjectNames() const { return hoTaskObjectNames_; }
  const std::vector<std::string>& GetFindingAnimationPlayingObjectNames() const {
    return findingAnimationPlayingObjectNames_;
  }

  // The task has objects while any is still to find; those whose find animation plays no
  // longer count.
  bool HasHoTaskObjects() const { return !hoTaskObjectNames_.empty(); }
  // Objects not finished: still to find, or found with their find animation playing.
  std::uint32_t GetUnfinishedObjectsNumber() const;
  // What the caption shows as found: the total less the unfinished objects, never below 0
  // (a task may list more names than its total).
  std::uint32_t GetFoundObjectsNumber() const;

  static void RegisterScriptApi(lua_State* L);

 private:
  // Reports, once, a name that the string tables lack or hold with an empty text.
  void CheckTextKey(const ORN::CStringManager* strings) const;

  std::string name_;
  CHoTaskObjectNames hoTaskObjectNames_;
  std::vector<std::string> findingAnimationPlayingObjectNames_;
  std::uint32_t maxObjectsNumber_ = 1;
  bool actionState_;
};
