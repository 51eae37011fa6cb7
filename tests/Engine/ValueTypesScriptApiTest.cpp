/*
 * Exercises the Lua list, Vector and Rect types inside a real script state and compares the
 * results as text. The fixture registers the API before each test body; Run then leaves globals in
 * that state, and Eval reads them back, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "Engine/Script/ValueTypesScriptApi.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Scripting/ScriptManager.h"
#include "tests/support/LuaText.h"
#include "tests/support/TempDir.h"

namespace {

class ValueTypes : public ::testing::Test {
 protected:
  ValueTypes() : scripts({{"values", &ORN::RegisterValueTypesScriptApi}}) {
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
    scripts.RegisterScriptApi();
  }
  // The log is a shared instance that outlives the fixture, so it is closed while dir, which holds
  // its file, still exists.
  ~ValueTypes() override { ORN::CLog::Instance().Close(); }

  // Runs a chunk that returns one value, as text.
  std::string Eval(const std::string& code) { return ORN::Test::EvalLua(scripts.GetLuaState(), code); }
  void Run(const std::string& code) { scripts.DoString(code); }

  ORN::Test::TempDir dir;
  ORN::CScriptManager scripts;
};

TEST_F(ValueTypes, ListsIndexFromZero) {
  Run("d = vector_double(); d:push_back(1); d:push_back(2); d:push_back(3); d:erase(0)");
  EXPECT_EQ(Eval("d:size()"), "2");
  EXPECT_EQ(Eval("d:get(0)"), "2");
  // Lua reads the escape as a zero byte, so a length of 3 proves the string is not cut there.
  Run("s = vector_string(); s:push_back('a\\0b'); s:push_back('c')");
  EXPECT_EQ(Eval("#s:get(0)"), "3");
  Run("v = vector_vector(); v:push_back(Vector(1, 2))");
  EXPECT_EQ(Eval("v:get(0).y"), "2");
  Run("s:clear()");
  EXPECT_EQ(Eval("s:size()"), "0");
}

TEST_F(ValueTypes, IndexesOutsideTheListAreScriptErrors) {
  Run("d = vector_double(); d:push_back(5)");
  for (const char* bad : {"d:get(1)", "d:get(-1)", "d:erase(7)", "vector_string():get(0)"}) {
    const std::string result = Eval(bad);
    // Searching from position 0 makes this a prefix test.
    EXPECT_EQ(result.rfind("error: ", 0), 0u) << bad << " gave " << result;
  }
  EXPECT_EQ(Eval("d:size()"), "1");
}

TEST_F(ValueTypes, VectorsAndRects) {
  EXPECT_EQ(Eval("Vector(1, 2) == Vector(1, 2)"), "true");
  EXPECT_EQ(Eval("Vector(1, 2) == Vector(1, 3)"), "false");
  Run("w = Vector(1, 2) * 2; n = -Vector(1, 2); s = Vector(1, 2) + Vector(3, 4) - Vector(1, 1); q = Vector(4, 2) / 2");
  EXPECT_EQ(Eval("w.x .. ',' .. w.y"), "2,4");
  EXPECT_EQ(Eval("n.x .. ',' .. n.y"), "-1,-2");
  EXPECT_EQ(Eval("s.x .. ',' .. s.y"), "3,5");
  EXPECT_EQ(Eval("q.x .. ',' .. q.y"), "2,1");
  EXPECT_EQ(Eval("Vector(3, 4):Length()"), "5");
  // Rotate runs before r is compared, so equality shows that r itself was turned.
  Run("r = Vector(1, 0); same = r:Rotate(math.pi / 2) == r");
  EXPECT_EQ(Eval("same"), "true");
  EXPECT_EQ(Eval("math.floor(r.y + 0.5)"), "1");
  EXPECT_EQ(Eval("math.floor(Vector(0, 1):Angle(nil) * 1000)"), "1570");
  EXPECT_EQ(Eval("math.floor(Vector(0, 1):Angle() * 1000)"), "1570");
  // Floor rounds downwards: -1570.79 gives -1571, while +1570.79 above gives 1570.
  EXPECT_EQ(Eval("math.floor(Vector(1, 0):Angle(Vector(0, -1)) * 1000)"), "-1571");
  Run("rect = Rect(1, 2, 3, 4); rect.x2 = 10; empty = Rect()");
  EXPECT_EQ(Eval("rect.x1 + rect.y1 + rect.x2 + rect.y2"), "17");
  EXPECT_EQ(Eval("empty.x1"), "0");
}

}  // namespace
