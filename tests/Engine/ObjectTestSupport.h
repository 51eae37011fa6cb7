#pragma once
// What the scene-object tests share: an object manager, a Lua state with the object and
// value script classes, the log of the test's own and a count of failure hooks.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "Engine/Object/Object.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Script/ValueTypesScriptApi.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Scripting/ScriptManager.h"
#include "tests/support/LogText.h"
#include "tests/support/LuaText.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

class ObjectTest : public ::testing::Test {
 protected:
  explicit ObjectTest(std::vector<CScriptManager::RegistrarEntry> extra = {})
      : scripts(Registrars(std::move(extra))) {
    CLog::Instance().SetFilePath(dir / "Log.log");
    SetFailureHook([this] { ++failures; });
    scripts.RegisterScriptApi();
  }
  ~ObjectTest() override {
    SetFailureHook(nullptr);
    CLog::Instance().Close();
  }

  // A plain object registered with the manager, as "CreateObject" makes it.
  CObject* Make(const std::string& name, CObject* parent = nullptr) {
    auto* object = new CObject();
    manager.AddObject(object);
    object->SetName(name);
    object->AttachTo(parent);
    return object;
  }
  // Runs a chunk; a failure is reported as a script error.
  void Run(const std::string& code) { scripts.DoString(code); }
  // The value of an expression as text, or "error: " and the message.
  std::string Eval(const std::string& code) { return ORN::Test::EvalLua(scripts.GetLuaState(), code); }
  std::string Log() const { return ReadFile(dir / "Log.log"); }
  // An error report: "<source>(<line>): <text>" at level Error.
  bool Reported(const std::string& text) const { return HasErrorReport(Log(), text); }

  TempDir dir;
  int failures = 0;
  CObjectManager manager;
  CScriptManager scripts;

 private:
  static std::vector<CScriptManager::RegistrarEntry> Registrars(std::vector<CScriptManager::RegistrarEntry> extra) {
    std::vector<CScriptManager::RegistrarEntry> all = {{"values", &RegisterValueTypesScriptApi},
                                                       {"CObject", &CObject::RegisterScriptApi}};
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  }
};

}  // namespace Test
}  // namespace ORN
