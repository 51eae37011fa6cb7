#include <gtest/gtest.h>

#include <lua.hpp>
#include <luabind/error.hpp>
#include <map>
#include <sstream>

#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Scripting/ScriptManager.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::CLog;
using ORN::CScriptManager;
using ORN::Test::ReadFile;
using ORN::Test::WriteFile;

// What the file helpers answer to the run-once dofile: loose files in a folder, packed
// files in a map.
std::map<std::string, std::string> g_packed;

int IsFileExistsRaw(lua_State* L) {
  lua_pushboolean(L, std::filesystem::is_regular_file(luaL_checkstring(L, 1)));
  return 1;
}

int IsFileExists(lua_State* L) {
  const std::string name = luaL_checkstring(L, 1);
  lua_pushboolean(L, std::filesystem::is_regular_file(name) || g_packed.count(name) > 0);
  return 1;
}

int GetLuaFileFromPack(lua_State* L) {
  const auto found = g_packed.find(luaL_checkstring(L, 1));
  lua_pushstring(L, found == g_packed.end() ? "" : found->second.c_str());
  return 1;
}

void RegisterFileFunctions(lua_State* L) {
  lua_register(L, "IsFileExists", &IsFileExists);
  lua_register(L, "IsFileExistsRaw", &IsFileExistsRaw);
  lua_register(L, "GetLuaFileFromPack", &GetLuaFileFromPack);
}

class Scripts : public ::testing::Test {
 protected:
  Scripts() : scripts({{"files", &RegisterFileFunctions}}) {
    CLog::Instance().SetFilePath(dir / "Log.log");
    ORN::SetFailureHook([this] { ++failures; });
    scripts.RegisterScriptApi();
    scripts.RunBuiltInDoFile();
    L = scripts.GetLuaState();
  }
  ~Scripts() override {
    CLog::Instance().Close();
    ORN::SetFailureHook(nullptr);
    g_packed.clear();
  }
  std::string Log() { return ReadFile(dir / "Log.log"); }
  std::string ReadGlobal(const char* global) {
    lua_getglobal(L, global);
    const char* text = lua_tostring(L, -1);
    const std::string value = text ? text : "(none)";
    lua_pop(L, 1);
    return value;
  }
  double Number(const char* global) {
    lua_getglobal(L, global);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
  }
  std::string Script(const std::string& name, const std::string& text) {
    const auto path = dir / name;
    WriteFile(path, text);
    return path.string();
  }

  ORN::Test::TempDir dir;
  CScriptManager scripts;
  lua_State* L = nullptr;
  int failures = 0;
};

TEST_F(Scripts, DofileRunsEachFileOnce) {
  const std::string file = Script("count.lua", "runs = (runs or 0) + 1");
  scripts.DoFile(file);
  scripts.DoFile(file);
  EXPECT_EQ(Number("runs"), 1);
  scripts.DoString("dofile('" + file + "', true)");
  EXPECT_EQ(Number("runs"), 2);
  scripts.DoString("DEBUG_FORCE_DOFILE_ENABLED = true; dofile('" + file + "'); dofile('" + file + "')");
  EXPECT_EQ(Number("runs"), 4);
  EXPECT_EQ(lua_gettop(L), 0);
}

