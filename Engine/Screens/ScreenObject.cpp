#include "Engine/Screens/ScreenObject.h"

#include <algorithm>

#include "Management/Timer/Timer.h"

namespace ORN {

CScreenObject::CScreenObject(const std::string& name) : CWidgetObject(nullptr), timer_(std::make_unique<CTimer>()) {
  SetName(name);
}

CScreenObject::~CScreenObject() { timer_.reset(); }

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
  timer_->SetPaused(true);
  Stop();
}

void CScreenObject::OnPauseChanged() { CWidgetObject::OnPauseChanged(); }

void CScreenObject::Destroy() {
  CWidgetObject::Destroy();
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
  if (!timer_->IsPaused()) timer_->Update(seconds);
}

}  // namespace ORN
