#pragma once
// The push button of the screens. It shows one of three state animations (default, over
// while hovered, down while pressed), may add smooth-over animations that fade in while
// the mouse rests on it and out when it leaves, grows by its mouse-over scale while
// enabled and hovered, is drawn grey (160) when disabled, and carries a caption: a text
// object named "<button name>_text", its child, one unit in front of it.
//
// Input. A press on the button tells the button listener (`OnButtonPress`); the release,
// wherever it happens, tells it `OnButtonDepress` and starts the pressed look, which holds
// the down animation for the pressed-state duration (0.01 s by default) while the button
// takes no input and `IsWidgetEnabled` is false; only a release over the button sends the
// widget action. Entering and leaving tell the listener (`OnButtonMouseEnter`,
// `OnButtonMouseLeave`) and fire the optional script handlers.
//
// Hit test: by default only the opaque pixels of the over animation (of the current one
// when there is no over animation) count; `UseRectHitTestOnly` takes the widget's
// rectangle instead, `UseRectAndTextureHitTest` either. A button that is hidden, or
// nearly transparent (screen opacity below 0.001), is never hit.
//
// State animations switch when the target state changes: synchronously (the new one
// starts at the old one's frame when it has that many) unless switched off, and with
// inertia (waiting until the old one is back at frame 0, never for the down state) when
// asked. The state logic runs only once all three animations are set.
//
// Ownership: the button holds its state and smooth-over animations (see
// "Engine/Animation/Animation.h") and its handler records; the caption is a scene object
// of the tree and goes with it.
//
// For widgets built on buttons (a slider's thumb): attach the button as a child, read
// `IsPressed`, and drive the pressed state with `OnLeftButton`(down), which behaves as a
// press or release of the player's. Such a widget may also hold the button's hover
// (`SetHoverFromOwner`): the button then tracks no mouse of its own and is hovered, with
// its look and its events, when the owner says so through `OnMouseOver`.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Object/ObjectRef.h"
#include "Engine/Widgets/WidgetObject.h"

namespace ORN {

class CAnimation;
class CTextObject;

class CButtonObject : public CWidgetObject {
 public:
  struct SSmoothAnimation {
    CAnimation* animation = nullptr;  // held
    float duration = 0.0f;            // seconds to fade in fully
    float offsetX = 0.0f;             // position relative to the button
    float offsetY = 0.0f;
    float weight = 0.0f;              // 0 to duration; drawn at weight / duration
  };

  static constexpr float kDisabledGrey = 160.0f;

  // The listener (may be null) hears presses, releases, entering, leaving and the actions.
  // Null animations are left unset; the others are set in the order default, over, down.
  CButtonObject(IButtonListener* listener, CAnimation* animationDefault, CAnimation* animationOver,
                CAnimation* animationDown, const std::string& name);
  ~CButtonObject() override;

  // A button initialised and registered with the object manager, without a parent.
  static CButtonObject* Create(CAnimation* animationDefault, CAnimation* animationOver, CAnimation* animationDown,
                               const std::string& name, IButtonListener* listener);

  // Enters the widget list, names the caption, attaches it and registers it.
  void Init() override;
  // Leaves the hover (with its events), then pauses.
  void Stop() override;
  // Resumes; hovered again when the mouse is over it; no longer pressed.
  void Go() override;
  void Update(float seconds, SMouseHitContext& context) override;
  void Render() override;
  void OnMouseOver(bool over) override;
  void OnLeftButton(bool down) override;
  // The widget's conditions, and not in the pressed look.
  bool IsWidgetEnabled() const override;
  bool HitTest(float x, float y) const override;

  // The caption, or null once it has gone.
  CTextObject* GetCaption() const { return caption_.Get(); }
  std::string GetTitle() const;
  // The caption's text, prepared (`CTextObject::SetText`).
  void SetTitle(const std::string& title);

