#pragma once
// What the player-data tests share: the stand-ins of PlayerDataFakes.h, the log of the
// test's own with a count of failure hooks, and a Lua state with the player-data script
// classes and the global "GM".

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/LowLevelEngine.h"
#include "Engine/Saving/GameState.h"
#include "Engine/Script/ValueTypesScriptApi.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/Screens/GameManager.h"
#include "Management/Screens/VolumeCategories.h"
#include "Scripting/ScriptManager.h"
#include "tests/Management/PlayerData/PlayerDataFakes.h"
#include "tests/support/LogText.h"
#include "tests/support/LuaText.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

class PlayerDataTest : public ::testing::Test {
 protected:
  PlayerDataTest() {
    std::filesystem::create_directories(Players());
    CLog::Instance().SetFilePath(logDir / "Log.log");
    SetFailureHook([this] { ++failures; });
    SetLowLevelEngine(&lle);
  }
  ~PlayerDataTest() override {
    manager.reset();
    scripts.reset();
    SetLowLevelEngine(nullptr);
    SetFailureHook(nullptr);
    CLog::Instance().Close();
  }

  std::filesystem::path Players() const { return dir.Path() / "Players"; }

  // A new game manager over the test's folder (the old one, if any, is destroyed first
  // and saves its current player).
  CGameManager& NewManager() {
    manager.reset();
    auto made = std::make_unique<TestHost>(lle, volumes, calls, dir.Path());
    host = made.get();
    host->maxProfiles = maxProfiles;
    manager = std::make_unique<CGameManager>(std::move(made));
    return *manager;
  }
  CGameManager& LoadedManager() {
    NewManager().LoadPlayers();
    return *manager;
  }

  // A Lua state with the player-data classes and "GM" set to the manager.
  void StartScripts() {
    scripts = std::make_unique<CScriptManager>(std::vector<CScriptManager::RegistrarEntry>{
        {"values", &RegisterValueTypesScriptApi},
        {"CScreentManager", &CScreenManager::RegisterScriptApi},
        {"CGameManager", &CGameManager::RegisterScriptApi},
        {"CGameState", &CGameState::RegisterScriptApi}});
    scripts->RegisterScriptApi();
    PublishToScripts(scripts->GetLuaState(), manager.get());
  }
  void Run(const std::string& code) { scripts->DoString(code); }
  // The value of a Lua expression as text ("error: ..." when it fails).
  std::string Eval(const std::string& code) { return ORN::Test::EvalLua(scripts->GetLuaState(), code); }

  // The log's lines after the machine report.
  std::string Log() const { return LogAfterMachineReport(ReadFile(logDir / "Log.log")); }
  // An error report: "<source>(<line>): <text>" at level Error.
  bool Reported(const std::string& text) const { return HasErrorReport(Log(), text); }
  bool LoggedWarning(const std::string& text) const { return HasWarning(Log(), text); }
  bool LoggedInfo(const std::string& text) const { return Log().find("Info:    " + text + "\n") != std::string::npos; }

  // The names of the players' folder, in name order.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Players())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> PlayerNames() const {
    std::vector<std::string> names;
    for (const auto& player : manager->GetPlayers()) names.push_back(player->name_);
    return names;
  }

  TempDir dir;
  TempDir logDir;
  Calls calls;
  SettingsLLE lle{calls};
  RecordingVolumes volumes{calls};
  TestHost* host = nullptr;
  int maxProfiles = 10;
  int failures = 0;
  std::unique_ptr<CGameManager> manager;
  std::unique_ptr<CScriptManager> scripts;
};

}  // namespace Test
}  // namespace ORN
