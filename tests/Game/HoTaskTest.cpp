// Hidden-object tasks as the scripts use them: the lists of objects to find and being
// found, the reports of wrong names, the counts the task panel shows, the caption's key
// check against the string tables, and the handles of tasks and of their name lists.

#include <lua.hpp>
#include <luabind/object.hpp>

#include <string>
#include <vector>

#include "Scripting/ScriptHandle.h"
#include "Strings/StringManager.h"
#include "src/Screens/HoTask.h"
#include "src/Screens/UnclaimedHoTasks.h"
#include "tests/Engine/ObjectTestSupport.h"

namespace {

using Names = std::vector<std::string>;

class HoTasks : public ORN::Test::ObjectTest {
 protected:
  HoTasks() : ObjectTest({{"CHoTask", &CHoTask::RegisterScriptApi}}) {}

  // The task the script left in the global "task".
  CHoTask* Task() {
    lua_State* L = scripts.GetLuaState();
    lua_getglobal(L, "task");
    const luabind::object value(luabind::from_stack(L, -1));
    lua_pop(L, 1);
    const boost::optional<CHoTask*> task = luabind::object_cast_nothrow<CHoTask*>(value);
    return task ? *task : nullptr;
  }
  // The error lines of the log after its first `from` bytes, in order, without their
  // source positions.
  Names Errors(std::size_t from) const {
    Names errors;
    const std::string log = Log();
    for (std::size_t at = log.find("Error:   ", from); at != std::string::npos; at = log.find("Error:   ", at + 1)) {
      const std::size_t end = log.find('\n', at);
      const std::string line = log.substr(at, end - at);
      const std::size_t text = line.find("): ");
      errors.push_back(text == std::string::npos ? line : line.substr(text + 3));
    }
    return errors;
  }
};

TEST_F(HoTasks, FindsMoveNamesFromTheObjectsToFindToTheObjectsBeingFound) {
  struct Case {
    const char* script;  // run on a new task "task" made by "CreateHoTaskObject"
    Names toFind;
    Names beingFound;
    Names errors;
  };
  const Case cases[] = {
      {"task:AddHoTaskObject('a'); task:AddHoTaskObject('b'); task:OnHoTaskObjectFound('a')", {"b"}, {"a"}, {}},
      // The first of two equal names goes; the order of the others stays.
      {"for _, n in ipairs({'a', 'b', 'a', 'c'}) do task:AddHoTaskObject(n) end; task:OnHoTaskObjectFound('a')",
       {"b", "a", "c"},
       {"a"},
       {"a - hoTask object shouldn't exists."}},
      // Names are compared byte for byte.
      {"task:AddHoTaskObject('Key'); task:OnHoTaskObjectFound('key')", {"Key"}, {"key"},
       {"key - hoTask object should exists."}},
      // The end of the find animation of a name that was never listed ends quietly.
      {"task:OnHoTaskObjectFound('x'); ENDS = {'x'}", {}, {}, {"x - hoTask object should exists."}},
      {"task:AddHoTaskObject('a'); task:OnHoTaskObjectFound('a'); ENDS = {'a', 'a'}", {}, {},
       {"a - object should be in findingAnimationPlayingObjectNames container."}},
  };
  for (const Case& c : cases) {
    const std::size_t logged = Log().size();
    Run("ENDS = {}; task = CreateHoTaskObject(''); " + std::string(c.script));
    CHoTask* task = Task();
    ASSERT_NE(task, nullptr) << c.script;
    lua_State* L = scripts.GetLuaState();
    lua_getglobal(L, "ENDS");
    for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
      lua_rawgeti(L, -1, i);
      task->OnFindAnimationFinished(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    EXPECT_EQ(Names(task->GetHoTaskObjectNames()), c.toFind) << c.script;
    EXPECT_EQ(task->GetFindingAnimationPlayingObjectNames(), c.beingFound) << c.script;
    EXPECT_EQ(Errors(logged), c.errors) << c.script;
    EXPECT_EQ(failures, static_cast<int>(c.errors.size())) << c.script;
    failures = 0;
  }
}

TEST_F(HoTasks, CountsDropAtTheFindAndTheFoundCountNeverWrapsBelowZero) {
  Run("task = CreateHoTaskObject('')\n"
      "for _, n in ipairs({'a', 'b', 'c'}) do task:AddHoTaskObject(n) end\n"
      "before = task:GetHoTaskObjectsNumber()\n"
      "task:OnHoTaskObjectFound('b')\n"
      "after = task:GetHoTaskObjectsNumber()");
  EXPECT_EQ(Eval("before .. ' ' .. after"), "3 2");
  CHoTask* task = Task();
  ASSERT_NE(task, nullptr);
  // The total stays 1 whatever the number of names, until a script sets it.
  EXPECT_EQ(task->GetHoTaskMaxObjectsNumber(), 1u);
  EXPECT_TRUE(task->HasHoTaskObjects());
  EXPECT_EQ(task->GetUnfinishedObjectsNumber(), 3u) << "the object being found is not finished yet";
  EXPECT_EQ(task->GetFoundObjectsNumber(), 0u) << "more names than the total";

  Run("task:SetHoTaskMaxObjectsNumber(4)");
  EXPECT_EQ(task->GetFoundObjectsNumber(), 1u);
  task->OnFindAnimationFinished("b");
  EXPECT_EQ(task->GetFoundObjectsNumber(), 2u);
  Run("task:OnHoTaskObjectFound('a'); task:OnHoTaskObjectFound('c')");
  EXPECT_FALSE(task->HasHoTaskObjects()) << "done while find animations still play";
  EXPECT_EQ(task->GetFoundObjectsNumber(), 2u);
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(HoTasks, TheFactoriesSetTheActionFlagAndTheNameIsTheCaptionKey) {
  Run("task = CreateActionHoTaskObject('TASK_ROPE')");
  CHoTask* action = Task();
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->GetHoTaskObjectActionState());
  EXPECT_EQ(Eval("task:GetTextSingular()"), "TASK_ROPE");
  Run("task:SetHoTaskObjectActionState(false)");
  EXPECT_FALSE(action->GetHoTaskObjectActionState());
  Run("task = CreateHoTaskObject('TASK_KEY')");
  EXPECT_FALSE(Task()->GetHoTaskObjectActionState());
  EXPECT_EQ(Eval("pcall(task.SetHoTaskObjectActionState, task, 1)"), "false") << "a flag is a boolean";
}

TEST_F(HoTasks, TheNameListHandedToScriptsIsTheTasksOwn) {
  Run("task = CreateHoTaskObject('')\n"
      "task:AddHoTaskObject('a')\n"
      "names = task:GetHoTaskObjectNames()\n"
      "names:push_back('b'); names:push_back('c'); names:erase(0)");
  EXPECT_EQ(Names(Task()->GetHoTaskObjectNames()), (Names{"b", "c"}));
  EXPECT_EQ(Eval("task:GetHoTaskObjectsNumber() .. ' ' .. names:size() .. ' ' .. names:get(1)"), "2 2 c");
}

TEST_F(HoTasks, TheCaptionKeyIsCheckedOnceAgainstTheStringTables) {
  ORN::Test::WriteFile(dir / "text.txt", "[LLE_STRINGS]\nTASK_KEY=Key\nTASK_BLANK=\n");
  ORN::CStringManager strings;
  strings.AddStringTableFile(dir / "text.txt");
  strings.Load();
  struct Case {
    const char* name;
    const char* line;  // the whole log line, or empty for none
  };
  const Case cases[] = {
      {"TASK_KEY", ""},
      {"", ""},
      {"TASK_MISSING", "Error:   TASK_MISSING- key is not present in String Table\n"},
      {"TASK_BLANK", "Warning: TASK_BLANK- key has empty value in String Table\n"},
  };
  for (const Case& c : cases) {
    const std::size_t logged = Log().size();
    CHoTask task(c.name, false, &strings);
    task.AddHoTaskObject("a");
    task.SetHoTaskMaxObjectsNumber(2);
    EXPECT_EQ(task.GetHoTaskObjectsNumber(), 1u) << "usable all the same";
    const std::string added = Log().substr(logged);
    if (*c.line == '\0') {
      EXPECT_EQ(added, "") << c.name;
    } else {
      // One line: the time, the level and the text, without a source position.
      EXPECT_EQ(added.substr(added.find(": ") + 2), c.line);
    }
  }
  EXPECT_EQ(failures, 0) << "the check is no failure of the program";
}

TEST_F(HoTasks, TasksTheScriptsHoldNeverDangle) {
  lua_State* L = scripts.GetLuaState();
  Run("task = CreateHoTaskObject('')\n"
      "task:AddHoTaskObject('a')\n"
      "names = task:GetHoTaskObjectNames()\n"
      "same = task\n"
      "other = CreateActionHoTaskObject('')");
  EXPECT_EQ(CUnclaimedHoTasks::Count(L), 2u);
  EXPECT_EQ(Eval("task == same"), "true");
  EXPECT_EQ(Eval("task == other"), "false");

  // A scene takes the task over, once, and deletes it when it goes.
  std::unique_ptr<CHoTask> taken = CHoTask::TakeOver(L, Task());
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(CUnclaimedHoTasks::Count(L), 1u);
  EXPECT_EQ(CHoTask::TakeOver(L, taken.get()), nullptr);
  EXPECT_TRUE(Reported(" - hoTask already belongs to a scene.")) << Log();
  EXPECT_EQ(Eval("task:GetHoTaskObjectsNumber()"), "1");
  taken.reset();
  for (const char* use : {"task:GetHoTaskObjectsNumber()", "same:AddHoTaskObject('b')"}) {
    EXPECT_NE(Eval(use).find("object no longer exists"), std::string::npos) << use << ": " << Eval(use);
  }
  // The list's own methods refuse the dead list.
  for (const char* use : {"names:size()", "names:get(0)", "names:push_back('c')"}) {
    EXPECT_EQ(Eval(use).rfind("error: ", 0), 0u) << use << ": " << Eval(use);
  }
  EXPECT_EQ(Eval("task == same"), "true") << "dead handles still compare";
  // The task no scene took over goes with the Lua state (the leak check would tell).
  EXPECT_EQ(Eval("other:GetTextSingular()"), "");
}

}  // namespace
