// Game-state records as the scripts use them: through "GM:GetCurrPlayerGameState()", the
// records it hands out, and the script's own save and load files.

#include "tests/Management/PlayerData/PlayerDataTestSupport.h"

namespace ORN {
namespace Test {
namespace {

// Anna is made current before the scripts start, so the global gs refers to her game state. It
// stays usable as long as she exists; the last test deletes her on purpose.
class GameStates : public PlayerDataTest {
 protected:
  GameStates() {
    NewManager().AddPlayer("Anna");
    manager->SetCurrPlayer("Anna");
    StartScripts();
    Run("gs = GM:GetCurrPlayerGameState()");
  }
  // The values of a state as "a,b,c", or "absent".
  std::string Values(const std::string& name, const std::string& owner) {
    const CGameState* state = manager->GetCurrentPlayer();
    // Asked first because GetState on an absent state counts as a failure, which would upset the
    // tests that compare the failure count.
    if (!state->HasState(name, owner)) return "absent";
    std::string text;
    for (const auto& value : state->GetState(name, owner)->Values()) text += (text.empty() ? "" : ",") + value;
    return text;
  }
};

TEST_F(GameStates, RecordsKeepTheirValuesInOrder) {
  Run("gs:AddState('key', 'a', 'room'); gs:AddState('key', 'b', 'room')");
  EXPECT_EQ(Values("key", "room"), "a,b");
  // SetState expects a single value. With two it complains but still goes on, replacing the first
  // and leaving the rest: a,b becomes c,b.
  Run("gs:SetState('key', 'c', 'room')");
  EXPECT_TRUE(Reported("key - state size should be == 1."));
  EXPECT_EQ(Values("key", "room"), "c,b");
  EXPECT_EQ(Eval("gs:HasState('key', 'hall')"), "false");

  Run("r = gs:GetState('key', 'room'); r:AddValue('d')");
  EXPECT_EQ(Values("key", "room"), "c,b,d");  // the record is the state's own
  // Indexes start at 0, unlike Lua's own tables, so of the three values c, b, d the one at 2 is
  // the last.
  EXPECT_EQ(Eval("r:GetSize() .. r:GetAt(2) .. tostring(r:HasValue('b'))"), "3dtrue");
  EXPECT_EQ(Eval("r:GetAt(3) == ''"), "true");
  EXPECT_TRUE(Reported("3 - index is out of bounds. Size = 3"));
  // The index is reported as -1, so it has to be checked as a signed number; turned unsigned
  // first, it would show up as a huge one.
  EXPECT_EQ(Eval("r:GetAt(-1) == ''"), "true");
  EXPECT_TRUE(Reported("-1 - index is out of bounds. Size = 3"));

  Run("gs:RemoveStateValue('key', 'x', 'room')");
  EXPECT_TRUE(Reported("x - is absent."));
  Run("gs:RemoveStateValue('key', 'c', 'room'); gs:RemoveStateValue('key', 'b', 'room');"
      "gs:RemoveStateValue('key', 'd', 'room')");
  EXPECT_EQ(Values("key", "room"), "absent");  // the last value took the state with it

  // Each of the three calls on the absent state below adds one failure: GetState, which also
  // answers nil, RemoveState and RemoveStateValue.
  const int before = failures;
  EXPECT_EQ(Eval("gs:GetState('key', 'room')"), "nil");
  Run("gs:RemoveState('key', 'room'); gs:RemoveStateValue('key', 'a', 'room')");
  EXPECT_TRUE(Reported("key - state is absent in room"));
  EXPECT_EQ(failures, before + 3);
}

TEST_F(GameStates, NamesThatWouldSplitWhenSavedAreRefused) {
  // A dot separates the levels of a property tree path, so such a name would land one level deeper
  // than it should. AddState is tried with a bad state name and SetState with a bad owner,
  // covering both setters and both parts.
  Run("gs:AddState('a.b', 'v', 'room'); gs:SetState('c', 'v', 'hall.east')");
  EXPECT_TRUE(Reported("a.b - '.' point is not allowed in game state name."));
  EXPECT_TRUE(Reported("hall.east - '.' point is not allowed in game state owner name."));
  EXPECT_EQ(Eval("gs:HasState('a.b', 'room') or gs:HasState('c', 'hall.east')"), "false");
  // A state "b" of owner "a" stays a plain state, and every later save still works.
  Run("gs:AddState('b', 'v', 'a')");
  EXPECT_TRUE(manager->SaveCurrentPlayer());
}

TEST_F(GameStates, ClearingRemovesGroupsButKeepsTheSnapshotHistory) {
  // An unusual value, so that a counter reset by any of the clears below would be noticed at the
  // end.
  manager->GetCurrentPlayer()->SetSnapshotCounter(7);
  Run("gs:AddState('k', 'v', 'room'); gs:AddState('k', 'v', 'hall'); gs:AddState('k', 'v', 'Default')");
  // Groups not in the list go, and Default gets no exemption: the three values joined below read
  // v, absent, absent.
  Run("keep = vector_string(); keep:push_back('room'); gs:ClearExcept(keep)");
  EXPECT_EQ(Values("k", "room") + Values("k", "hall") + Values("k", "Default"), "vabsentabsent");
  Run("gs:Clear('room')");
  EXPECT_EQ(Values("k", "room"), "absent");
  // An empty owner name here means every group, not the group whose name is empty.
  Run("gs:AddState('k', 'v', 'hall'); gs:Clear('')");
  EXPECT_EQ(Values("k", "hall"), "absent");
  Run("gs:AddState('k', 'again', 'room')");
  EXPECT_EQ(Values("k", "room"), "again");
  EXPECT_EQ(manager->GetCurrentPlayer()->GetSnapshotCounter(), 7u);
}

TEST_F(GameStates, ScriptFilesHoldTheStatesAndTheCounterOnly) {
  const std::string path = (dir / "slot.json").generic_string();
  Run("gs:Save('" + path + "')");
  EXPECT_EQ(ReadFile(dir / "slot.json"), "{\"GameData\":{\"SnapshotCounter\":\"1\"}}\n");  // "Default" is empty

  Run("gs:AddState('key', 'a', 'room'); gs:AddState('key', 'b', 'room'); gs:AddState('', '\\233', '')");
  Run("gs:Save('" + path + "')");
  EXPECT_EQ(ReadFile(dir / "slot.json"),
            "{\"GameData\":{\"State\":{\"\":[\"\\u00E9\"            ],\"room\":{\"key\":\"a\",\"key\":\"b\"}},"
            "\"SnapshotCounter\":\"1\"}}\n");
  // Saving to a path of the script's choice does not move the state's own path away from the
  // player's file.
  EXPECT_EQ(Eval("gs:GetPath()"), (Players() / "Anna.save").generic_string());

  // Makes the state differ from the file, so that the load must both bring back the old values and
  // drop the state called other.
  Run("gs:Clear(''); gs:AddState('other', 'x', 'room')");
  EXPECT_EQ(Eval("gs:Load('" + path + "')"), "true");
  EXPECT_EQ(Values("key", "room") + "|" + Values("", "") + "|" + Values("other", "room"), "a,b|\xE9|absent");

  // A missing file: its temporary twin is read; neither: nothing changes.
  std::filesystem::rename(dir / "slot.json", dir / "slot.json.tmp");
  // Emptied first, so the values found after the load can only have come from the temporary file.
  Run("gs:Clear('')");
  EXPECT_EQ(Eval("gs:Load('" + path + "')"), "true");
  EXPECT_EQ(Values("key", "room"), "a,b");
  EXPECT_EQ(Eval("gs:Load('" + (dir / "none.json").generic_string() + "')"), "false");
  EXPECT_EQ(Values("key", "room"), "a,b");
}

// A script's file is read under the bound of profiles, so one that would be beyond it is
// not written: the save answers false and says why, and the file keeps the last save.
TEST_F(GameStates, ScriptFilesAreSavedOnlyWhenTheyCanBeReadBack) {
  constexpr std::size_t kBound = std::size_t{16} << 20;
  const std::string path = (dir / "slot.json").generic_string();
  Run("path = '" + path + "'");
  // Setting a state that does not exist yet creates it without a complaint, which the failure
  // count of 1 at the end relies on.
  Run("gs:SetState('big', 'x', 'room')");
  EXPECT_EQ(Eval("gs:Save(path)"), "true");
  // The value is one character long, so the size less one is what the file needs around any value.
  // A value of kBound - frame plain letters, one byte each in the file, then fills it to exactly
  // 16777216 bytes.
  const std::size_t frame = ReadFile(dir / "slot.json").size() - 1;  // around the value

  const std::string atBound(kBound - frame, 'a');
  manager->GetCurrentPlayer()->SetState("big", atBound, "room");
  EXPECT_EQ(Eval("gs:Save(path)"), "true");
  EXPECT_EQ(std::filesystem::file_size(dir / "slot.json"), kBound);
  manager->GetCurrentPlayer()->SetState("big", atBound + "b", "room");
  EXPECT_EQ(Eval("gs:Save(path)"), "false");
  EXPECT_TRUE(Reported(path + " is not saved: File too large: 16777217 bytes, more than the 16777216 bytes such a file "
                              "may hold"));
  EXPECT_EQ(std::filesystem::file_size(dir / "slot.json"), kBound);
  // The refused save left the earlier file in place, and a file of exactly the bound is still
  // accepted by the reader.
  EXPECT_EQ(Eval("gs:Load(path)"), "true");
  EXPECT_TRUE(Values("big", "room") == atBound);  // 16 MiB: compared, never printed
  EXPECT_EQ(failures, 1);
}

TEST_F(GameStates, HandlesOutlivingTheirObjectsAreScriptErrorsNeverDangling) {
  // Each entry ends the record that r refers to in a different way. A new operation that destroys
  // records belongs in this list.
  const struct {
    const char* what;
    const char* code;
  } endings[] = {
      {"state removed", "gs:RemoveState('key', 'room')"},
      {"last value removed", "gs:RemoveStateValue('key', 'a', 'room')"},
      {"group cleared", "gs:Clear('room')"},
      {"states reloaded", "gs:Load(path)"},
  };
  // Eval hands back the error text of a script that fails, so a dead handle is recognised by the
  // message in its answer.
  const auto dead = [this](const std::string& use) {
    return Eval(use).find("object no longer exists") != std::string::npos;
  };
  // Saved while there are no states yet, so loading this file later replaces the record with
  // nothing.
  Run("path = '" + (dir / "slot.json").generic_string() + "'; gs:Save(path)");
  for (const auto& ending : endings) {
    Run("gs:AddState('key', 'a', 'room'); r = gs:GetState('key', 'room')");
    // Two lookups give handles that compare equal, since both refer to the one record in the
    // state.
    EXPECT_EQ(Eval("r == gs:GetState('key', 'room')"), "true") << ending.what;
    Run(ending.code);
    for (const char* use : {"r:GetSize()", "r:AddValue('late')", "r:HasValue('a')", "r:GetAt(0)"}) {
      EXPECT_TRUE(dead(use)) << ending.what << ": " << use;
    }
    // AddValue was among the calls on the dead handle; it must not have brought the state back.
    EXPECT_FALSE(manager->GetCurrentPlayer()->HasState("key", "room")) << ending.what;
  }

  // The player goes, with the game state the script still holds.
  Run("gs:AddState('key', 'a', 'room'); r = gs:GetState('key', 'room')");
  // Deleted from the C++ side, so the script gets no notice: both gs and the record r below it
  // have to find out when next used.
  manager->DeletePlayer("Anna");
  for (const char* use : {"gs:HasState('key', 'room')", "gs:AddState('key', 'b', 'room')", "gs:Save(path)",
                          "r:GetSize()"}) {
    EXPECT_TRUE(dead(use)) << use;
  }
  EXPECT_EQ(Eval("GM:GetCurrPlayerGameState()"), "nil");
  EXPECT_TRUE(Reported("Current player doesn't exist."));
}

}  // namespace
}  // namespace Test
}  // namespace ORN
