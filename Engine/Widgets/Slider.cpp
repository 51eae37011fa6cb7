/*
 * Turns left button input into a value along the track and keeps the thumb, the fill and an
 * optional thumb button in step with it. A drag starts either from the slider's own press or from
 * a thumb button found pressed, and both ways meet in OnLeftButton. While it lasts, each update
 * that may use the input reads the pointer into the drag value, which is committed at once or at
 * the release. Actions and button listeners may destroy the slider, so it is checked for being
 * alive after such calls before its members are used again.
 */
#include "Engine/Widgets/Slider.h"

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Widgets/ButtonObject.h"
#include "Engine/Widgets/WidgetDrawing.h"
#include "lle/lle.h"

namespace ORN {

CSlider::CSlider() : CWidgetObject(nullptr) {}

CSlider::~CSlider() {
  thumbButton_.Reset(nullptr);
  for (CAnimation** slot : {&fillAnimation_, &thumbAnimation_, &backgroundAnimation_}) {
    ReleaseAnimation(*slot);
    *slot = nullptr;
  }
}

CSlider* CSlider::Create() {
  auto* slider = new CSlider();
  slider->Init();
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(slider);
  return slider;
}

void CSlider::SetBackgroundAnimation(CAnimation* animation) {
  ReplaceHeldAnimation(backgroundAnimation_, animation, GetFullName());
}
void CSlider::SetFillAnimation(CAnimation* animation) {
  ReplaceHeldAnimation(fillAnimation_, animation, GetFullName());
}
void CSlider::SetThumbAnimation(CAnimation* animation) {
  ReplaceHeldAnimation(thumbAnimation_, animation, GetFullName());
}

CSlider::STrack CSlider::Track() const {
  const lleRect& rect = GetRect();
  if (horizontal_) return {rect.GetMinX(), rect.GetWidth()};
  return {rect.GetMinY(), rect.GetHeight()};
}

// Inverse of GetThumbOffset. With a track from 100 of length 205 and a thumb of 5, the travel is
// 200, and a pointer at 152.5 gives (152.5 - 100 - 2.5) / 200 = 0.25.
void CSlider::UpdateDragValue() {
  const STrack track = Track();
  const float travel = track.length - static_cast<float>(thumbSize_);
  // Written as a negation so that a length that is not a number is turned away too, along with the
  // division by zero.
  if (!(travel > 0.0f)) return;
  const lleVector mouse = GetFrameMousePosition();
  const float pointer = horizontal_ ? mouse.x : mouse.y;
  const float t = (pointer - track.start - static_cast<float>(thumbSize_) * 0.5f) / travel;
  dragValue_ = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
}

// For length 205 and thumb 5, the values 0, 0.5 and 1 give -100, 0 and 100.
float CSlider::GetThumbOffset() const {
  const STrack track = Track();
  const float shown = dragging_ && !continuous_ ? dragValue_ : value_;
  const float thumb = static_cast<float>(thumbSize_);
  return (thumb - track.length) * 0.5f + shown * (track.length - thumb);
}

CButtonObject* CSlider::GetThumbButton() const {
  CButtonObject* button = thumbButton_.Get();
  return button && button->IsAlive() ? button : nullptr;
}

void CSlider::SetThumbButton(CButtonObject* button) {
  // Setting the same button again must not raise its ignore-hit-test counter a second time.
  if (button && button == GetThumbButton()) return;
  // A button replaced keeps its raised counter, and tracks its own hover again.
  if (CButtonObject* previous = GetThumbButton()) previous->SetHoverFromOwner(false);
  thumbButton_.Reset(button);
  if (!button || !button->IsAlive()) return;
  button->SetHoverFromOwner(true);
  button->SetIgnoreHitTest(true);
  PlaceThumbButton();
  button->AttachTo(this);
}

void CSlider::PlaceThumbButton() {
  CButtonObject* button = GetThumbButton();
  if (!button) return;
  const float offset = GetThumbOffset();
  button->SetXY(horizontal_ ? offset : 0.0f, horizontal_ ? 0.0f : offset);
}

void CSlider::LightThumbButton(bool lit) {
  CButtonObject* button = GetThumbButton();
  // Told only of changes, so calling this every frame does not repeat the enter and leave events.
  if (button && button->IsMouseOver() != lit) button->OnMouseOver(lit);
}

void CSlider::OnMouseOver(bool over) { LightThumbButton(over || dragging_); }

void CSlider::OnLeftButton(bool down) {
  // The button looks pressed and tells its listener; it sends no action of its own, as it
  // is never the hovered widget.
  if (CButtonObject* button = GetThumbButton()) {
    button->OnLeftButton(down);
    if (!IsAlive()) return;
  }
  if (down) {
    // Until the next update reads the pointer, a commit-on-release drag shows this value; without
    // it the thumb would jump to where an earlier drag ended.
    dragValue_ = value_;
    dragging_ = true;
    return;
  }
  if (!dragging_) return;
  UpdateDragValue();
  // The value is stored and the drag closed before the action, so its handler reads the final
  // value and no running drag.
  value_ = dragValue_;
  dragging_ = false;
  SendAction();
}

void CSlider::FollowThumbButton(SMouseHitContext& context) {
  CButtonObject* button = GetThumbButton();
  if (!button || !button->IsPressed()) return;
  if (!dragging_) {
    OnLeftButton(true);
  } else {
    LLE* lle = GetLowLevelEngine();
    // The drag goes on while the button is held, and also when there is no engine to ask.
    if (!lle || lle->Input_GetKeyState(kLeftButton)) return;
    OnLeftButton(false);
  }
  if (IsAlive() && IsAcceptUserInput()) context.inputOwner = this;
}

void CSlider::Update(float seconds, SMouseHitContext& context) {
  CWidgetObject::Update(seconds, context);
  if (!IsAlive()) return;
  // When another widget owns the input this frame, the drag stands still, but the hover and the
  // thumb's place below are still refreshed.
  if (!context.inputOwner || context.inputOwner == this) {
    FollowThumbButton(context);
    if (!IsAlive()) return;
    if (dragging_) {
      UpdateDragValue();
      if (continuous_) {
        value_ = dragValue_;
        // Sent on every update of a continuous drag, even when the pointer has not moved.
        if (!context.inputOwner || context.inputOwner == this) SendAction();
        if (!IsAlive()) return;
      }
    }
  }
  // A drag may end with the pointer elsewhere, where no hover event follows to put the button out.
  LightThumbButton(IsMouseOver() || dragging_);
  if (!IsAlive()) return;
  PlaceThumbButton();
}

void CSlider::RenderFill(float opacity) {
  const lleRect& rect = GetRect();
  // For length 205, thumb 5 and value 0.25 this is 102.5 - 50 = 52.5.
  const float reach = Track().length * 0.5f + GetThumbOffset();  // from the track start to the thumb centre
  const bool hadClipping = IsClippingSet();
  // The fill borrows the widget's own clipping rectangle, so the one set before is copied here and
  // put back afterwards.
  const lleRect saved = GetClippingRect();
  if (horizontal_) {
    SetClippingRect(rect.GetMinX(), rect.GetMinY(), reach, rect.GetHeight());
  } else {
    SetClippingRect(rect.GetMinX(), rect.GetMinY(), rect.GetWidth(), reach);
  }
  BeginClipping();
  {
    const CSpriteOpacityScope alpha(*fillAnimation_, opacity);
    fillAnimation_->Render((rect.x1 + rect.x2) * 0.5f, (rect.y1 + rect.y2) * 0.5f);
  }
  EndClipping();
  if (hadClipping) {
    SetClippingRect(saved.x1, saved.y1, saved.x2 - saved.x1, saved.y2 - saved.y1);
  } else {
    ResetClippingRect();
  }
}

void CSlider::Render() {
  const float opacity = GetScreenOpacity();
  const lleRect& rect = GetRect();
  if (backgroundAnimation_) DrawStretched(*backgroundAnimation_, rect, opacity);
  if (fillAnimation_) RenderFill(opacity);
  if (thumbAnimation_) {
    const float offset = GetThumbOffset();
    const float cx = (rect.x1 + rect.x2) * 0.5f + (horizontal_ ? offset : 0.0f);
    const float cy = (rect.y1 + rect.y2) * 0.5f + (horizontal_ ? 0.0f : offset);
    const CSpriteOpacityScope alpha(*thumbAnimation_, opacity);
    thumbAnimation_->Render(cx, cy);
  }
}

}  // namespace ORN
