/*
 * Each fake writes into one list of calls owned by the test, so the order of requests across
 * display, cursor and volumes can be compared as a whole. The host ties the others together: a
 * full-screen request changes the window state of the low-level engine, where it can be read back,
 * and the volumes are handed out through it. All of them hold references, so the list must outlive
 * the fakes, and the engine and volumes must outlive the host.
 */
#pragma once
// Stand-ins for what surrounds the game manager: a low-level engine whose settings file
// and display states are kept in memory, and an engine side that records what the
// manager asks of it (full screen, cursor mode, category volumes) in one list of calls.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Management/Screens/GameManagerHost.h"
#include "Management/Screens/VolumeCategories.h"
#include "tests/support/FakeLLE.h"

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

  // Answers the default for a setting that was never stored, as a settings file without that entry
  // would.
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
  // Stores and records the aspect correction and ignores other states; windowed changes through
  // the host instead.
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
  // The slots follow Index: sound, voice, music, ambient.
  float current[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  float target[4] = {0.5f, 0.5f, 0.5f, 1.0f};

  // Stores the clamped volume but records the one asked for, so -1 is kept as 0 and listed as -1.
  void SetVolume(EVolumeCategory category, float volume) override {
    current[Index(category)] = target[Index(category)] = Clamp(volume);
    calls_.push_back("set " + Name(category) + " " + Text(volume));
  }
  // Leaves current alone, which is how a test tells a glide from an immediate change.
  void TurnVolumeTo(EVolumeCategory category, float volume) override {
    target[Index(category)] = Clamp(volume);
    calls_.push_back("turn " + Name(category) + " " + Text(volume));
  }
  float GetVolumeTarget(EVolumeCategory category) const override { return target[Index(category)]; }
  static int Index(EVolumeCategory category) { return static_cast<int>(category); }

 private:
  static float Clamp(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
  static std::string Name(EVolumeCategory c) {
    static const char* names[] = {"Sound", "Voice", "Music", "Ambient"};
    return names[Index(c)];
  }
  // Cuts the six decimals of to_string: 0.250000 becomes 0.25, and 1.000000 becomes first 1. and
  // then 1. The point stops the trimming, so the zero of 0.000000 survives.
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
  // The request is recorded even when refused; a refusal shows in windowed staying as it was.
  // Leaving full screen is not refused.
  void SetFullScreen(bool fullScreen) override {
    calls_.push_back(std::string("fullscreen ") + (fullScreen ? "true" : "false"));
    if (!(fullScreen && lle_.refuseFullScreen)) lle_.windowed = !fullScreen;
  }
  void SetCursorMode(int mode) override { calls_.push_back("cursor " + std::to_string(mode)); }
  int GetMaxProfilesCount() override { return maxProfiles; }
  // Null stands for a game without an audio manager, so the manager has to check the pointer each
  // time it asks.
  IVolumeCategories* GetVolumeCategories() override { return withAudio ? &volumes_ : nullptr; }

 private:
  SettingsLLE& lle_;
  RecordingVolumes& volumes_;
  Calls& calls_;
  std::filesystem::path folder_;
};

}  // namespace Test
}  // namespace ORN
