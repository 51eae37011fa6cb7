#pragma once
// What the player-data tests share: a low-level engine whose settings file and display
// states are kept in memory, an engine side for the game manager that records what the
// manager asks of it (full screen, cursor mode, category volumes) in one list of calls,
// the log of the test's own with a count of failure hooks, and a Lua state with the
// player-data script classes and the global "GM".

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
#include "tests/support/FakeLLE.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

using Calls = std::vector<std::string>;

class SettingsLLE : public FakeLLE {
 public:
  explicit SettingsLLE(Calls& calls) : calls_(calls) {}
  std::map<std::string, int> settings;  // "Section.Name"
  bool windowed = true;
  bool aspectCorrection = false;
  bool refuseFullScreen = false;  // the display does not allow the switch

  int Settings_GetInt(const std::string& section, const std::string& name, int def) override {
    const auto found = settings.find(section + "." + name);
    return found == settings.end() ? def : found->second;
  }
  void Settings_SetInt(const std::string& section, const std::string& name, int value) override {
    settings[section + "." + name] = value;
  }
  bool System_GetStateBool(lleBoolState::enum_type state) override {
    if (state == lleBoolState::Windowed) return windowed;
    if (state == lleBoolState::AspectCorrection) return aspectCorrection;
    return false;
  }
  void System_SetStateBool(lleBoolState::enum_type state, bool value) override {
    if (state == lleBoolState::AspectCorrection) {
      aspectCorrection = value;
      calls_.push_back(std::string("aspect ") + (value ? "true" : "false"));
    }
  }

 private:
  Calls& calls_;
};

class RecordingVolumes : public IVolumeCategories {
 public:
  explicit RecordingVolumes(Calls& calls) : calls_(calls) {}
  float current[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  float target[4] = {0.5f, 0.5f, 0.5f, 1.0f};

  void SetVolume(EVolumeCategory::enum_type category, float volume) override {
    current[category] = target[category] = Clamp(volume);
    calls_.push_back("set " + Name(category) + " " + Text(volume));
  }
  void TurnVolumeTo(EVolumeCategory::enum_type category, float volume) override {
    target[category] = Clamp(volume);
    calls_.push_back("turn " + Name(category) + " " + Text(volume));
  }
  float GetVolumeTarget(EVolumeCategory::enum_type category) const override { return target[category]; }

 private:
  static float Clamp(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
  static std::string Name(EVolumeCategory::enum_type c) {
    static const char* names[] = {"Sound", "Voice", "Music", "Ambient"};
    return names[c];
  }
  static std::string Text(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  Calls& calls_;
};

class TestHost : public IGameManagerHost {
 public:
  TestHost(SettingsLLE& lle, RecordingVolumes& volumes, Calls& calls, std::filesystem::path folder)
      : lle_(lle), volumes_(volumes), calls_(calls), folder_(std::move(folder)) {}
  bool releaseBuild = true;
  bool cheatsForbidden = false;
  int maxProfiles = 10;
  bool withAudio = true;

  std::filesystem::path GetSavesPath() const override { return folder_ / "Players"; }
  std::filesystem::path GetUserDataPath() const override { return folder_; }
  bool IsReleaseBuild() const override { return releaseBuild; }
  bool AreCheatsForbidden() const override { return cheatsForbidden; }
  void SetFullScreen(bool fullScreen) override {
    calls_.push_back(std::string("fullscreen ") + (fullScreen ? "true" : "false"));
    if (!(fullScreen && lle_.refuseFullScreen)) lle_.windowed = !fullScreen;
  }
  void SetCursorMode(int mode) override { calls_.push_back("cursor " + std::to_string(mode)); }
  int GetMaxProfilesCount() override { return maxProfiles; }
  IVolumeCategories* GetVolumeCategories() override { return withAudio ? &volumes_ : nullptr; }

 private:
  SettingsLLE& lle_;
  RecordingVolumes& volumes_;
  Calls& calls_;
  std::filesystem::path folder_;
};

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
        {"CGameManager", &CGameManager::RegisterScriptApi},
        {"CGameState", &CGameState::RegisterScriptApi}});
    scripts->RegisterScriptApi();
    PublishToScripts(scripts->GetLuaState(), manager.get());
  }
  void Run(const std::string& code) { scripts->DoString(code); }
  // The value of a Lua expression as text ("error: ..." when it fails).
  std::string Eval(const std::string& code) {
    lua_State* L = scripts->GetLuaState();
    if (luaL_dostring(L, ("return tostring(" + code + ")").c_str()) != 0) {
      std::string message = lua_tostring(L, -1);
      lua_pop(L, 1);
      return "error: " + message;
    }
    std::string result = lua_tostring(L, -1);
    lua_pop(L, 1);
    return result;
  }

  // The log's lines after the machine report.
  std::string Log() const {
    const std::string text = ReadFile(logDir / "Log.log");
    const std::size_t report = text.find("Resource path: ");
    return report == std::string::npos ? text : text.substr(report);
  }
  // An error report: "<source>(<line>): <text>" at level Error.
  bool Reported(const std::string& text) const {
    const std::string log = Log();
    const std::size_t at = log.find("): " + text + "\n");
    return at != std::string::npos && log.rfind("Error:   ", at) != std::string::npos;
  }
  bool LoggedWarning(const std::string& text) const {
    return Log().find("Warning: " + text + "\n") != std::string::npos;
  }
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
