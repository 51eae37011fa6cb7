/*
 * Keeps two values apart: the setter stores only a target, and each update moves the shown value
 * towards it, which the fill is then drawn from. A new target therefore becomes visible no sooner
 * than the next update. Both animations are held by the bar, swapped through one helper and
 * released in the destructor.
 */
#include "Engine/Widgets/ProgressBar.h"

#include <cmath>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Widgets/WidgetDrawing.h"
#include "Graphic/DrawingUtilities.h"
#include "Log/ErrorReport.h"

namespace ORN {

CProgressBar::CProgressBar(bool horizontal) : CWidgetObject(nullptr), horizontal_(horizontal) {
  SetIgnoreHitTest(true);
}

CProgressBar::~CProgressBar() {
  ReleaseAnimation(progressAnimation_);
  progressAnimation_ = nullptr;
  ReleaseAnimation(backgroundAnimation_);
  backgroundAnimation_ = nullptr;
}

CProgressBar* CProgressBar::Create(bool horizontal) {
  auto* bar = new CProgressBar(horizontal);
  bar->Init();
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(bar);
  return bar;
}

void CProgressBar::SetProgress(float progress) {
  if (progress == progress_) return;
  progress_ = progress > 1.0f ? 1.0f : progress >= 0.0f ? progress : 0.0f;
}

void CProgressBar::SetProgressSpeed(float speed) {
  ORN_ASSERT(speed >= 0, "");
  progressSpeed_ = speed;
}

void CProgressBar::SetBackgroundAnimation(CAnimation* animation) {
  ReplaceHeldAnimation(backgroundAnimation_, animation, GetFullName());
}

void CProgressBar::SetProgressAnimation(CAnimation* animation) {
  ReplaceHeldAnimation(progressAnimation_, animation, GetFullName());
}

void CProgressBar::Update(float seconds, SMouseHitContext& context) {
  CWidgetObject::Update(seconds, context);
  if (!IsAlive()) return;
  // A speed that is not a number would make the step, and then the shown value, not a number for
  // good, so it jumps to the target as speed 0 does.
  if (progressSpeed_ == 0.0f || std::isnan(progressSpeed_)) {
    currentProgress_ = progress_;
    return;
  }
  const float step = seconds * kProgressPerSecond * std::fabs(progressSpeed_);
  if (progress_ > currentProgress_) {
    currentProgress_ += step;
    if (currentProgress_ > progress_) currentProgress_ = progress_;
  } else if (progress_ < currentProgress_) {
    // Forwards only: on past full, round from empty, then up to the target.
    currentProgress_ += step;
    // With shown 0.95, target 0.1 and step 0.2, the sum 1.15 wraps to 0.15 and is cut back to 0.1.
    // Exactly 1 does not wrap yet, so a full bar can be seen.
    if (currentProgress_ > 1.0f) {
      currentProgress_ -= 1.0f;
      if (currentProgress_ > progress_) currentProgress_ = progress_;
    }
  }
}

void CProgressBar::RenderFill(float opacity) {
  const lleRect& rect = GetRect();
  if (rect.clean) {
    // Nothing to fill; said once.
    if (!cleanRectReported_) ShrinkRect(rect, horizontalMargin_, verticalMargin_);
    cleanRectReported_ = true;
    return;
  }
  const lleRect inner = ShrinkRect(rect, horizontalMargin_, verticalMargin_);
  lleRect filled = inner;
  if (horizontal_) {
    filled.x2 = inner.x1 + (inner.x2 - inner.x1) * currentProgress_;
  } else {
    // Screen y grows downwards, so the top edge moves: an inner rectangle from 100 to 300 at 0.25
    // is filled from 250 to 300.
    filled.y1 = inner.y2 - (inner.y2 - inner.y1) * currentProgress_;
  }
  currentProgressRect_ = filled;
  DrawStretched(*progressAnimation_, filled, opacity);
}

void CProgressBar::Render() {
  const float opacity = GetScreenOpacity();
  if (progressAnimation_) RenderFill(opacity);
  if (backgroundAnimation_) DrawStretched(*backgroundAnimation_, GetRect(), opacity);
}

}  // namespace ORN
