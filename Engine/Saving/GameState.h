#pragma once
// A player's progress as the scripts keep it: named states grouped by an owner name,
// each state a record of string values in the order they were added. Every player profile
// is one; it is saved under "GameData.State.<owner>.<name>" (one leaf per value) with the
// number of the next snapshot copy under "GameData.SnapshotCounter".
//
// Game states and their records are script handle targets: a script that keeps a record
// after its state was removed, cleared or reloaded, or a game state after its player was
// deleted, gets the Lua error "object no longer exists" instead of reaching freed memory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Management/Screens/JsonText.h"
#include "Scripting/ScriptHandleTarget.h"

struct lua_State;

namespace ORN {

class CGameState : public CScriptHandleTarget {
 public:
  class CGameStateRecord : public CScriptHandleTarget {
   public:
    void AddValue(const std::string& value) { values_.push_back(value); }
    bool HasValue(const std::string& value) const;
    // A copy of the value; an index outside the record is reported and gives "".
    std::string GetAt(std::size_t index) const;
    std::size_t GetSize() const { return values_.size(); }
    const std::vector<std::string>& Values() const { return values_; }

   private:
    friend class CGameState;
    std::vector<std::string> values_;
  };
  // Starts with the one empty group "Default" and snapshot counter 1.
  explicit CGameState(std::filesystem::path path);
  CGameState(const CGameState&) = delete;
  CGameState& operator=(const CGameState&) = delete;

  // Appends the value to the state, creating the group and the state when missing. Names
  // and owners that contain "." are refused (they would split into nested nodes when
  // saved and not come back).
  void AddState(const std::string& name, const std::string& value, const std::string& owner);
  // Replaces the first value (adding the state when missing); a record that does not hold
  // exactly one value is reported, and its first value replaced all the same.
  void SetState(const std::string& name, const std::string& value, const std::string& owner);
  bool HasState(const std::string& name, const std::string& owner) const;
  // The state's own record; null (reported) when the state is absent. It lives until its
  // state is removed or its group cleared.
  CGameStateRecord* GetState(const std::string& name, const std::string& owner);
  const CGameStateRecord* GetState(const std::string& name, const std::string& owner) const;
  void RemoveState(const std::string& name, const std::string& owner);
  // Removes the first occurrence of the value; a state left empty is removed.
  void RemoveStateValue(const std::string& name, const std::string& value, const std::string& owner);
  // An empty owner removes every group, "Default" included; any other owner its group.
  // The snapshot counter stays: the history of snapshot copies is not the states'.
  void Clear(const std::string& owner);
  // Removes every group whose owner is not listed.
  void ClearExcept(const std::vector<std::string>& owners);

  const std::filesystem::path& GetPath() const { return path_; }
  void SetPath(const std::filesystem::path& path) { path_ = path; }
  std::uint32_t GetSnapshotCounter() const { return snapshotCounter_; }
  void SetSnapshotCounter(std::uint32_t counter) { snapshotCounter_ = counter; }

  // Adds every value under "GameData.State" and puts "GameData.SnapshotCounter".
  void Save(JsonTree& tree) const;
  // Replaces every state with those under "GameData.State" (records rebuilt in file
  // order) and takes "GameData.SnapshotCounter" when it is a number.
  void Load(const JsonTree& tree);
  // The states and the counter alone, as a JSON file at the path (written whole through a
  // temporary file). False when it was not written, the file keeping what it had: also
  // when its text would be beyond the bound that LoadFromFile reads under.
  bool SaveToFile(const std::filesystem::path& path) const;
  // Load from the JSON file at the path (or its temporary twin); false, and nothing
  // changed, when neither can be read.
  bool LoadFromFile(const std::filesystem::path& path);

  // "CGameStateRecord" and "CGameState", in this order.
  static void RegisterScriptApi(lua_State* L);

 private:
  // Map nodes never move, so a record stays where it is for as long as it exists.
  using Group = std::map<std::string, CGameStateRecord>;

  CGameStateRecord* Find(const std::string& name, const std::string& owner);
  const CGameStateRecord* Find(const std::string& name, const std::string& owner) const;
  void ReportAbsent(const std::string& name, const std::string& owner) const;

  std::filesystem::path path_;
  // Ordered maps: saved files come out the same for the same states.
  std::map<std::string, Group> states_;
  std::uint32_t snapshotCounter_ = 1;
};

}  // namespace ORN
