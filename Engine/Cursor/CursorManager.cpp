/*
 * Keeps the named cursors and decides which one is current and whether the engine's picture, a
 * system cursor or nothing is shown. RegisterCursors fills the map; later changes come through
 * SetCustomCursor and SetCursorMode, which pass the result to the low-level engine. Update, meant
 * for each frame, applies a delayed change, advances the current animation and watches the mouse
 * leave and enter the window. The current cursor is a bare pointer into the map, so replacing or
 * clearing entries has to reset it.
 */
#include "Engine/Cursor/CursorManager.h"

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Log/ErrorReport.h"
#include "Scripting/ScriptManager.h"
#include "System/Utilities/SystemUtilities.h"
#include "lle/lle.h"

namespace ORN {
namespace {

lleCursor SystemArrow() {
  return SystemUtilities::LoadCursorResource(SystemUtilities::GetArrowCursorId(), nullptr);
}

}  // namespace

// The order matters: RegisterCursors loads the first kSystemCursorCount names from the system and
// the rest from the program's own module.
const char* const CCursorManager::kCursorNames[kCursorCount] = {
    "CursorDefault",           "CursorHand",
    "CursorHold",              "CursorClosed",
    "CursorGlass",             "CursorGears",
    "CursorDialog",            "CursorDirectionLeft",
    "CursorDirectionRight",    "CursorDirectionUp",
    "CursorDirectionDown",     "CursorDirectionLeftUp",
    "CursorDirectionLeftDown", "CursorDirectionRightUp",
    "CursorDirectionRightDown",
};

CCursorManager::CCursorManager() : cursors_(11) { cursors_.max_load_factor(1.0f); }

CCursorManager::~CCursorManager() {
  currentCursor_ = nullptr;
  cursors_.clear();
}

// Only stores the rule; the mode in force changes at the next SetCursorMode.
void CCursorManager::SetStreamingRule(bool streamingMode, bool forceCustomCursor) {
  streamingMode_ = streamingMode;
  forceCustomCursor_ = forceCustomCursor;
}

void CCursorManager::RegisterCursors(CScriptManager& scripts, const ResourceIdLookup& resourceIdByName) {
  PublishToScripts(scripts.GetLuaState());
  scripts.CallFunction("RegisterCursors");

  for (int i = 0; i < kCursorCount; ++i) {
    const std::string name = kCursorNames[i];
    auto cursor = std::make_unique<CCursor>(name);
    cursor->SetCustomImage(CreateCursorAnimation(scripts, name));

    const int id = resourceIdByName ? resourceIdByName(name) : 0;
    const SystemUtilities::ModuleHandle module = i < kSystemCursorCount ? nullptr : SystemUtilities::GetModuleHandle();
    cursor->SetSystemCursor(SystemUtilities::LoadCursorResource(id, module));

    std::unique_ptr<CCursor>& entry = cursors_[name];
    // The assignment below destroys the old cursor, so a current pointer to it would dangle.
    // Clearing it also keeps SetCustomCursor from taking the new cursor of the same name for the
    // one already set.
    if (entry && entry.get() == currentCursor_) currentCursor_ = nullptr;
    entry = std::move(cursor);
  }
  SetCustomCursor("CursorDefault");
}

const CCursor* CCursorManager::FindCursor(const std::string& name) const {
  const auto found = cursors_.find(name);
  return found == cursors_.end() ? nullptr : found->second.get();
}

void CCursorManager::SetCustomCursor(const std::string& name) {
  auto found = cursors_.find(name);
  if (found == cursors_.end()) {
    ORN_REPORT_ERROR(name + " - this cursor hasn't been registered.");
    // Known from now on, without a cursor: the same name is not reported again.
    found = cursors_.emplace(name, nullptr).first;
  }
  if (currentCursor_ && currentCursor_->GetName() == name) return;
  // For an unregistered name this passes null: no picture is drawn and the system arrow is set.
  SetCurrentCursor(found->second.get());
}

// One change can wait at a time; a later call replaces both name and delay, and an empty name
// cancels the wait.
void CCursorManager::SetCustomCursor(const std::string& name, float delay) {
  pendingCursorName_ = name;
  pendingDelay_ = delay;
}

void CCursorManager::SetCurrentCursor(CCursor* cursor) {
  if (cursor == currentCursor_) return;
  currentCursor_ = cursor;
  LLE* lle = GetLowLevelEngine();
  if (!lle) return;
  // Outside the system mode the arrow is set instead; ApplyModeSettings sets the cursor's own one
  // when that mode begins.
  const bool ownSystemCursor = cursor && cursor->GetSystemCursor() && cursorMode_ == ECursorMode::CursorSystem;
  lle->System_SetCursor(ownSystemCursor ? cursor->GetSystemCursor() : SystemArrow());
  SystemUtilities::RefreshCursorPosition();
}

void CCursorManager::SetCursorMode(int mode) { SetCursorMode(mode, false); }

void CCursorManager::SetCursorMode(int mode, bool reapply) {
  if (!ECursorMode::IsValid(mode)) {
    // Refused: a mode the manager cannot show would otherwise be reported every frame.
    ORN_REPORT_ERROR(std::to_string(mode) + " - unsupported cursor mode.");
    return;
  }
  // While streaming, the two modes that show the game's cursor collapse into one: without the
  // forced custom cursor, a request for Custom becomes CursorSystem. None and SystemArrow pass
  // unchanged.
  if (streamingMode_ && (mode == ECursorMode::Custom || mode == ECursorMode::CursorSystem)) {
    mode = forceCustomCursor_ ? ECursorMode::Custom : ECursorMode::CursorSystem;
  }
  // Compared after the streaming rule, so a request that is turned into the mode in force does
  // nothing.
  if (mode == cursorMode_ && !reapply) return;
  cursorMode_ = mode;
  ApplyModeSettings(mode);
}

void CCursorManager::ApplyModeSettings(int mode) {
  // Any mode change overrides the arrow ShowSystemArrow put up, so it may be shown again.
  systemArrowShown_ = false;
  LLE* lle = GetLowLevelEngine();
  if (!lle) return;
  switch (mode) {
    case ECursorMode::None:
    case ECursorMode::Custom:
      lle->System_SetStateBool(lleBoolState::HideCursor, true);
      break;
    case ECursorMode::CursorSystem:
      lle->System_SetStateBool(lleBoolState::HideCursor, false);
      lle->System_SetCursor(currentCursor_ && currentCursor_->GetSystemCursor() ? currentCursor_->GetSystemCursor()
                                                                                 : SystemArrow());
      break;
    case ECursorMode::SystemArrow:
      lle->System_SetStateBool(lleBoolState::HideCursor, false);
      lle->System_SetCursor(SystemArrow());
      break;
    default:
      break;
  }
  SystemUtilities::RefreshCursorPosition();
}

void CCursorManager::Update(float seconds) {
  if (!pendingCursorName_.empty()) {
    pendingDelay_ -= seconds;
    // A delay of 0.05 with frames of 0.02 leaves 0.03, 0.01, then -0.01: the cursor changes in the
    // third frame.
    if (!(pendingDelay_ > 0.0f)) {  // a delay that is no number does not wait for ever
      pendingDelay_ = 0.0f;
      const std::string name = std::move(pendingCursorName_);
      // A moved-from string has no guaranteed content; left non-empty, it would start the change
      // again.
      pendingCursorName_.clear();
      SetCustomCursor(name);
    }
  }
  // Comes after the delayed change, so a cursor set in this frame has its animation advanced at
  // once.
  if (currentCursor_) {
    CAnimation* image = currentCursor_->GetCustomImage();
    if (image && image->IsPlaying()) image->Update(seconds);
  }
  if (trackMouseNotOverWindow_) CheckMouseOverWindow();
}

// Acts on the two crossings: leaving saves the mode and switches to None, entering restores the
// saved mode through SetCursorMode, where the streaming rule applies again.
void CCursorManager::CheckMouseOverWindow() {
  LLE* lle = GetLowLevelEngine();
  if (!lle) return;
  if (lle->Input_IsMouseOver()) {
    if (mouseOutsideWindow_) {
      mouseOutsideWindow_ = false;
      // Even the mode kept outside (none) is applied again: the arrow shown there goes.
      SetCursorMode(modeBeforeLeaving_, true);
    }
    return;
  }
  if (!mouseOutsideWindow_) {
    mouseOutsideWindow_ = true;
    modeBeforeLeaving_ = cursorMode_;
    if (cursorMode_ != ECursorMode::None) {
      // Straight to no cursor: the streaming rule has no say outside the window.
      cursorMode_ = ECursorMode::None;
      ApplyModeSettings(ECursorMode::None);
    }
  }
  // Repeated every frame outside, because the pointer may move between another window covering the
  // client area and the open desktop.
  if (lle->System_GetStateBool(lleBoolState::Windowed)) ShowSystemArrow();
}

// Leaves cursorMode_ as it is, so the arrow is a temporary display on top of the mode.
// CheckMouseOverWindow has already returned if there is no engine, hence no test here.
void CCursorManager::ShowSystemArrow() {
  if (SystemUtilities::IsCursorOverClient()) {
    // Over the client area, under another window: that window shows its own cursor.
    systemArrowShown_ = false;
    return;
  }
  // Once per stay outside: putting the pointer back every frame would fight the user.
  if (systemArrowShown_ || cursorMode_ == ECursorMode::SystemArrow) return;
  LLE* lle = GetLowLevelEngine();
  lle->System_SetStateBool(lleBoolState::HideCursor, false);
  lle->System_SetCursor(SystemArrow());
  SystemUtilities::RefreshCursorPosition();
  systemArrowShown_ = true;
}

void CCursorManager::Render(float x, float y) {
  // The cursor itself draws only in the custom mode; in the others this call has no visible
  // effect.
  if (currentCursor_ && cursorVisible_) currentCursor_->Render(cursorMode_, x, y);
}

void CCursorManager::EnsureSystemCursorHidden() {
  LLE* lle = GetLowLevelEngine();
  // Asks the engine for its actual state instead of relying on cursorMode_, and writes only when
  // the two differ.
  if (lle && !lle->System_GetStateBool(lleBoolState::HideCursor)) {
    lle->System_SetStateBool(lleBoolState::HideCursor, true);
  }
}

}  // namespace ORN