// A file whose run fails is not taken as run: the next dofile runs it again and raises its
// own error again, until a run reaches its end; from then on the file is done.
TEST_F(Scripts, AFailedDofileRaisesItsErrorAgainUntilTheFileRuns) {
  struct Case {
    const char* what;
    const char* name;
    const char* text;     // the file's failing text; nullptr: no such file
    bool packed;
    const char* message;  // in the error raised each time
  };
  const Case cases[] = {
      {"missing", "nowhere.lua", nullptr, false, "nowhere.lua - invalid path."},
      {"does not compile", "broken.lua", "function (", false, "broken.lua:1: '<name>' expected near '('"},
      {"raises", "raises.lua", "error('the room is flooded')", false, "raises.lua:1: the room is flooded"},
      {"packed, does not compile", "packed_broken.lua", "this is not lua", true, "[string \"this is not lua\"]:1:"},
      {"packed, raises", "packed_raises.lua", "error('sunk in the pack')", true, "]:1: sunk in the pack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = c.packed ? c.name : (dir / c.name).string();
    if (c.text && c.packed) g_packed[name] = c.text;
    if (c.text && !c.packed) Script(c.name, c.text);
    // Lines of the log that report the file's own error.
    const auto reports = [&] {
      std::istringstream log(Log());
      int count = 0;
      for (std::string line; std::getline(log, line);) {
        if (line.find("Script error: ") != std::string::npos && line.find(c.message) != std::string::npos) ++count;
      }
      return count;
    };
    const int reportsBefore = reports();
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_THROW(scripts.DoFile(name), luabind::error) << attempt;
      scripts.DoString("ok, message = pcall(dofile, [[" + name + "]])");
      EXPECT_NE(ReadGlobal("message").find(c.message), std::string::npos) << ReadGlobal("message");
    }
    EXPECT_EQ(reports() - reportsBefore, 2) << Log();

    // Mended, it runs once more and is done.
    const std::string counted = "runs = (runs or 0) + 1";
    if (c.packed) {
      g_packed[name] = counted;
    } else {
      Script(c.name, counted);
    }
    scripts.DoString("runs = 0");
    scripts.DoFile(name);
    scripts.DoFile(name);
    EXPECT_EQ(Number("runs"), 1);
  }
  EXPECT_EQ(lua_gettop(L), 0);
}

// A file that reaches itself while it runs is not run again inside; a run of it that then
// fails leaves it to run again, whole.
TEST_F(Scripts, AFileThatDofilesItselfRunsOnceEachTime) {
  for (const bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "loose");
    const std::string name = packed ? "self.lua" : (dir / "self.lua").string();
    const std::string text = "runs = runs + 1; dofile([[" + name + "]]); if failing then error('late') end";
    if (packed) {
      g_packed[name] = text;
    } else {
      Script("self.lua", text);
    }
    scripts.DoString("runs = 0; failing = true");
    EXPECT_THROW(scripts.DoFile(name), luabind::error);
    EXPECT_EQ(Number("runs"), 1);
    EXPECT_THROW(scripts.DoFile(name), luabind::error);
    EXPECT_EQ(Number("runs"), 2);
    scripts.DoString("failing = false");
    scripts.DoFile(name);
    EXPECT_EQ(Number("runs"), 3);
    scripts.DoFile(name);
    EXPECT_EQ(Number("runs"), 3);
  }
}

