#pragma once
// The task panel of a hidden-object scene: a scripted screen (class "LPanel" of
// "Screens/Panel.lua") that the scene screen makes for itself and keeps as its child. Its
// looks, buttons and effects live in its script class; the native class keeps what the
// class must not lose and computes what it must not compute itself:
//
// - the panel mode (an integer for scripts). The charge modes 1, 2 and 7 charge the hint
//   (128 s on "Hard"), 4 the skip of a mini-game (512 s), 8 the skip of a zoom mini-game
//   (256 s); 2 and 7 also show the scene's task list. Any other mode charges nothing.
// - the delay timer, the seconds left of the running charge, counted down every frame
//   while the mode charges. The charge durations are the mode's base divided by the
//   difficulty's factor (6 "Casual", 3 "Advanced", 1 "Hard"); a change of the current
//   player's difficulty rescales a running charge so that it keeps the fraction it had
//   left.
// - the task list: one caption (a text object) per active task of the scene, laid out in
//   columns (see PanelTaskList.cpp).
//
// Every change is reported to the script class by fixed method names, each called only
// while the class instance is neither nil nor false:
//   "SetPanelMode"(new mode)                       before the mode changes
//   "UpdateFilling"(duration, time left, mode)     a positive time set for a charge mode
//   "OnFillingComplete"(mode, unchanged)           a time of 0 or less set for a charge mode
//   "SaveDelayTimerState"(fraction left, mode)     after every time set
//   "DifficultyChanged"(mode)                      the panel took a new difficulty
// and, for the task list: "GetHoTaskListStartX", "GetHoTaskListStartY",
// "GetDefaultHoTaskListCols", "GetHoTaskCaptionsDY", "GetHoTaskListWidth",
// "GetHoTaskListBgObject", "GetDefaultHoTaskListFontScale", "GetActionHoTaskColor",
// "GetOrdinaryHoTaskColor" and "StrikeOutHoTask"(caption, at build); the captions' font
// comes from the global function "GetHOFontName".

#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Object/ObjectRef.h"
#include "Engine/Screens/ScriptedScreen.h"
#include "Management/ResourceManagement/ResourceTypes.h"
#include "lle/lleVector.h"
#include "src/Screens/SceneServices.h"

class CHoTask;
class CSceneScreen;

namespace ORN {
class CTextObject;
}

// The panel's modes, as scripts pass them.
struct EPanelMode {
  enum enum_type {
    None = 0,
    Hint = 1,
    HintWithTaskList = 2,
    SkipMinigame = 4,
    HintWithTaskListToo = 7,
    SkipZoomMinigame = 8,
  };
};

class CPanel : public ORN::CScriptedScreen {
 public:
  static constexpr const char* kClassName = "LPanel";
  static constexpr const char* kScriptFile = "Screens/Panel.lua";

  // The difficulty of the current player (or 1, "Casual", without one). A panel without
  // a scene screen is reported; it has no task list.
  CPanel(const std::string& name, lua_State* L, CSceneScreen* sceneScreen, const SSceneServices& services);
  ~CPanel() override;

  // A panel for the scene screen, named after the class, loaded from the script file and
  // registered with the object manager.
  static CPanel* Create(lua_State* L, const std::string& className, const std::string& scriptFile,
                        CSceneScreen* sceneScreen);

  // The scripted screen's update; then, while the panel is active, alive and not paused,
  // the difficulty check and the countdown of a running charge.
  void Update(float seconds, ORN::SMouseHitContext& context) override;

  // Null once the scene screen is gone.
  CSceneScreen* GetSceneScreen() const;

  // Modes and the charge.
  static bool IsChargeMode(int mode);
  void SetPanelMode(int mode);
  int GetPanelMode() const { return panelMode_; }
  // Sets the delay timer (seconds) for the mode, 0 standing for the current mode; a
  // positive time for a charge mode is held to the mode's charge duration.
  void SetDelayTimer(float seconds, int mode);
  float GetDelayTimer() const { return delayTimer_; }
  float GetHintChargeDuration() const { return GetChargeDuration(EPanelMode::Hint); }
  float GetSkipMinigameChargeDuration() const { return GetChargeDuration(EPanelMode::SkipMinigame); }
  float GetSkipZoomMinigameChargeDuration() const { return GetChargeDuration(EPanelMode::SkipZoomMinigame); }
  // The mode's base duration over the difficulty's factor; mode 0 stands for the current one.
  float GetChargeDuration(int mode) const;
  // 6, 3 or 1 for the difficulties 1, 2 and 3; 1 (reported) for any other.
  double GetDifficultyFactor() const;
  int GetDifficulty() const { return difficulty_; }
  // Takes the current player's difficulty when it is set and differs from the panel's,
  // keeping the fraction left of the charge.
  void OnDifficultyChanged();

  // The task list (PanelTaskList.cpp).
  // In the modes 2 and 7: destroys the captions and builds one per active task of the
  // scene (a column count below 1 counts as 1; without the font nothing is built). A
  // colour text that is no colour throws boost::bad_lexical_cast.
  void FillHoTaskList();
  // Refreshes the task's caption (count, colour) and, when the task is done, has the
  // script strike it out. A task without caption is reported in the modes that show the
  // list.
  void StrikeOutHoTask(const CHoTask& task);
  // The caption's text, scale and colour for the task.
  void UpdateHoTaskText(const CHoTask& task, ORN::CTextObject& caption);
  // The screen position of the task's caption; (0, 0) (reported) without one.
  lleVector GetHoTaskTextPos(const std::string& name);
  void SetHoTaskListVisible(bool visible);
  bool IsHoTaskListVisible() const { return hoTaskListVisible_; }
  // The caption of the task name while it is alive; null otherwise.
  ORN::CTextObject* GetHoTaskCaption(const std::string& name) const;

  static void RegisterScriptApi(lua_State* L);

 private:
  using CaptionRef = ORN::CObjectRef<ORN::CTextObject>;

  // Destroys every caption the panel made for its list and forgets them.
  void DestroyCaptions();
  // The shared font that the global "GetHOFontName" names; null when there is none.
  ORN::FontPtr GetHoTaskListFont() const;

  std::unordered_map<std::string, CaptionRef> hoTaskStringsMap_;
  // Captions of tasks whose name another task had already: shown, never listed, destroyed
  // with the list.
  std::vector<CaptionRef> unlistedCaptions_;
  ORN::CObjectRef<CSceneScreen> sceneScreen_;
  SSceneServices services_;
  int panelMode_ = EPanelMode::None;
  int difficulty_ = 1;
  float delayTimer_ = 0.0f;
  bool hoTaskListVisible_ = false;
};
