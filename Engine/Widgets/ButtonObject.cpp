/*
 * Turns mouse input into a choice of animation and draws it. `OnMouseOver` and `OnLeftButton`
 * record the state and tell scripts and the listener; `Update` then picks the target with
 * `TargetAnimation` and changes over with `SwitchTo`, and `Render` draws what is current.
 * `currentAnimation_` is an alias of one of the three state animations and is not held separately.
 * Handlers and listeners may end the button's life, so `IsAlive` is tested after such calls before
 * the work goes on.
 */
#include "Engine/Widgets/ButtonObject.h"

#include <algorithm>

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Widgets/TextObject.h"
#include "Engine/Widgets/WidgetDrawing.h"
#include "Graphic/HitTesting.h"
#include "Log/ErrorReport.h"
#include "Scripting/ScriptHandler.h"
#include "lle/lle.h"

namespace ORN {
namespace {

// Converts the degrees of `GetScreenAngle` to radians for `RenderEx`: 90 * kPi / 180 is about
// 1.571.
constexpr float kPi = 3.1415927f;
// A new button, and its caption in front of it, sit this far in front of their parents.
constexpr float kDepth = 1.0f;
// Below this screen opacity a button cannot be hit.
constexpr float kLeastHitOpacity = 0.001f;

}  // namespace

// The caption is created here but attached only in `Init`. The name is set before the animations,
// because adopting one passes on the button's full name. Null animations are skipped here, as the
// setters check against null.
CButtonObject::CButtonObject(IButtonListener* listener, CAnimation* animationDefault, CAnimation* animationOver,
                             CAnimation* animationDown, const std::string& name)
    : CWidgetObject(listener), buttonListener_(listener) {
  ownedCaption_ = new CTextObject(std::string());
  ownedCaption_->Init();
  caption_.Reset(ownedCaption_);
  name_ = name;
  SetXY(0.0f, 0.0f);
  SetZ(kDepth);
  if (animationDefault) SetAnimationDefault(animationDefault);
  if (animationOver) SetAnimationOver(animationOver);
  if (animationDown) SetAnimationDown(animationDown);
}

CButtonObject::~CButtonObject() {
  // A caption that never reached the object manager is the button's own.
  if (ownedCaption_) {
    ownedCaption_->InvalidateScriptHandles();
    delete ownedCaption_;
  }
  onLeaveHandler_.reset();
  onEnterHandler_.reset();
  for (SSmoothAnimation& smooth : smoothOverAnimations_) ReleaseAnimation(smooth.animation);
  smoothOverAnimations_.clear();
  // Cleared before the state animations are released, since it points to one of them.
  currentAnimation_ = nullptr;
  ReleaseAnimation(animationDown_);
  ReleaseAnimation(animationOver_);
  ReleaseAnimation(animationDefault_);
}

// Without an object manager the button is still initialised and returned, but nobody has
// registered it.
CButtonObject* CButtonObject::Create(CAnimation* animationDefault, CAnimation* animationOver,
                                     CAnimation* animationDown, const std::string& name,
                                     IButtonListener* listener) {
  auto* button = new CButtonObject(listener, animationDefault, animationOver, animationDown, name);
  button->Init();
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(button);
  return button;
}

// Hands the caption over once: a later call finds `ownedCaption_` null and leaves the caption
// alone.
void CButtonObject::Init() {
  CWidgetObject::Init();
  CTextObject* caption = ownedCaption_;
  if (!caption) return;
  ownedCaption_ = nullptr;
  caption->SetName(name_ + "_text");
  caption->AttachTo(this);
  caption->SetXY(0.0f, 0.0f);
  caption->SetZ(kDepth);
  if (CObjectManager* manager = CObjectManager::Instance()) {
    manager->AddObject(caption);
  } else {
    // With no manager to take it, the caption stays the button's to delete in the destructor.
    ownedCaption_ = caption;
  }
}

std::string CButtonObject::GetTitle() const {
  const CTextObject* caption = GetCaption();
  return caption ? caption->GetText() : std::string();
}

void CButtonObject::SetTitle(const std::string& title) {
  if (CTextObject* caption = GetCaption()) caption->SetText(title);
}

void CButtonObject::SetAnimationDefault(CAnimation* anim) {
  ORN_ASSERT(anim, "");
  SetStateAnimation(animationDefault_, anim);
}

void CButtonObject::SetAnimationOver(CAnimation* anim) {
  ORN_ASSERT(anim, "");
  SetStateAnimation(animationOver_, anim);
}

void CButtonObject::SetAnimationDown(CAnimation* anim) {
  ORN_ASSERT(anim, "");
  SetStateAnimation(animationDown_, anim);
}

// `field` is one of the three role members. Setting the animation it already holds just plays it
// again. Otherwise the role, and the current pointer if it showed this role, are cleared before
// the old animation is released, so neither points to a released one.
void CButtonObject::SetStateAnimation(CAnimation*& field, CAnimation* newAnimation) {
  ORN_ASSERT(newAnimation, "");
  // The first state animation ever set is also the first one shown.
  const bool wasCurrent = field == currentAnimation_;
  if (newAnimation != field) {
    CAnimation* old = field;
    field = nullptr;
    if (wasCurrent) currentAnimation_ = nullptr;
    ReleaseAnimation(old);
    field = AdoptAnimation(newAnimation, GetFullName());
  }
  if (field) field->Play();
  if (wasCurrent) currentAnimation_ = field;
}

// The weight starts at 0, so the animation is invisible until the hover has lasted a while. Unlike
// in the state setters, null is simply ignored.
void CButtonObject::AddAnimationOverSmooth(CAnimation* animation, float duration, float offsetX, float offsetY) {
  if (!animation) return;
  SSmoothAnimation smooth;
  smooth.animation = AdoptAnimation(animation, GetFullName());
  smooth.duration = duration;
  smooth.offsetX = offsetX;
  smooth.offsetY = offsetY;
  smooth.animation->Play();
  smoothOverAnimations_.push_back(smooth);
}

// The old record is dropped before the new one is built; a call in progress keeps its own share of
// it. The other handler setters work the same way.
void CButtonObject::SetEventHandlerOnEnter(lua_State* L, const std::string& functionName) {
  onEnterHandler_.reset();
  onEnterHandler_ = std::make_shared<const SScriptHandler>(L, functionName);
}

void CButtonObject::SetEventHandlerOnEnter(lua_State* L, const std::string& functionName, const CLuaRef& object) {
  onEnterHandler_.reset();
  onEnterHandler_ = std::make_shared<const SScriptHandler>(L, functionName, object);
}

void CButtonObject::SetEventHandlerOnLeave(lua_State* L, const std::string& functionName) {
  onLeaveHandler_.reset();
  onLeaveHandler_ = std::make_shared<const SScriptHandler>(L, functionName);
}

void CButtonObject::SetEventHandlerOnLeave(lua_State* L, const std::string& functionName, const CLuaRef& object) {
  onLeaveHandler_.reset();
  onLeaveHandler_ = std::make_shared<const SScriptHandler>(L, functionName, object);
}

bool CButtonObject::IsMouseOverButton() const {
  const lleVector mouse = GetFrameMousePosition();
  return HitTest(mouse.x, mouse.y);
}

// The hover must end before the pause, because `OnMouseOver` does nothing on a paused button.
void CButtonObject::Stop() {
  OnMouseOver(false);
  if (!IsAlive()) return;
  CWidgetObject::Stop();
}

// The reverse order of `Stop`: the button has to be resumed before it can accept the hover.
void CButtonObject::Go() {
  CWidgetObject::Go();
  if (!IsAlive()) return;
  if (IsMouseOverButton()) OnMouseOver(true);
  pressed_ = false;
}

bool CButtonObject::IsWidgetEnabled() const { return CWidgetObject::IsWidgetEnabled() && pressedTimer_ <= 0.0f; }

bool CButtonObject::HitTest(float x, float y) const {
  if (IsHitTestIgnored() || !IsVisible()) return false;
  if (GetScreenOpacity() < kLeastHitOpacity) return false;
  // The over image is used even while another one is shown, so the hit area does not change with
  // the button's state.
  const CAnimation* image = animationOver_ ? animationOver_ : currentAnimation_;
  // A button without an image has only its rectangle. With both flags set, `rectHitTestOnly_`
  // wins: a miss on the rectangle is final. With `rectAndTextureHitTest_` alone, a miss goes on to
  // the pixel test.
  if (!image || rectAndTextureHitTest_ || rectHitTestOnly_) {
    const bool inRect = CWidgetObject::HitTest(x, y);
    if (!image || inRect) return inRect;
    if (rectHitTestOnly_) return false;
  }
  return IsPointInObject(*this, lleVector(x, y), *image);
}

// Script handlers fire only when the state changes, and before it is stored, so a handler still
// sees the old value of `IsMouseOver`. The listener is told on each accepted call, even if nothing
// changed.
void CButtonObject::OnMouseOver(bool over) {
  if (IsPaused() || !IsEnabled()) return;
  if (over != IsMouseOver()) {
    const std::shared_ptr<const SScriptHandler> handler = over ? onEnterHandler_ : onLeaveHandler_;
    if (handler) FireEvent(*handler);
    if (!IsAlive()) return;
  }
  SetMouseOver(over);
  if (IButtonListener* listener = GetButtonListener()) {
    // A copy, so the text passed to the listener does not depend on the button's own member.
    const std::string name = name_;
    if (IsMouseOver()) {
      listener->OnButtonMouseEnter(name);
    } else {
      listener->OnButtonMouseLeave(name);
    }
    if (!IsAlive()) return;
  }
  if (CTextObject* caption = GetCaption()) caption->OnMouseOver(over);
  if (!IsAlive()) return;
  // Left, the button shows its look at once: one paused now (stopped, or its screen
  // without the focus) is not updated until it is hovered again.
  if (!IsMouseOver() && animationDefault_ && animationOver_ && animationDown_) SwitchTo(TargetAnimation(0.0f));
}

void CButtonObject::OnLeftButton(bool down) {
  if (IsPaused() || !IsEnabled()) return;
  pressed_ = down;
  const std::string name = name_;
  if (down) {
    if (IButtonListener* listener = GetButtonListener()) listener->OnButtonPress(name);
  } else {
    // Started before the listener is told. While it runs, `Update` returns early and so does not
    // switch away from the down animation.
    pressedTimer_ = pressedStateDuration_;
    if (IButtonListener* listener = GetButtonListener()) listener->OnButtonDepress(name);
  }
  if (!IsAlive()) return;
  CWidgetObject::OnLeftButton(down);
}

// The timer may end below zero, so it is compared with `<= 0`: 0.01 s less a step of 0.016 s gives
// -0.006. The hover was not tracked during the hold, so it is tested once at the end, unless the
// owner controls it.
void CButtonObject::TickPressedTimer(float seconds) {
  if (pressedTimer_ <= 0.0f) return;
  pressedTimer_ -= seconds;
  if (pressedTimer_ <= 0.0f && !hoverFromOwner_) OnMouseOver(IsMouseOverButton());
}

void CButtonObject::Update(float seconds, SMouseHitContext& context) {
  if (disableIfHidden_ && !IsVisible()) return;
  TickPressedTimer(seconds);
  if (!IsAlive() || pressedTimer_ > 0.0f) return;
  if (!hoverFromOwner_) CWidgetObject::Update(seconds, context);
  // Tested again because the widget's update can run input events, which may end the button or
  // start the timer.
  if (!IsAlive() || pressedTimer_ > 0.0f) return;

  if (currentAnimation_) currentAnimation_->Update(seconds);
  for (SSmoothAnimation& smooth : smoothOverAnimations_) smooth.animation->Update(seconds);
  // With a role still empty, the current animation is advanced but never switched.
  if (!animationDefault_ || !animationOver_ || !animationDown_) return;
  SwitchTo(TargetAnimation(seconds));
}

CAnimation* CButtonObject::TargetAnimation(float seconds) {
  // All weights fall by the step, and in the over state they gain twice the step, a net rise at
  // the same speed. With a step of 0.1, a weight of 0.2 becomes 0.3 when hovered and 0.1 when not.
  // Clamping comes last, so that a weight of 0 can rise: -0.1 + 0.2 = 0.1.
  for (SSmoothAnimation& smooth : smoothOverAnimations_) smooth.weight -= seconds;
  CAnimation* target = animationDefault_;
  overIsTarget_ = false;
  if (IsEnabled() && IsMouseOver()) {
    LLE* lle = GetLowLevelEngine();
    if (pressed_) {
      target = animationDown_;
    } else if (!(lle && lle->Input_GetKeyState(kLeftButton) && !IsLeftPressed())) {
      // (With the left button held from a press elsewhere the button stays at default.)
      target = animationOver_;
      overIsTarget_ = true;
      for (SSmoothAnimation& smooth : smoothOverAnimations_) smooth.weight += 2.0f * seconds;
    }
  }
  for (SSmoothAnimation& smooth : smoothOverAnimations_) {
    smooth.weight = std::clamp(smooth.weight, 0.0f, smooth.duration > 0.0f ? smooth.duration : 0.0f);
  }
  return target;
}

void CButtonObject::SwitchTo(CAnimation* target) {
  if (!currentAnimation_) currentAnimation_ = target;
  if (currentAnimation_ == target) return;
  const int frame = currentAnimation_->GetFrame();
  // If the old animation is at frame 5, a new one of 8 frames starts at 5 and one of 4 frames at
  // 0.
  target->SetFrame(animationSynchronous_ && frame < target->GetFrames() ? frame : 0);
  // With inertia the old animation plays on to its first frame (never before a press).
  if (animationInertia_ && frame != 0 && target != animationDown_) return;
  currentAnimation_->Stop();
  currentAnimation_->Play();
  currentAnimation_ = target;
}

void CButtonObject::Render() {
  if (!currentAnimation_) return;
  const bool enabled = IsEnabled();
  const std::uint32_t grey = enabled ? 255u : static_cast<std::uint32_t>(kDisabledGrey);
  const float scale = enabled && IsMouseOver() ? mouseOverScale_ : 1.0f;
  {
    CAnimation& animation = *currentAnimation_;
    // The colour scope lasts for this one draw. The sprite's own alpha is kept and scaled by the
    // screen opacity.
    const CSpriteColorScope colour(animation, GreyWithAlpha(grey, ScaleAlpha(animation.GetColor(0), GetScreenOpacity())));
    animation.RenderEx(GetScreenX(), GetScreenY(), GetScreenAngle() * kPi / 180.0f, GetScreenScaleX() * scale,
                       GetScreenScaleY() * scale);
  }
  RenderSmoothOverAnimations(grey, scale);
}

// Draws over the state animation with the same grey and scale. A weight of 0.2 out of 0.5 s gives
// 40% of the button's opacity. The offsets are added in screen units, neither scaled nor rotated
// with the button.
void CButtonObject::RenderSmoothOverAnimations(std::uint32_t grey, float scale) {
  for (const SSmoothAnimation& smooth : smoothOverAnimations_) {
    // One of no duration shows whole while the over state is the target.
    const float share = smooth.duration > 0.0f ? smooth.weight / smooth.duration : (overIsTarget_ ? 1.0f : 0.0f);
    CAnimation& animation = *smooth.animation;
    const CSpriteColorScope colour(
        animation, GreyWithAlpha(grey, ScaleAlpha(animation.GetColor(0), GetScreenOpacity() * share)));
    animation.RenderEx(GetScreenX() + smooth.offsetX, GetScreenY() + smooth.offsetY, GetScreenAngle() * kPi / 180.0f,
                       GetScreenScaleX() * scale, GetScreenScaleY() * scale);
  }
}

}  // namespace ORN
