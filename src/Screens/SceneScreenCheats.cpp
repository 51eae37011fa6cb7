// The scene screen's developer aids, alive only in the game manager's cheat mode: the
// tints of task and area objects, and the keys (Windows key numbers, as the platform
// layer gives them):
//   Tab          shows or hides the tints (not while the console is shown)
//   H (held)     completes the panel's running charge
//   G, Ctrl+H    a hint, in the panel's hint modes
//   Space (held) finds every task, one after another
//   Enter        finds one task (not when the Enter belongs to the console)
//   Ctrl+P       steps the current player's difficulty

#include <string>

#include "Engine/Animation/Animation.h"
#include "Engine/Console/Console.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/GameObject.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/Screens/GameManager.h"
#include "System/KeyMap.h"
#include "lle/lle.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"

namespace {

namespace VirtualKey = ORN::System::VirtualKey;

constexpr std::uint32_t kTaskObjectTint = 0xFF008888u;
constexpr std::uint32_t kPlainColour = 0xFFFFFFFFu;
// Nearly transparent: hidden areas still take the mouse.
constexpr std::uint32_t kHiddenAreaColour = 0x01FFFFFFu;
constexpr int kTintBlend = 3;  // texture colour plus vertex colour, alpha blended
constexpr int kPlainBlend = 2;

struct SAreaTint {
  const char* prefix;
  std::uint32_t tint;
};
// The first prefix a name starts with wins.
constexpr SAreaTint kAreaTints[] = {
    {"area_scene", 0x510000FFu}, {"area_zoom", 0x5100FFFFu}, {"area_ho", 0x51FFFF00u},  {"area_item", 0x5100FF77u},
    {"area_apply", 0x5100FF00u}, {"area_click", 0x51FF00FFu}, {"area_note", 0x51FF00FFu}, {"area_bbt", 0x51FF77FFu},
    {"area_get", 0x51FFFF00u},   {"area_drop", 0x51FFFF77u},
};
constexpr std::uint32_t kOtherAreaTint = 0x51FF0000u;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

const char* DifficultyName(int difficulty) {
  switch (difficulty) {
    case ORN::EDifficulty::Casual: return "Casual";
    case ORN::EDifficulty::Advanced: return "Advanced";
    case ORN::EDifficulty::Hard: return "Hard";
    default: return "";
  }
}

bool IsConsoleShown() {
  const ORN::CConsole* console = ORN::CConsole::Existing();
  return console && console->IsVisible();
}

}  // namespace

std::uint32_t CSceneScreen::GetAreaTint(const std::string& name) {
  for (const SAreaTint& area : kAreaTints) {
    if (StartsWith(name, area.prefix)) return area.tint;
  }
  return kOtherAreaTint;
}

void CSceneScreen::ShowActiveAreas(bool show) {
  if (!services_.gameManager || !services_.gameManager->IsCheatMode()) {
    ORN::ReportFailedCheck("_GAME_MANAGER->IsCheatMode()", __FILE__, __LINE__, "");
  }
  for (ORN::CGameObject* object : GetObjects()) {
    ORN::CAnimation* animation = object->GetAnimation();
    if (!animation) continue;
    const std::string& name = object->GetName();
    if (IsHoTaskObject(name)) {
      animation->SetBlendMode(show ? kTintBlend : kPlainBlend);
      animation->SetAllColors(show ? kTaskObjectTint : kPlainColour);
    } else if (StartsWith(name, "area")) {
      animation->SetAllColors(show ? GetAreaTint(name) : kHiddenAreaColour);
    }
  }
}

void CSceneScreen::Update(float seconds, ORN::SMouseHitContext& context) {
  CScriptedScreen::Update(seconds, context);
  if (!IsActive() || !IsAlive() || IsPaused()) return;
  if (!services_.gameManager || !services_.gameManager->IsCheatMode()) return;
  HandleDeveloperKeys();
}

void CSceneScreen::HandleDeveloperKeys() {
  LLE* lle = ORN::GetLowLevelEngine();
  if (!lle) return;
  ORN::CGameManager* manager = services_.gameManager;
  const bool ctrl = lle->Input_GetKeyState(VirtualKey::Control);

  if (lle->Input_KeyDown(VirtualKey::Tab) && !IsConsoleShown()) {
    const bool show = !manager->IsShowActiveAreas();
    manager->SetShowActiveAreas(show);
    ShowActiveAreas(show);
  }
  if (lle->Input_GetKeyState('H')) {
    CPanel* panel = GetPanel();
    if (panel && panel->GetDelayTimer() != 0.0f) panel->SetDelayTimer(0.0f, panel->GetPanelMode());
  }
  if (!IsAlive()) return;
  if (lle->Input_KeyDown('G') || (ctrl && lle->Input_KeyDown('H'))) {
    CPanel* panel = GetPanel();
    const int mode = panel ? panel->GetPanelMode() : EPanelMode::None;
    if (mode == EPanelMode::Hint || mode == EPanelMode::HintWithTaskList || mode == EPanelMode::HintWithTaskListToo) {
      ORN::CallLuaMethod(panel->GetScriptedObject(), "OnButtonHintPress");
    }
  }
  if (!IsAlive()) return;
  if (lle->Input_GetKeyState(VirtualKey::Space)) FindAllHoTaskObjects();
  if (!IsAlive()) return;
  if (lle->Input_KeyDown(VirtualKey::Return)) {
    const ORN::CConsole* console = ORN::CConsole::Existing();
    const bool consoleEnter = IsConsoleShown() && (!console->GetInputLine().empty() || console->HasRunCommandThisFrame());
    if (!consoleEnter) FindRandomHoTaskObject();
  }
  if (!IsAlive()) return;
  if (ctrl && lle->Input_KeyDown('P')) StepDifficulty();
}

void CSceneScreen::StepDifficulty() {
  ORN::CPlayerProfile* player = services_.gameManager->GetCurrentPlayer();
  const int difficulty = player ? player->settings_.difficulty_ : ORN::EDifficulty::None;
  int next = difficulty;
  switch (difficulty) {
    case ORN::EDifficulty::None:
    case ORN::EDifficulty::Casual: next = ORN::EDifficulty::Advanced; break;
    case ORN::EDifficulty::Advanced: next = ORN::EDifficulty::Hard; break;
    case ORN::EDifficulty::Hard: next = ORN::EDifficulty::Casual; break;
    default: ORN_REPORT_ERROR("Unsupported difficulty."); break;
  }
  if (player) player->settings_.difficulty_ = static_cast<ORN::EDifficulty::enum_type>(next);
  if (ORN::CConsole* console = ORN::CConsole::Instance()) {
    console->AddOutput(std::string("Difficulty: ") + DifficultyName(next));
  }
}
