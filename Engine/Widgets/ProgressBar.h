#pragma once
// A value from 0 to 1 shown as the filled part of the rectangle. The script sets a target;
// the shown value runs towards it at a set speed, always forwards: a lower target makes
// the fill run on past full, start again from empty and stop at the target. The fill
// animation is stretched over the filled part of the inner rectangle (the rectangle less
// its margins), and the background animation over the whole rectangle, on top of the
// fill. The bar ignores hit tests from the start, so it takes no mouse input.

#include "Engine/Widgets/WidgetObject.h"
#include "lle/lleRect.h"

namespace ORN {

class CAnimation;

class CProgressBar : public CWidgetObject {
 public:
  // The shown value moves by this much a second at speed 1.
  static constexpr float kProgressPerSecond = 0.4f;

  // Horizontal bars fill from the left edge, vertical ones from the bottom.
  explicit CProgressBar(bool horizontal);
  ~CProgressBar() override;

  // A new bar, initialised and registered with the object manager.
  static CProgressBar* Create(bool horizontal);

  void Update(float seconds, SMouseHitContext& context) override;
  void Render() override;

  // The target; a new one is clamped to [0, 1] (not a number gives 0).
  float GetProgress() const { return progress_; }
  void SetProgress(float progress);
  // The value shown now.
  float GetCurrentProgress() const { return currentProgress_; }
  // 0: the shown value jumps to the target. A negative speed is reported and stored; the
  // shown value then moves as fast as with its magnitude.
  float GetProgressSpeed() const { return progressSpeed_; }
  void SetProgressSpeed(float speed);
  // The rectangle the fill covered at its last draw; clean before the first.
  const lleRect& GetCurrentProgressRect() const { return currentProgressRect_; }
  float GetVerticalMargin() const { return verticalMargin_; }
  void SetVerticalMargin(float margin) { verticalMargin_ = margin; }
  float GetHorizontalMargin() const { return horizontalMargin_; }
  void SetHorizontalMargin(float margin) { horizontalMargin_ = margin; }

  // The bar holds the animations (see "Engine/Animation/Animation.h") and deletes the
  // ones it held; null leaves none.
  void SetBackgroundAnimation(CAnimation* animation);
  void SetProgressAnimation(CAnimation* animation);
  CAnimation* GetProgressAnimation() const { return progressAnimation_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  void RenderFill(float opacity);

  lleRect currentProgressRect_;
  CAnimation* backgroundAnimation_ = nullptr;
  CAnimation* progressAnimation_ = nullptr;
  float progress_ = 0.0f;
  float currentProgress_ = 0.0f;
  float verticalMargin_ = 0.0f;
  float horizontalMargin_ = 0.0f;
  float progressSpeed_ = 1.0f;
  bool horizontal_;
  bool cleanRectReported_ = false;
};

}  // namespace ORN
