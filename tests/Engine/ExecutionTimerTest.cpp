/*
 * Checks a timer that reports the seconds it has run, to a console callback and to the log, once
 * they reach its threshold. The first fixture puts a fake engine, a log file and a console
 * callback into global slots, and its destructor takes them out again. Most tests move time by
 * hand through lle.ticks, then compare the collected console texts, and often the Debug lines read
 * back from the log, with a list. The second fixture adds a script manager, so that Lua makes,
 * checks and garbage-collects timers too.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/LowLevelEngine.h"
#include "Engine/Profiler/ExecutionTimer.h"
#include "Log/Log.h"
#include "Scripting/ScriptManager.h"
#include "tests/support/FakeLLE.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::CExecutionTimer;

// The log's Debug lines, without their time.
std::vector<std::string> DebugLines(const std::string& log) {
  std::vector<std::string> lines;
  const std::string tag = ": Debug:   ";
  for (std::size_t at = log.find(tag); at != std::string::npos; at = log.find(tag, at + 1)) {
    const std::size_t from = at + tag.size();
    // Without a newline after the tag the search gives npos, and the length then reaches to the
    // end of the log.
    lines.push_back(log.substr(from, log.find('\n', from) - from));
  }
  return lines;
}

class ExecutionTimer : public ::testing::Test {
 protected:
  ExecutionTimer() {
    ORN::SetLowLevelEngine(&lle);
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
    CExecutionTimer::SetConsoleOutput([this](const std::string& text) { console.push_back(text); });
    // Ticks are milliseconds. The start is not 0, so a timer that did not subtract its own start
    // would report 5 s too much.
    lle.ticks = 5000.0;
  }
  // Runs before the members die, which matters: the callback pushes into console and the engine
  // pointer refers to lle. The level goes back to 5 because one test lowers it.
  ~ExecutionTimer() override {
    CExecutionTimer::SetConsoleOutput(nullptr);
    ORN::CLog::Instance().SetLevel(5);
    ORN::CLog::Instance().Close();
    ORN::SetLowLevelEngine(nullptr);
  }
  std::vector<std::string> Logged() { return DebugLines(ORN::Test::ReadFile(dir / "Log.log")); }

  ORN::Test::TempDir dir;
  ORN::Test::FakeLLE lle;
  std::vector<std::string> console;
};

TEST_F(ExecutionTimer, ReportsOnlyOnceTheThresholdIsReached) {
  struct Case {
    float threshold;
    double elapsedMs;
    bool reports;
  };
  // The threshold is inclusive: 500 ms against 0.5 s reports and 499 does not, while a threshold
  // of 0 reports with no time passed.
  const std::vector<Case> cases = {
      {0.5f, 499.0, false}, {0.5f, 500.0, true}, {0.5f, 1250.0, true},
      {0.0f, 0.0, true},    {2.0f, 1999.9, false},
  };
  for (const Case& c : cases) {
    const std::size_t before = console.size();
    lle.ticks = 5000.0;
    CExecutionTimer timer(c.threshold, "took %1%");
    lle.ticks += c.elapsedMs;
    EXPECT_NEAR(timer.GetElapsedTime(), c.elapsedMs / 1000.0, 1e-9);
    // Also keeps the destructor, at the end of this round, from adding a second line to the lists
    // compared below.
    timer.CheckAndStop();
    EXPECT_EQ(console.size() - before, c.reports ? 1u : 0u) << c.threshold << " after " << c.elapsedMs << " ms";
  }
  const std::vector<std::string> expected = {"took 0.5", "took 1.25", "took 0"};
  EXPECT_EQ(console, expected);
  EXPECT_EQ(Logged(), expected);
}

TEST_F(ExecutionTimer, ReportsAtItsEndUnlessStopped) {
  {
    CExecutionTimer timer(1.0f);  // default message
    lle.ticks += 2500.0;
  }
  {
    CExecutionTimer timer(1.0f, "stopped %1%");
    lle.ticks += 2500.0;
    timer.StopTimer();
  }
  {
    CExecutionTimer timer(1.0f, "checked %1%");
    lle.ticks += 1500.0;
    timer.CheckAndStop();  // reports now, not again at the end
    lle.ticks += 1500.0;
  }
  {
    CExecutionTimer timer(0.0f, "every check %1%");
    timer.CheckNow();
    lle.ticks += 250.0;
    timer.CheckNow();
  }  // and once more at the end
  const std::vector<std::string> expected = {"Execution takes: 2.5 sec.", "checked 1.5", "every check 0",
                                             "every check 0.25", "every check 0.25"};
  EXPECT_EQ(console, expected);
  EXPECT_EQ(Logged(), expected);
}

TEST_F(ExecutionTimer, MessagesTakeTheSecondsInPlaceOfEveryMarker) {
  struct Case {
    const char* message;
    double seconds;
    const char* text;
  };
  // Seconds are written with six significant digits, hence 1.23457e+06. Other percent signs are
  // plain text: in %%1%% the inner marker turns into 2 and the outer signs stay, giving %2%.
  const std::vector<Case> cases = {
      {"Execution takes: %1% sec.", 1.23456789, "Execution takes: 1.23457 sec."},
      {"%1%", 1234567.0, "1.23457e+06"},
      {"%1%", 0.000012345678, "1.23457e-05"},
      {"%1%", 42.0, "42"},
      {"from %1% to %1%", 0.5, "from 0.5 to 0.5"},
      {"%1%%1%", 3.0, "33"},
      {"no marker at all", 9.0, "no marker at all"},
      {"", 9.0, ""},
      {"100% done in %1% s", 2.0, "100% done in 2 s"},
      {"stray %", 2.0, "stray %"},
      {"%", 2.0, "%"},
      {"%1 %2% %%1%% 50%", 2.0, "%1 %2% %2% 50%"},
      {"Time loading: Scene. %1%", 2.25, "Time loading: Scene. 2.25"},
  };
  for (const Case& c : cases) EXPECT_EQ(CExecutionTimer::FormatReport(c.message, c.seconds), c.text) << c.message;
}

TEST_F(ExecutionTimer, DebugLevelDecidesTheLogNotTheConsole) {
  ORN::CLog::Instance().SetLevel(3);
  {
    CExecutionTimer timer(0.0f, "quiet %1%");
  }
  EXPECT_EQ(console, (std::vector<std::string>{"quiet 0"}));
  EXPECT_TRUE(Logged().empty());
}

TEST_F(ExecutionTimer, WithoutAConsoleOnlyTheLogHearsOfIt) {
  CExecutionTimer::SetConsoleOutput(nullptr);  // as while the engine shuts down
  {
    CExecutionTimer timer(0.0f, "late %1%");
  }
  EXPECT_TRUE(console.empty());
  EXPECT_EQ(Logged(), (std::vector<std::string>{"late 0"}));
}

TEST_F(ExecutionTimer, AFailingReportNeverLeavesTheDestructor) {
  CExecutionTimer::SetConsoleOutput([](const std::string&) { throw std::runtime_error("console gone"); });
  // The temporary dies while the exception unwinds, and its own end report throws as well. Were
  // that to leave the destructor, the program would terminate.
  EXPECT_THROW(CExecutionTimer(0.0f).CheckNow(), std::runtime_error);  // the caller hears of it...
  EXPECT_NO_THROW({ CExecutionTimer timer(0.0f, "%1% %"); });         // ...a destructor does not
  const std::string log = ORN::Test::ReadFile(dir / "Log.log");
  EXPECT_NE(log.find("Error:   Execution timer report failed: console gone"), std::string::npos) << log;
}

TEST_F(ExecutionTimer, WithoutALowLevelEngineTheSystemClockIsRead) {
  ORN::SetLowLevelEngine(nullptr);
  CExecutionTimer timer(1000.0f);
  const double elapsed = timer.GetElapsedTime();
  EXPECT_GE(elapsed, 0.0);
  EXPECT_LT(elapsed, 1000.0);
  timer.StopTimer();
}

// As a member of the derived class, scripts is destroyed before the base destructor clears the
// engine and console, so timers it still holds can end while both are in place.
class ExecutionTimerScript : public ExecutionTimer {
 protected:
  ExecutionTimerScript() : scripts({{"CExecutionTimer", &CExecutionTimer::RegisterScriptApi}}) {
    scripts.RegisterScriptApi();
  }
  void Run(const std::string& code) { scripts.DoString(code); }
  double Number(const std::string& expression) {
    lua_State* L = scripts.GetLuaState();
    EXPECT_EQ(luaL_dostring(L, ("return " + expression).c_str()), 0) << lua_tostring(L, -1);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
  }

  ORN::CScriptManager scripts;
};

TEST_F(ExecutionTimerScript, ScriptsMakeCheckAndStopTimers) {
  Run("quick = CExecutionTimer(0.5)");
  Run("named = CExecutionTimer(1, 'Loading took %1% s, 100% done')");
  Run("stopped = CExecutionTimer(0, 'never')");
  lle.ticks += 750.0;
  EXPECT_DOUBLE_EQ(Number("quick:GetElapsedTime()"), 0.75);
  // At 0.75 s quick has passed its 0.5 and reports, named is short of 1, and stopped stays silent
  // although its threshold is 0.
  Run("quick:CheckNow(); named:CheckNow(); stopped:StopTimer()");
  EXPECT_EQ(console, (std::vector<std::string>{"Execution takes: 0.75 sec."}));

  lle.ticks += 500.0;
  Run("named:CheckAndStop()");
  EXPECT_EQ(console.back(), "Loading took 1.25 s, 100% done");

  // Collected timers report at their end unless stopped.
  console.clear();
  // CheckNow left quick running, so it reports 1.25 s here; CheckAndStop and StopTimer have
  // silenced the other two.
  Run("quick = nil; named = nil; stopped = nil; collectgarbage('collect')");
  EXPECT_EQ(console, (std::vector<std::string>{"Execution takes: 1.25 sec."}));
}

TEST_F(ExecutionTimerScript, BadArgumentsAreScriptErrors) {
  for (const char* code : {"return CExecutionTimer()", "return CExecutionTimer('x', 'y', 'z')",
                           "return CExecutionTimer(1, {})"}) {
    lua_State* L = scripts.GetLuaState();
    EXPECT_NE(luaL_dostring(L, code), 0) << code;
    // Drops the error message that the failed chunk left on the stack.
    lua_settop(L, 0);
  }
  EXPECT_TRUE(console.empty());
}

}  // namespace
