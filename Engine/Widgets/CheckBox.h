#pragma once
// The two-state switch of the screens: it shows its on animation while checked and its
// off animation while not, flips when the player releases the left button over it after a
// press on it, and then sends the widget action, so that an action reading "IsChecked"
// sees the new state. "SetChecked" changes the state without an action. The hit test is
// the widget's rectangle ("SetRect").
//
// Drawing: the animation's current frame at the check box's screen position, neither
// turned nor scaled nor advanced. The on animation fades with the screen opacity and is
// drawn at 30 % of its alpha while the box is disabled; the off animation is drawn in its
// own colours. A checked box without an on animation shows the off animation.
//
// Ownership: the check box holds both animations (see "Engine/Animation/Animation.h").

#include "Engine/Widgets/WidgetObject.h"

namespace ORN {

class CAnimation;

class CCheckBox : public CWidgetObject {
 public:
  static constexpr float kDisabledAlpha = 0.3f;

  CCheckBox();
  ~CCheckBox() override;

  // A check box initialised and registered with the object manager, without a parent.
  static CCheckBox* Create();

  void Render() override;
  // A release over the enabled, unpaused box flips it; then the widget's handling (the
  // action on a release over it).
  void OnLeftButton(bool down) override;

  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  // Each holds the animation (a copy when another holder has it) and deletes the one held
  // before in the same role.
  void SetOnAnimation(CAnimation* animation) { SetAnimation(onAnimation_, animation); }
  void SetOffAnimation(CAnimation* animation) { SetAnimation(offAnimation_, animation); }
  CAnimation* GetOnAnimation() const { return onAnimation_; }
  CAnimation* GetOffAnimation() const { return offAnimation_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  void SetAnimation(CAnimation*& field, CAnimation* animation);

  CAnimation* onAnimation_ = nullptr;
  CAnimation* offAnimation_ = nullptr;
  bool checked_ = false;
};

}  // namespace ORN
