// What the engine does while the frame loop runs: the per-frame update and drawing, the
// reactions to focus, close and display-mode changes, and the small operations the
// scripts call.

#include <algorithm>

#include "Audio/AudioManager.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Config/EngineConfig.h"
#include "Engine/Console/Console.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Engine.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Profiler/Profiler.h"
#include "Helpers/FileUtilities.h"
#include "Log/ErrorReport.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Management/Screens/GameManager.h"
#include "Management/Timer/Timer.h"
#include "Scripting/ScriptManager.h"
#include "Strings/StringManager.h"
#include "System/Utilities/MessageBoxes.h"
#include "System/Utilities/ProcessPriority.h"
#include "System/Utilities/SystemUtilities.h"
#include "System/Video/TheoraVideoManager.h"

namespace ORN {
namespace {

// After a focus loss the game gets this long to come back before it is paused.
constexpr float kFocusLossDelay = 0.6f;

// LosingFocus and Inactive count as running too. Frames therefore go on being handled after a
// focus loss, which the delayed second half of that loss depends on.
bool Running(EEngineState::enum_type state) {
  return state != EEngineState::Created && state != EEngineState::ShuttingDown;
}

}  // namespace

// The result is the exit flag alone: Exit() stops nothing itself, it sets exitRequested_, and the
// low-level loop receives it with the next frame's result, even when the state makes the rest of
// the update be skipped.
bool CEngine::EngineUpdate() {
  ORN_PROFILE_ZONE("ORN::CEngine::EngineUpdate");
  if (!Running(state_)) return exitRequested_;
  const float seconds = lle_->Timer_GetDelta();
  {
    ORN_PROFILE_ZONE("UpdateMouseAndCursor");
    // The mouse is read first, so the timer callbacks, objects and application code that run later
    // in the frame all work with this frame's position.
    UpdateMouseAndCursor();
    if (cursorManager_->GetCursorMode() == ECursorMode::Custom) cursorManager_->EnsureSystemCursorHidden();
  }
  {
    ORN_PROFILE_ZONE("GlobalTimerUpdate");
    // The global timer stays outside the foreground check below. CompleteFocusLoss is one of its
    // callbacks and has to fire while the window is behind others.
    globalTimer_->Update(seconds);
  }
  // OnFocusLost switches RunWhileInactive on, so this block keeps running behind other windows
  // until CompleteFocusLoss switches it off again. From then on only the mouse and the global
  // timer are updated until the window is back in front.
  if (IsWindowInFront() || lle_->System_GetStateBool(lleBoolState::RunWhileInactive)) {
    {
      ORN_PROFILE_ZONE("ObjectManagerUpdate");
      // OnFocusGain sets this flag, and it drops exactly one object update together with its
      // delta. Video, audio, cursor and the application still advance by that delta.
      if (skipObjectUpdate_) {
        skipObjectUpdate_ = false;
      } else if (objectManager_) {
        objectManager_->Update(seconds);
      }
    }
    videoManager_->Update(seconds);
    {
      ORN_PROFILE_ZONE("AudioManagerUpdate");
      if (audioManager_) audioManager_->Update(seconds);
    }
    {
      ORN_PROFILE_ZONE("CursorManagerUpdate");
      cursorManager_->Update(seconds);
    }
    ORN_PROFILE_ZONE("EngineUpdate");
    Update(seconds);
  }
  return exitRequested_;
}

bool CEngine::EngineRender() {
  ORN_PROFILE_ZONE("ORN::CEngine::EngineRender");
  if (!Running(state_)) return false;
  // When the scene cannot begin, the frame is left before any clipping starts, so there is neither
  // a clip to close nor a scene to end.
  if (!lle_->Gfx_BeginScene(nullptr)) return false;
  ORN_PROFILE_ZONE("SceneRender");
  {
    ORN_PROFILE_ZONE("ObjectManagerClear");
    lle_->Gfx_Clear(backgroundColour_, backgroundQuad_.get());
  }
  {
    ORN_PROFILE_ZONE("ObjectManagerBeginClipping");
    BeginClipping();
  }
  if (objectManager_) {
    ORN_PROFILE_ZONE("ObjectManagerRender");
    objectManager_->Render();
  }
  {
    ORN_PROFILE_ZONE("EngineRenderRender");
    BeginClipping();
    // The cursor is drawn before the application's Render, so whatever that hook draws lies on top
    // of it. The inner clipping pair sits inside the outer one, and each BeginClipping needs its
    // own EndClipping.
    RenderCursor();
    Render();
    EndClipping();
  }
  {
    ORN_PROFILE_ZONE("ObjectManagerEndClipping");
    EndClipping();
  }
  ORN_PROFILE_ZONE("SceneRenderPresentation");
  lle_->Gfx_EndScene();
  return false;
}

void CEngine::RenderCursor() {
  // The pointer over a letterbox band is taken at the picture's edge; the cursor drawn
  // there reaches into the band and is seen whole.
  lle_->Gfx_SetClippingToScreen();
  cursorManager_->Render(mousePosition_.x, mousePosition_.y);
  RestoreClipping();
}

// Toggles the console on its key. The base IsReleaseBuild returns true, so this works only in an
// application that overrides it. The console is stopped before it is hidden and started before it
// is shown.
void CEngine::Update(float) {
  if (IsReleaseBuild() || !lle_->Input_KeyDown(CConsole::kConsoleKey)) return;
  CConsole* console = CConsole::Instance();
  if (!console) return;
  if (console->IsVisible()) {
    console->Stop();
    console->SetVisible(false);
  } else {
    console->Go();
    console->SetVisible(true);
  }
}

bool CEngine::OnInactiveFrame() { return false; }

// First half of a focus loss: it hides the cursor, warns objects and scripts, and leaves the
// actual pause to CompleteFocusLoss 0.6 seconds later. A return within that time sets the state to
// Active, and the callback then does nothing. Before initialisation only the cursor and the state
// change. Test mode ignores focus altogether.
bool CEngine::OnFocusLost() {
  if (testMode_ || !Running(state_)) return false;
  cursorManager_->SetCursorVisible(false);
  state_ = EEngineState::LosingFocus;
  if (initialised_) {
    if (objectManager_) objectManager_->OnApplicationFocusLost();
    CallApplicationManager("AppFocusWillBeLost");
    // The global timer advances only in EngineUpdate, so frames must keep coming in the background
    // or the callback added below would not be reached.
    lle_->System_SetStateBool(lleBoolState::RunWhileInactive, true);
    // Frees the system pointer for other windows. mouseMoveBlocked_ itself stays set, so
    // UpdateMouseAndCursor pins the pointer again once the window is in front.
    if (mouseMoveBlocked_) SystemUtilities::ClipCursorToRect(nullptr);
    globalTimer_->AddCallback([this] { CompleteFocusLoss(); }, kFocusLossDelay);
  }
  return false;
}

void CEngine::CompleteFocusLoss() {
  // Regaining focus does not remove the callback from the timer; this check is what turns a late
  // one away.
  if (state_ != EEngineState::LosingFocus) return;
  if (!IsWindowInFront() && objectManager_) objectManager_->NotifyApplicationFocusLost();
  CallApplicationManager("AppFocusLost");
  bool fullyInitialised = false;
  if (scriptManager_ && scriptApplicationManager_.IsTrue()) {
    fullyInitialised = scriptManager_->CallMethodForBool(scriptApplicationManager_, "IsAppFullyInitialized");
  }
  // Background frames stop only once the scripts say the application is fully initialised. Without
  // a script manager or an application manager object the answer stays false, and the engine goes
  // on running in the background.
  if (fullyInitialised) lle_->System_SetStateBool(lleBoolState::RunWhileInactive, false);
  if (audioManager_) audioManager_->PauseAll();
  state_ = EEngineState::Inactive;
}

bool CEngine::OnFocusGain() {
  if (testMode_ || !Running(state_)) return false;
  state_ = EEngineState::Active;
  cursorManager_->SetCursorVisible(true);
  skipObjectUpdate_ = true;
  if (audioManager_) audioManager_->ResumeAll();
  // The desktop may have changed while the game was away, so whether a window still fits is
  // checked again here.
  OnDisplayChange();
  lle_->System_SetStateBool(lleBoolState::RunWhileInactive, false);
  if (IsWindowInFront() && objectManager_) objectManager_->OnApplicationFocusGain();
  if (initialised_) CallApplicationManager("AppFocusGain");
  return false;
}

// Does not close anything: the scripts get "AppShouldExit" and may end the run by calling Exit().
// A close request from the window and the scripts' own ShouldExit() take this same path.
bool CEngine::OnExitRequest() {
  if (Running(state_)) CallApplicationManager("AppShouldExit");
  return false;
}

bool CEngine::OnModeToggleRequest() {
  if (state_ == EEngineState::ShuttingDown) return false;
  // True lets the toggle go ahead. Leaving windowed mode is always allowed; entering it is
  // refused, with a message, while the picture does not fit the desktop.
  if (lle_->System_GetStateBool(lleBoolState::Windowed) || !windowedModeImpossible_) return true;
  DisplayMessage(stringManager_->GetString("CANNOT_SWITCH_WINDOWED"), stringManager_->GetString("WARNING"));
  return false;
}

bool CEngine::OnFullScreenChanged() {
  if (!Running(state_)) return true;
  if (initialised_) CallApplicationManager("FullScreenChanged");
  if (gameManager_) gameManager_->OnFullScreenChanged(!lle_->System_GetStateBool(lleBoolState::Windowed));
  return true;
}

bool CEngine::OnDisplayChange() {
  if (state_ != EEngineState::ShuttingDown) CheckForcedFullScreen();
  return false;
}

void CEngine::CheckForcedFullScreen() {
  if (allowWindowedModeAnyway_ || forcedFullScreenWarned_) return;
  const int workWidth = SystemUtilities::GetWorkAreaWidth();
  const int workHeight = SystemUtilities::GetWorkAreaHeight();
  // The base size must be strictly smaller than the work area in both directions. A base of
  // 1366x768 fits a work area of 1920x1040, but not one of 1366x728: the width is equal and the
  // height too large.
  windowedModeImpossible_ = baseWidth_ >= static_cast<float>(workWidth) || baseHeight_ >= static_cast<float>(workHeight);
  if (windowedModeImpossible_ && lle_->System_GetStateBool(lleBoolState::Windowed)) {
    // Set before the message is shown, because a message box can move the focus, and OnFocusGain
    // leads back into this method through OnDisplayChange. It also limits the forced switch to
    // once per run.
    forcedFullScreenWarned_ = true;
    DisplayMessage(stringManager_->GetString("FORCING_FULLSCREEN"), stringManager_->GetString("WARNING"));
    if (gameManager_) {
      gameManager_->SetFullScreen(true);
    } else {
      SetFullScreen(true);
    }
  }
}

// Does nothing when the mode is already the wanted one. Full screen is always granted; a window is
// refused when it cannot fit, unless allowWindowedModeAnyway_ is set. Before initialisation the
// refusal is silent.
void CEngine::SetFullScreen(bool fullScreen) {
  if (fullScreen == !lle_->System_GetStateBool(lleBoolState::Windowed)) return;
  if (fullScreen || !windowedModeImpossible_ || allowWindowedModeAnyway_) {
    lle_->System_SetStateBool(lleBoolState::Windowed, !fullScreen);
    lle_->System_SetStateBool(lleBoolState::AspectCorrection,
                              lle_->System_GetStateBool(lleBoolState::AspectCorrection));
    return;
  }
  if (initialised_) {
    DisplayMessage(stringManager_->GetString("CANNOT_SWITCH_WINDOWED"), stringManager_->GetString("WARNING"));
  }
}

void CEngine::DisplayMessage(const std::string& text, const std::string& caption) {
  if (!initialised_ || !scriptManager_) {
    ShowMessageBox(text, caption, 1, true);
    return;
  }
  scriptManager_->CallFunction("DisplayMessage", {text, caption});
}

bool CEngine::IsWindowInFront() const {
  return lle_->System_GetStateHwnd(lleWindowState::Window) && lle_->System_IsActive() &&
         SystemUtilities::IsWindowForeground();
}

void CEngine::UpdateMouseAndCursor() {
  const lleVector previous = mousePosition_;
  lle_->Input_GetMousePos(&mousePosition_.x, &mousePosition_.y);
  // While movement is blocked the position just read is thrown away and the previous one put back.
  // The system pointer is also confined to a rectangle one pixel wide and high, renewed every
  // frame. The rectangle needs desktop coordinates, hence the two conversions, from game to window
  // and from window to screen.
  if (mouseMoveBlocked_ && IsWindowInFront()) {
    int x = static_cast<int>(previous.x);
    int y = static_cast<int>(previous.y);
    lle_->Input_GameToScreenCorrected(x, y);
    SystemUtilities::ClientToScreen(x, y);
    SystemUtilities::SScreenRect pinned{x, y, x + 1, y + 1};
    SystemUtilities::ClipCursorToRect(&pinned);
    SetMousePosition(previous.x, previous.y);
  }
}

// Takes game coordinates. The stored position changes in any case, but the system pointer is moved
// only while the window is in front, so another program's pointer is left alone.
void CEngine::SetMousePosition(float x, float y) {
  mousePosition_ = lleVector(x, y);
  if (!IsWindowInFront()) return;
  int sx = static_cast<int>(x);
  int sy = static_cast<int>(y);
  lle_->Input_GameToScreenCorrected(sx, sy);
  lle_->Input_SetMousePos(static_cast<float>(sx), static_cast<float>(sy));
}

// Blocking does not pin the pointer here; the next UpdateMouseAndCursor does. Any other case
// releases the pointer at once.
void CEngine::SetMouseMoveBlocked(bool blocked) {
  mouseMoveBlocked_ = blocked;
  if (!(blocked && IsWindowInFront())) SystemUtilities::ClipCursorToRect(nullptr);
}

void CEngine::Minimize() { SystemUtilities::MinimizeWindow(); }

bool CEngine::IsFullScreen() const { return !lle_->System_GetStateBool(lleBoolState::Windowed); }

bool CEngine::IsAspectRatioCorrectionAllowed() const {
  return lle_->System_GetStateBool(lleBoolState::AspectDiffers);
}

void CEngine::SetBackgroundPattern(CAnimation* animation, bool tile) {
  backgroundQuad_.reset();
  // Passing the current pattern again, for instance to change only the tiling, must not reset the
  // pointer: unique_ptr would delete the very animation it is given.
  if (backgroundPattern_.get() != animation) backgroundPattern_.reset(AdoptAnimation(animation, "background pattern"));
  animation = backgroundPattern_.get();
  if (!animation) return;
  lleQuad quad = animation->GetQuadAtOrigin();
  // Tiling stretches the texture coordinates beyond 1 so that the picture repeats. On a 1366x768
  // screen a 256x256 picture gets u = 1366 / 256, about 5.34, and v = 3. Stretching uses 1, as
  // does a zero size, which would otherwise be divided by. The quad keeps the screen size of this
  // call.
  const float u = tile && animation->GetWidth() > 0.0f ? screenWidth_ / animation->GetWidth() : 1.0f;
  const float v = tile && animation->GetHeight() > 0.0f ? screenHeight_ / animation->GetHeight() : 1.0f;
  const float corners[4][4] = {{0.0f, 0.0f, 0.0f, 0.0f},
                               {screenWidth_, 0.0f, u, 0.0f},
                               {screenWidth_, screenHeight_, u, v},
                               {0.0f, screenHeight_, 0.0f, v}};
  for (int i = 0; i < 4; ++i) {
    quad.v[i].x = corners[i][0];
    quad.v[i].y = corners[i][1];
    quad.v[i].tx = corners[i][2];
    quad.v[i].ty = corners[i][3];
  }
  backgroundQuad_ = std::make_unique<lleQuad>(quad);
}

void CEngine::ClearGlobalTimer() { globalTimer_->Clear(); }

void CEngine::GlobalTimerDoString(const std::string& code, float delay) {
  CScriptManager* scripts = scriptManager_.get();
  // The code is copied into the callback, but the script manager is held by a plain pointer, so it
  // must live until the timer has run or dropped the callback.
  globalTimer_->AddCallback([scripts, code] { scripts->DoString(code); }, delay);
}

float CEngine::GetCurrentTime() const { return lle_->Timer_GetTime(); }

void CEngine::SetTestMode(bool on) {
  testMode_ = on;
  stringManager_->SetTestMode(on);
  if (resourceManager_) resourceManager_->SetCheckPathCase(on);
  System::SetProcessPriority(on ? 2 : 0);
  // Set whether the mode goes on or off. While test mode lasts, both focus handlers return early,
  // so focus changes do not undo it.
  lle_->System_SetStateBool(lleBoolState::RunWhileInactive, true);
}

bool CEngine::IsPortalBuild() const { return engineConfig_->IsPortalBuild(); }
bool CEngine::IsSurveyMode() const { return engineConfig_->IsSurveyMode(); }
bool CEngine::IsCollectorsEdition() const { return engineConfig_->IsCE(); }

bool CEngine::IsKeyPressedDown(int key) const { return lle_->Input_GetKeyState(key); }
bool CEngine::IsKeyDown(int key) const { return lle_->Input_KeyDown(key); }
int CEngine::GetPressedKey() const { return lle_->Input_GetKey(); }

void CEngine::RunFile(const std::string& path, const std::string& arguments) {
  FS::RunFile(FS::FromAnsi(path), arguments);
}

void CEngine::OpenUrlFromFile(const std::string& path) {
  const std::string text = FS::ReadTextFile(FS::FromAnsi(path));
  // Only the first line counts: "abc\r\ndef" gives "abc", and a text without a line break is taken
  // whole because substr accepts npos.
  const std::string line = text.substr(0, text.find_first_of("\r\n"));
  if (line.empty()) return;
  // Only web addresses are opened: the file is data, and must not start programs.
  if (line.rfind("http://", 0) != 0 && line.rfind("https://", 0) != 0) {
    ORN_REPORT_ERROR("Not a web address: " + line);
    return;
  }
  SystemUtilities::OpenWithShell(line);
}

}  // namespace ORN
