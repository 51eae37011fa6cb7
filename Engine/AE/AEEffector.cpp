/*
 * Advances a layer's key-frame time through the base effector, then shows or hides the layer by
 * comparing that time with a segment, both ends included.
 */
#include "Engine/AE/AEEffector.h"

#include <utility>

#include "Engine/AE/AELayer.h"
#include "Engine/Object/Object.h"

namespace ORN {

CAEEffector::CAEEffector(CAELayer* layer) : CEffector(layer), layer_(layer) {}

CAEEffector::~CAEEffector() = default;

void CAEEffector::Update(float seconds) {
  const CObject::CEffectorsInUse inUse(parent_);
  CEffector::Update(seconds);
  // The base update may discard the effector; the layer's visibility is then left alone.
  if (IsDiscarded()) return;
  UpdateVisibleSegment();
}

void CAEEffector::UpdateVisibleSegment() {
  if (!segmentSet_ || !layer_) return;
  layer_->SetVisible(segmentStart_ <= time_ && time_ <= segmentEnd_);
}

void CAEEffector::SetLifeTime(float start, float end) {
  if (start > end) std::swap(start, end);
  lifeStart_ = start;
  lifeEnd_ = end;
  segmentStart_ = start;
  segmentEnd_ = end;
  segmentSet_ = true;
  ExtendTotalTime(end);
}

void CAEEffector::SetVisibleSegment(float start, float end) {
  if (start > end) std::swap(start, end);
  // Each end is tested alone: with a life of 2 to 5, (1, 4) moves only the end.
  if (start >= lifeStart_) segmentStart_ = start;
  if (end <= lifeEnd_) segmentEnd_ = end;
}

void CAEEffector::ExtendTotalTime(float seconds) {
  if (seconds > totalTime_) totalTime_ = seconds;
}

}  // namespace ORN