  void SetMouseOverScale(float scale) { mouseOverScale_ = scale; }
  float GetMouseOverScale() const { return mouseOverScale_; }
  // Each holds the animation (a copy when another holder has it), deletes the one held
  // before in that role and starts the new one; the first one ever set is shown first.
  // Null is a failed check and leaves the role empty.
  void SetAnimationDefault(CAnimation* anim);
  void SetAnimationOver(CAnimation* anim);
  void SetAnimationDown(CAnimation* anim);
  CAnimation* GetAnimationDefault() const { return animationDefault_; }
  CAnimation* GetAnimationOver() const { return animationOver_; }
  CAnimation* GetAnimationDown() const { return animationDown_; }
  CAnimation* GetCurrentAnimation() const { return currentAnimation_; }
  // Held and started; it fades in over duration seconds at the offset from the button.
  void AddAnimationOverSmooth(CAnimation* animation, float duration, float offsetX, float offsetY);
  const std::vector<SSmoothAnimation>& GetSmoothOverAnimations() const { return smoothOverAnimations_; }

  // The left button is held on the button.
  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  void SetPressedStateDuration(float seconds) { pressedStateDuration_ = seconds; }
  float GetPressedStateDuration() const { return pressedStateDuration_; }
  // Seconds left of the pressed look.
  float GetPressedTimer() const { return pressedTimer_; }
  void UseRectAndTextureHitTest(bool use) { rectAndTextureHitTest_ = use; }
  void UseRectHitTestOnly(bool use) { rectHitTestOnly_ = use; }
  // True: the whole update waits while the button is not shown.
  void DisableIfHidden(bool disable) { disableIfHidden_ = disable; }
  // True: the hover is the owner's to give; the button's own mouse tracking stops.
  void SetHoverFromOwner(bool fromOwner) { hoverFromOwner_ = fromOwner; }
  bool IsHoverFromOwner() const { return hoverFromOwner_; }
  bool IsAnimationSynchronous() const { return animationSynchronous_; }
  void SetAnimationSynchronous(bool synchronous) { animationSynchronous_ = synchronous; }
  bool IsAnimationInertia() const { return animationInertia_; }
  void SetAnimationInertia(bool inertia) { animationInertia_ = inertia; }

  // The global Lua function of the name, or the method of the object, called without
  // arguments when the hover starts (ends).
  void SetEventHandlerOnEnter(lua_State* L, const std::string& functionName);
  void SetEventHandlerOnEnter(lua_State* L, const std::string& functionName, const CLuaRef& object);
  void SetEventHandlerOnLeave(lua_State* L, const std::string& functionName);
  void SetEventHandlerOnLeave(lua_State* L, const std::string& functionName, const CLuaRef& object);

  IButtonListener* GetButtonListener() const { return buttonListener_.Get(); }

  static void RegisterScriptApi(lua_State* L);

 private:
  void SetStateAnimation(CAnimation*& field, CAnimation* newAnimation);
  // Counts the pressed look down; at its end the hover is tested again.
  void TickPressedTimer(float seconds);
  // The state animation that the present state asks for; moves the smooth-over weights.
  CAnimation* TargetAnimation(float seconds);
  void SwitchTo(CAnimation* target);
  void RenderSmoothOverAnimations(std::uint32_t grey, float scale);
  bool IsMouseOverButton() const;

  CListenerRef<IButtonListener> buttonListener_;
  CObjectRef<CTextObject> caption_;
  CTextObject* ownedCaption_ = nullptr;  // until the object manager takes it in `Init`
  CAnimation* animationDefault_ = nullptr;
  CAnimation* animationOver_ = nullptr;
  CAnimation* animationDown_ = nullptr;
  CAnimation* currentAnimation_ = nullptr;
  std::vector<SSmoothAnimation> smoothOverAnimations_;
  // Shared so that a running handler keeps its record while the script replaces it.
  std::shared_ptr<const SScriptHandler> onEnterHandler_;
  std::shared_ptr<const SScriptHandler> onLeaveHandler_;
  float mouseOverScale_ = 1.0f;
  float pressedStateDuration_ = 0.01f;
  float pressedTimer_ = 0.0f;
  bool pressed_ = false;
  bool disableIfHidden_ = false;
  bool hoverFromOwner_ = false;
  bool rectAndTextureHitTest_ = false;
  bool rectHitTestOnly_ = false;
  bool animationSynchronous_ = true;
  bool animationInertia_ = false;
  // The over animation was the target in the last update (smooth-over animations of no
  // duration are then shown whole).
  bool overIsTarget_ = false;
};

}  // namespace ORN