// Whatever thread ran a file and failed, the next dofile of it from any thread (the main
// one or a coroutine, which scene logic often runs in) runs it again and raises its error.
// A run still under way in a suspended coroutine is not started again.
TEST_F(Scripts, AFailedDofileRunsAgainFromAnyThread) {
  struct Case {
    const char* what;
    const char* name;
    const char* text;  // nullptr: no such file
    const char* message;
  };
  const Case cases[] = {
      {"missing", "gone.lua", nullptr, "gone.lua - invalid path."},
      {"does not compile", "garbled.lua", "local = 1", "garbled.lua:1:"},
      {"raises", "sinks.lua", "runs = runs + 1; error('the boat sinks')", "sinks.lua:1: the boat sinks"},
  };
  // The file fails where the first line says, then is asked for where the second says.
  const std::string firstOnMain = "first = {pcall(dofile, file)}";
  const std::string firstInCoroutine =
      "keeper = coroutine.create(function() first = {pcall(dofile, file)}; coroutine.yield() end)\n"
      "coroutine.resume(keeper)";  // caught there, and the coroutine lives on
  const std::string thenOnMain = "second = {pcall(dofile, file)}";
  const std::string thenInCoroutine = "second = {select(2, coroutine.resume(coroutine.create(function() "
                                      "return pcall(dofile, file) end)))}";
  const struct {
    const char* where;
    const std::string& first;
    const std::string& then;
  } orders[] = {{"main, then a coroutine", firstOnMain, thenInCoroutine},
                {"a coroutine, then main", firstInCoroutine, thenOnMain},
                {"a coroutine, then another", firstInCoroutine, thenInCoroutine}};
  int round = 0;
  for (const auto& order : orders) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(order.where) + ": " + c.what);
      const std::string fileName = std::to_string(++round) + c.name;
      const std::string name = (dir / fileName).string();
      if (c.text) Script(fileName, c.text);
      scripts.DoString("runs = 0; file = [[" + name + "]]; first, second = nil, nil");
      scripts.DoString(order.first);
      scripts.DoString(order.then);
      scripts.DoString("firstOk, firstMessage = tostring(first[1]), tostring(first[2])");
      scripts.DoString("secondOk, secondMessage = tostring(second[1]), tostring(second[2])");
      EXPECT_EQ(ReadGlobal("firstOk"), "false");
      EXPECT_EQ(ReadGlobal("secondOk"), "false");
      EXPECT_NE(ReadGlobal("firstMessage").find(c.message), std::string::npos) << ReadGlobal("firstMessage");
      EXPECT_NE(ReadGlobal("secondMessage").find(c.message), std::string::npos) << ReadGlobal("secondMessage");
      if (c.text && std::string(c.what) == "raises") {
        EXPECT_EQ(Number("runs"), 2);
      }
    }
  }

  // A run that waits in a suspended coroutine is still under way: it is not run again. (Only
  // a packed file can wait: a loose one runs inside the original dofile, which cannot yield.)
  const std::string waits = "waits.lua";
  g_packed[waits] = "runs = runs + 1; coroutine.yield(); finished = true";
  scripts.DoString("runs = 0; waiting = coroutine.create(function() dofile([[" + waits + "]]) end)");
  scripts.DoString("coroutine.resume(waiting)");
  scripts.DoFile(waits);
  EXPECT_EQ(Number("runs"), 1);
  scripts.DoString("coroutine.resume(waiting)");
  scripts.DoString("finished = tostring(finished)");
  EXPECT_EQ(ReadGlobal("finished"), "true");
  scripts.DoFile(waits);
  EXPECT_EQ(Number("runs"), 1);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(Scripts, PackedFilesRunWhenNoLooseFileExists) {
  g_packed["packed.lua"] = "fromPack = 7";
  scripts.DoFile("packed.lua");
  EXPECT_EQ(Number("fromPack"), 7);

  // A loose file wins over a packed one of the same name.
  const std::string loose = Script("both.lua", "source = 'disk'");
  g_packed[loose] = "source = 'pack'";
  scripts.DoFile(loose);
  lua_getglobal(L, "source");
  EXPECT_STREQ(lua_tostring(L, -1), "disk");
  lua_pop(L, 1);

  // A packed script that does not compile says why.
  g_packed["broken.lua"] = "this is not lua";
  EXPECT_THROW(scripts.DoFile("broken.lua"), luabind::error);
  EXPECT_NE(Log().find("Script error: [string \"this is not lua\"]:1:"), std::string::npos) << Log();
}

