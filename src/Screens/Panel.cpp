/*
 * Keeps the panel's charge going: every frame Update takes over a changed difficulty and then
 * counts the time left down through SetDelayTimer. That method also serves direct calls, so both
 * ways tell the script class of a new time by the same callbacks. Durations are worked out anew
 * from mode and difficulty at each use, and only the time left is stored.
 */
#include "src/Screens/Panel.h"

#include "Engine/Object/ObjectManager.h"
#include "Log/ErrorReport.h"
#include "Management/Screens/GameManager.h"
#include "src/Screens/SceneScreen.h"

namespace {

// The charge durations on "Hard", in seconds.
constexpr double kHintSeconds = 128.0;
constexpr double kSkipMinigameSeconds = 512.0;
constexpr double kSkipZoomMinigameSeconds = 256.0;

int CurrentDifficulty(const SSceneServices& services) {
  return services.gameManager ? services.gameManager->GetDifficulty() : ORN::EDifficulty::None;
}

}  // namespace

CPanel::CPanel(const std::string& name, lua_State* L, CSceneScreen* sceneScreen, const SSceneServices& services)
    : CScriptedScreen(name, L), sceneScreen_(sceneScreen), services_(services) {
  if (!sceneScreen) ORN::ReportFailedCheck("sceneScreen_", __FILE__, __LINE__, "");
  const int difficulty = CurrentDifficulty(services_);
  difficulty_ = difficulty == ORN::EDifficulty::None ? ORN::EDifficulty::Casual : difficulty;
}

// The captions belong to the scene tree; the panel only forgets them.
CPanel::~CPanel() = default;

CPanel* CPanel::Create(lua_State* L, const std::string& className, const std::string& scriptFile,
                       CSceneScreen* sceneScreen) {
  auto* panel = new CPanel(className, L, sceneScreen, SSceneServices::Current());
  try {
    panel->Load(className, scriptFile);
  } catch (...) {
    // The failure has been reported; the panel is not registered yet and goes here.
    delete panel;
    throw;
  }
  // Registered only after Load has succeeded, since the handler above deletes the panel. Without a
  // manager the panel is returned unregistered.
  if (ORN::CObjectManager* manager = ORN::CObjectManager::Instance()) manager->AddObject(panel);
  return panel;
}

CSceneScreen* CPanel::GetSceneScreen() const { return sceneScreen_.GetAlive(); }

void CPanel::Update(float seconds, ORN::SMouseHitContext& context) {
  CScriptedScreen::Update(seconds, context);
  if (!IsActive() || !IsAlive() || IsPaused()) return;
  // Comes before the countdown, so the frame's time is taken from the rescaled charge.
  OnDifficultyChanged();
  if (IsChargeMode(panelMode_) && delayTimer_ > 0.0f) {
    // Held at 0, which SetDelayTimer reports as a completed charge; the test above then stops the
    // countdown from reporting it again.
    SetDelayTimer(delayTimer_ > seconds ? delayTimer_ - seconds : 0.0f, panelMode_);
  }
}

bool CPanel::IsChargeMode(int mode) {
  switch (mode) {
    case EPanelMode::Hint:
    case EPanelMode::HintWithTaskList:
    case EPanelMode::SkipMinigame:
    case EPanelMode::HintWithTaskListToo:
    case EPanelMode::SkipZoomMinigame:
      return true;
    default:
      return false;
  }
}

void CPanel::SetPanelMode(int mode) {
  if (mode == panelMode_) return;
  // The script sees the old mode while it hears of the new one.
  CallScript("SetPanelMode", mode);
  panelMode_ = mode;
}

double CPanel::GetDifficultyFactor() const {
  switch (difficulty_) {
    case ORN::EDifficulty::Casual: return 6.0;
    case ORN::EDifficulty::Advanced: return 3.0;
    case ORN::EDifficulty::Hard: return 1.0;
    default:
      ORN_REPORT_ERROR("Unsupported difficulty - " + std::to_string(difficulty_));
      return 1.0;
  }
}

float CPanel::GetChargeDuration(int mode) const {
  if (mode == EPanelMode::None) mode = panelMode_;
  // Modes that charge nothing also get this base, so SetDelayTimer can divide by the duration in
  // any mode.
  double base = kHintSeconds;
  if (mode == EPanelMode::SkipMinigame) base = kSkipMinigameSeconds;
  if (mode == EPanelMode::SkipZoomMinigame) base = kSkipZoomMinigameSeconds;
  // On "Advanced" the mini-game skip takes 512 / 3, about 170.7 s.
  return static_cast<float>(base / GetDifficultyFactor());
}

void CPanel::SetDelayTimer(float seconds, int mode) {
  const float duration = GetChargeDuration(mode);
  if (IsChargeMode(mode)) {
    // The callbacks run while the timer still holds its old value.
    if (seconds > 0.0f) {
      if (seconds > duration) seconds = duration;
      CallScript("UpdateFilling", duration, seconds, mode);
    } else {
      // The second argument is true when 0 is set over 0, and false when a countdown has just
      // reached 0.
      CallScript("OnFillingComplete", mode, delayTimer_ == seconds);
    }
  }
  delayTimer_ = seconds;
  CallScript("SaveDelayTimerState", seconds / duration, mode);
}

void CPanel::OnDifficultyChanged() {
  const int difficulty = CurrentDifficulty(services_);
  if (difficulty == ORN::EDifficulty::None || difficulty == difficulty_) return;
  // Must be taken before difficulty_ changes, as the duration depends on it. A hint on "Hard" with
  // 64 of 128 s left keeps 0.5, which on "Casual" is about 10.7 of 21.3 s.
  const float left = delayTimer_ / GetChargeDuration(panelMode_);
  difficulty_ = difficulty;
  const float seconds = GetChargeDuration(panelMode_) * left;
  // Stored ahead of the callback, so a script that asks for the timer there gets the rescaled
  // time.
  if (IsChargeMode(panelMode_)) delayTimer_ = seconds;
  CallScript("DifficultyChanged", panelMode_);
  SetDelayTimer(seconds, panelMode_);
}
