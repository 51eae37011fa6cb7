#include "Engine/Screens/ScreenObject.h"

#include <algorithm>

#include "Log/ErrorReport.h"
#include "Management/Timer/Timer.h"

namespace ORN {

CScreenObject::CScreenObject(const std::string& name) : CWidgetObject(nullptr), timer_(std::make_unique<CTimer>()) {
  SetName(name);
}

CScreenObject::~CScreenObject() {
  timer_.reset();
  // Destroy empties the lists; a screen deleted without it still lets its handles go.
  ORN_ASSERT(sounds_.empty(), "");
  ORN_ASSERT(ambientSounds_.empty(), "");
  ORN_ASSERT(musics_.empty(), "");
  DeleteSoundHandles();
}

void CScreenObject::OnScreenRemoved() {}

void CScreenObject::Show() { StartFadeIn(); }

void CScreenObject::ScreenShow() { StartFadeIn(); }

void CScreenObject::StartFadeIn() {
  fadingOut_ = false;
  fadingIn_ = true;
  hidden_ = false;
  OnVisibilityChanged();
  paused_ = false;
  OnPauseChanged();
  GoChildren();
  ResumeSoundHandles(true);
}

void CScreenObject::ScreenHide() { StartFadeOut(); }

void CScreenObject::ScreenDestroy() {
  destroy_ = true;
  StartFadeOut();
  StopChildren();
}

void CScreenObject::StartFadeOut() {
  fadingOut_ = true;
  fadingIn_ = false;
  StopChildren();
  PauseSoundHandles(true);
}

void CScreenObject::StopChildren() {
  ForEachChild([](CObject* child) { child->Stop(); });
}

void CScreenObject::GoChildren() {
  ForEachChild([](CObject* child) { child->Go(); });
}

void CScreenObject::OnGainFocus() {
  Go();
  timer_->SetPaused(false);
}

void CScreenObject::OnLostFocus() {
  if (destroy_) return;
  // No widget of a screen without the focus stays hovered: their listeners hear them
  // left (a button's look, the cursor) before the screen pauses.
  EndHoverWithin(*this);
  if (!IsAlive() || destroy_) return;
  timer_->SetPaused(true);
  Stop();
}

void CScreenObject::OnPauseChanged() {
  CWidgetObject::OnPauseChanged();
  if (IsPaused()) {
    PauseSoundHandles(false);
  } else {
    ResumeSoundHandles(false);
  }
}

void CScreenObject::Destroy() {
  CWidgetObject::Destroy();
  DeleteSoundHandles();
  // Taken out first: the callback (the screen manager) clears it while it runs.
  DestroyCallback callback = std::move(onDestroyed_);
  onDestroyed_ = nullptr;
  if (callback) callback(this);
}

void CScreenObject::Update(float seconds, SMouseHitContext& context) {
  CWidgetObject::Update(seconds, context);
  if (!IsAlive()) return;

  float opacity = GetScreenOpacity();
  if (fadingIn_) {
    opacity += fadeSpeedMultiplier_ * seconds;
    SetOpacity(opacity);
    if (opacity >= 1.0f) fadingIn_ = false;
  }
  if (fadingOut_) {
    opacity -= fadeSpeedMultiplier_ * seconds;
    SetOpacity(opacity);
    if (opacity <= 0.0f) {
      fadingOut_ = false;
      hidden_ = true;
      OnVisibilityChanged();
      if (destroy_) {
        Destroy();
        return;
      }
      paused_ = true;
      OnPauseChanged();
    }
  }
  UpdateSoundHandles(seconds);
  if (!timer_->IsPaused()) timer_->Update(seconds);
}

}  // namespace ORN