TEST_F(Scripts, ErrorsInCallsAreReportedThenThrown) {
  scripts.DoString("function Fails() local x = nil; return x.field end");
  try {
    scripts.CallFunction("Fails");
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "lua runtime error");
  }
  const std::string log = Log();
  EXPECT_NE(log.find("Error:   Script error: [string \"function Fails()"), std::string::npos) << log;
  // The traceback repeats the message, then lists the failing frames, each indented.
  EXPECT_NE(log.find("Error:   \n\t\tstack:\n\t\t[string \"function Fails()"), std::string::npos) << log;
  EXPECT_NE(log.find("\n\t\tstack traceback:\n\t\t\t[string \"function Fails()"), std::string::npos) << log;
  EXPECT_NE(log.find("Scripting/ScriptManager("), std::string::npos);
  EXPECT_NE(log.find("): Assertion failed: (success) \n"), std::string::npos);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(lua_gettop(L), 0);

  EXPECT_THROW(scripts.CallFunction("DoesNotExist"), luabind::error);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(Scripts, MethodsAndObjects) {
  scripts.DoString(R"(
    App = { calls = 0 }
    function App:Start() self.calls = self.calls + 1 end
    function GetApp() return App end
    function Nothing() end
  )");
  const ORN::CLuaRef app = scripts.CallFunctionForObject("GetApp");
  ASSERT_TRUE(app.IsTrue());
  scripts.CallMethod(app, "Start");
  scripts.CallMethod(app, "Start");
  scripts.DoString("calls = App.calls");
  EXPECT_EQ(Number("calls"), 2);

  const ORN::CLuaRef none = scripts.CallFunctionForObject("Nothing");
  EXPECT_TRUE(none.IsSet());
  EXPECT_FALSE(none.IsTrue());
  scripts.CallMethod(none, "Start");  // nil: nothing happens
  scripts.CallMethod(ORN::CLuaRef(), "Start");
  EXPECT_EQ(failures, 0);

  EXPECT_THROW(scripts.CallMethod(app, "Missing"), luabind::error);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(Scripts, CallsTakeArgumentsAndReadTypedResults) {
  scripts.DoString(R"(
    function Join(...)
      local parts = {}
      for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
      joined = table.concat(parts, " ")
    end
    App = {}
    function App:Sum(a, b) return a + b end
    function App:Echo(value) return value end
    function App:Nothing() end
    function GetApp() return App end
  )");
  scripts.CallFunction("Join", 7, 2.5f, true, std::string("text"), "literal");
  EXPECT_EQ(ReadGlobal("joined"), "7 2.5 true text literal");

  const ORN::CLuaRef app = scripts.CallFunctionForObject("GetApp");
  EXPECT_EQ(scripts.CallMethodFor<float>(app, "Sum", 1, 2.5), 3.5f);
  EXPECT_EQ(scripts.CallMethodFor<std::string>(app, "Echo", 12), "12");
  EXPECT_TRUE(scripts.CallMethodFor<bool>(app, "Echo", true));
  EXPECT_FALSE(scripts.CallMethodFor<bool>(app, "Nothing"));  // nil counts as false
  EXPECT_FALSE(scripts.CallMethodFor<bool>(ORN::CLuaRef(), "Echo", true));
  EXPECT_EQ(failures, 0);

  // A result of another kind is reported and raises the binding's cast error.
  EXPECT_THROW(scripts.CallMethodFor<bool>(app, "Echo", 1), luabind::cast_failed);
  EXPECT_NE(Log().find("A script answered number where a boolean was expected."), std::string::npos) << Log();
  EXPECT_THROW(scripts.CallMethodFor<float>(app, "Echo", "x"), luabind::cast_failed);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(Scripts, DoStringReportsAndNeverThrows) {
  scripts.DoString("this does not compile");
  EXPECT_NE(Log().find("Script error: [string \"this does not compile\"]:1:"), std::string::npos);
  scripts.DoString("error(42)");
  EXPECT_NE(Log().find("Script error: [string \"error(42)\"]:1: 42\n"), std::string::npos);
  scripts.DoString("error({})");
  EXPECT_EQ(failures, 3);
  // Failed runs leave nothing behind, however many there are.
  for (int i = 0; i < 5000; ++i) scripts.DoString("error('again')");
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(Scripts, DoBufferLeavesTheMessageForTheCaller) {
  EXPECT_FALSE(scripts.DoBuffer("return 1, 2, 3"));
  EXPECT_EQ(lua_gettop(L), 0);
  EXPECT_TRUE(scripts.DoBuffer("error('kept')"));
  ASSERT_EQ(lua_gettop(L), 1);
  EXPECT_NE(std::string(lua_tostring(L, -1)).find("kept"), std::string::npos);
  lua_pop(L, 1);
  EXPECT_FALSE(scripts.DoBuffer(std::string("x = 'a\0b'", 9)));  // binary-safe
}

TEST_F(Scripts, GlobalsAndRegistrarsInOrder) {
  std::vector<int> order;
  static std::vector<int>* record;
  record = &order;
  CScriptManager ordered({{"first", [](lua_State*) { record->push_back(1); }},
                          {"second", [](lua_State*) { record->push_back(2); }}});
  ordered.RegisterScriptApi();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  scripts.SetGlobalNumber("SCR_W", 1024);
  EXPECT_EQ(Number("SCR_W"), 1024);
}

TEST_F(Scripts, UserdataStartOnTheStrictestAlignment) {
  // The binding builds its object records in userdata; they need max_align_t.
  scripts.DoString("local t = {} for i = 1, 5000 do t[i] = ('x'):rep(i % 50) .. i end");
  for (std::size_t size : {1u, 24u, 40u, 100u, 4096u}) {
    const auto address = reinterpret_cast<std::uintptr_t>(lua_newuserdata(L, size));
    EXPECT_EQ(address % alignof(std::max_align_t), 0u) << size;
    lua_pop(L, 1);
  }
  lua_gc(L, LUA_GCCOLLECT, 0);
  EXPECT_EQ(failures, 0);
}

}  // namespace
