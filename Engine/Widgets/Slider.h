#pragma once
// A value from 0 to 1 set by dragging a thumb with the left button along a horizontal or
// vertical track. The track is the widget rectangle; the thumb centre travels from the
// track start + half the thumb size (value 0) to the track end - half the thumb size
// (value 1), so a vertical slider has 0 at the top. Up to three animations draw it: a
// background stretched over the rectangle, a fill centred on it and clipped from the track
// start to the thumb centre, and the thumb. The value is committed while the thumb moves
// (continuous, the default) or at the release, and every commit sends the widget action.
//
// A press anywhere on the rectangle starts a drag; the drag ends at the release, wherever
// it happens, committing the value under the pointer.
//
// A button may stand for the thumb: the slider makes it its child, keeps it at the thumb's
// place (its local position is the thumb's offset from the slider's position, so set the
// rectangle centred on the slider), passes the left button to it so that it looks pressed
// during a drag, and raises its ignore-hit-test counter so that presses reach the slider.
// The slider also holds the button's hover: the thumb is hovered (its over look, and the
// enter and leave events to its listener) while the slider is hovered or dragged. The
// slider does not own it; once it is destroyed the slider forgets it.

#include "Engine/Object/ObjectRef.h"
#include "Engine/Widgets/WidgetObject.h"

namespace ORN {

class CAnimation;
class CButtonObject;

class CSlider : public CWidgetObject {
 public:
  CSlider();
  ~CSlider() override;

  // A new slider, initialised and registered with the object manager.
  static CSlider* Create();

  void Update(float seconds, SMouseHitContext& context) override;
  void Render() override;
  // Down starts a drag from the committed value; up ends one: the value under the pointer
  // is committed and the action sent.
  void OnLeftButton(bool down) override;
  // The thumb button follows the slider's hover.
  void OnMouseOver(bool over) override;

  // The committed value (during a drag in commit-on-release mode, the one from before it).
  float GetValue() const { return value_; }
  // Stored as given: no clamping, no action.
  void SetValue(float value) { value_ = value; }
  int GetThumbSize() const { return thumbSize_; }
  void SetThumbSize(int size) { thumbSize_ = size; }
  bool IsContinuous() const { return continuous_; }
  void SetContinuous(bool continuous) { continuous_ = continuous; }
  bool IsDragging() const { return dragging_; }
  bool IsHorizontal() const { return horizontal_; }
  void SetVerticalOrientation(bool vertical) { horizontal_ = !vertical; }

  // The slider holds the animations (see "Engine/Animation/Animation.h") and deletes the
  // ones it held; null leaves none.
  void SetBackgroundAnimation(CAnimation* animation);
  void SetFillAnimation(CAnimation* animation);
  void SetThumbAnimation(CAnimation* animation);

  // Null takes the thumb button away (it stays the slider's child, its counter raised, as
  // a button replaced by another does).
  void SetThumbButton(CButtonObject* button);
  // Null when there is none or it has been destroyed.
  CButtonObject* GetThumbButton() const;

  // The offset of the thumb centre from the rectangle's centre along the track, for the
  // value shown (the one under the pointer while dragging in commit-on-release mode).
  float GetThumbOffset() const;

  static void RegisterScriptApi(lua_State* L);

 private:
  struct STrack {
    float start;
    float length;
  };
  STrack Track() const;
  // The value under the pointer. A track no longer than the thumb has no travel: the
  // value stays.
  void UpdateDragValue();
  void RenderFill(float opacity);
  // The thumb button at the thumb's place.
  void PlaceThumbButton();
  // The thumb button hovered or not, when it is not so already.
  void LightThumbButton(bool lit);
  // A thumb button found pressed while idle starts a drag; found pressed after the left
  // button came up, ends it.
  void FollowThumbButton(SMouseHitContext& context);

  CAnimation* backgroundAnimation_ = nullptr;
  CAnimation* thumbAnimation_ = nullptr;
  CAnimation* fillAnimation_ = nullptr;
  CObjectRef<CButtonObject> thumbButton_;
  float value_ = 0.0f;
  float dragValue_ = 0.0f;
  int thumbSize_ = 5;
  bool horizontal_ = true;
  bool continuous_ = true;
  bool dragging_ = false;
};

}  // namespace ORN
