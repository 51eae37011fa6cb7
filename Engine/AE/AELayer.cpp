/*
 * Turns a layer's position, scales, angle and parent chain into one tinted quad per drawing. An
 * update steps the animation by its own clock or lets the effector's time choose the frame, so the
 * effector moves before the frame is picked. Drawing rebuilds the matrices from the top parent
 * down, then fades and submits the quad. Parent links are kept on both sides, the child's pointer
 * and the parent's list, and must change together. Init has to run before time can drive the
 * layer, because the constructor makes no effector.
 */
#include "Engine/AE/AELayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <boost/container/small_vector.hpp>

#include "Engine/AE/AEEffector.h"
#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Log/ErrorReport.h"
#include "lle/lle.h"

namespace ORN {
namespace {

// Below this opacity a layer is not drawn.
constexpr float kLeastDrawnOpacity = 0.01f;

// The frame at a progress through the life time: the frame count times the progress, cut
// toward zero. A progress that is no number gives the first frame.
int FrameAtProgress(int frames, float progress) {
  // Ten frames at progress 0.55 give 5.5, so frame 5. The limits below come before the cast
  // because converting an out-of-range float to int is undefined.
  const float frame = static_cast<float>(frames) * progress;
  if (std::isnan(frame)) return 0;
  if (frame >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (frame <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(frame);
}

// The colour with its alpha faded by the opacity (0 to 1).
std::uint32_t Faded(std::uint32_t colour, float opacity) {
  // An alpha of 128 at opacity 0.5 becomes 64; the three colour bytes stay as they are.
  const float alpha = static_cast<float>(colour >> 24) * opacity;
  const std::uint32_t faded = alpha >= 255.0f ? 255u : static_cast<std::uint32_t>(alpha);
  return (faded << 24) | (colour & 0x00FFFFFFu);
}

}  // namespace

CAELayer::CAELayer(CAnimation* animation) : animation_(AdoptAnimation(animation, "AELayer")) {}

CAELayer::~CAELayer() {
  InvalidateScriptHandles();
  if (effector_) {
    effector_->InvalidateScriptHandles();
    delete effector_;
    effector_ = nullptr;
  }
  ReleaseAnimation(animation_);
  animation_ = nullptr;
  Unhook();
  blendColor_.reset();
}

CAELayer* CAELayer::Create(CAnimation* animation) { return Create(animation, "AELayer"); }

CAELayer* CAELayer::Create(CAnimation* animation, const std::string& name) {
  auto* layer = new CAELayer(animation);
  layer->Init();
  layer->SetName(name);
  return layer;
}

void CAELayer::Init() {
  // A second Init keeps the existing effector, and with it its keys.
  if (effector_) return;
  effector_ = new CAEEffector(this);
  effector_->Init();
  // The layer keeps a plain pointer and deletes the effector in its destructor, so the effector
  // must not destroy itself at its end.
  effector_->SetDestroysOnEnd(false);
}

void CAELayer::SetClippingRect(float, float, float, float) {}

void CAELayer::SetVisible(bool visible) { layerVisible_ = visible; }

// Parent layers.

bool CAELayer::SetParentLayer(CAELayer* parent) {
  if (parent == parentLayer_) return true;
  // Walks up from the new parent; meeting this layer means the link would close a ring, and the
  // chain walks in UpdateTransform would never end. A null parent skips the loop.
  for (const CAELayer* layer = parent; layer; layer = layer->parentLayer_) {
    if (layer != this) continue;
    ORN_REPORT_ERROR("A layer cannot hang on itself or on a layer that hangs on it - " + GetFullName() + " on " +
                     parent->GetFullName());
    return false;
  }
  if (parentLayer_) {
    std::vector<CAELayer*>& siblings = parentLayer_->hangingLayers_;
    // The find cannot miss, because a set parent pointer goes with an entry in that parent's list.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parentLayer_ = parent;
  if (parentLayer_) parentLayer_->hangingLayers_.push_back(this);
  return true;
}

void CAELayer::Unhook() {
  // The pointers are cleared directly: SetParentLayer would erase from the list being walked.
  for (CAELayer* hanging : hangingLayers_) hanging->parentLayer_ = nullptr;
  hangingLayers_.clear();
  SetParentLayer(nullptr);
}

// Hot spot.

void CAELayer::SetHotSpot(float x, float y) {
  hotSpotX_ = x;
  hotSpotY_ = y;
  if (animation_) animation_->SetHotSpot(x, y);
}

void CAELayer::SetHotSpotRatio(float rx, float ry) {
  if (!animation_) {
    ORN_REPORT_ERROR("This function can be called only if animation is present.");
    return;
  }
  SetHotSpot(animation_->GetWidth() * rx, animation_->GetHeight() * ry);
}

// Time.

void CAELayer::Update(float seconds, SMouseHitContext&) {
  const auto looping = [this] { return (animation_->GetMode() & llePlayMode::Loop) != 0; };
  // A looping animation runs by its own clock even with frame synchronisation on.
  if (layerVisible_ && animation_ && (!frameSynchronization_ || looping())) animation_->Update(seconds);
  if (effector_) effector_->Update(seconds);
  // Visibility is read again because the effector's update may just have shown or hidden the
  // layer; a layer shown now gets its right frame at once.
  if (layerVisible_ && animation_ && effector_ && frameSynchronization_ && !looping()) SynchronizeFrame();
}

// The effector's time picks the frame: the first one up to the start of the life time,
// the last one from its end on, evenly in between (all shifted by a start delay that
// remains). The reverse bit runs the frames the other way.
void CAELayer::SynchronizeFrame() {
  const float time = effector_->GetTime();
  const float delay = effector_->GetDelay();
  const float start = delay + effector_->GetLifeStart();
  const float end = delay + effector_->GetLifeEnd();
  const int frames = animation_->GetFrames();
  const bool reverse = (animation_->GetMode() & llePlayMode::Reverse) != 0;
  const int first = reverse ? frames - 1 : 0;
  const int last = reverse ? 0 : frames - 1;
  int frame = first;
  if (time <= start) {
    frame = first;
  } else if (time >= end) {
    frame = last;
  } else {
    // With 10 frames and a life of 2 to 6, time 3 gives progress 0.25 and frame 2; reversed, 0.75
    // and frame 7. Both edges are handled above, so the divisor is not zero here.
    float animationProgress = (time - start) / (end - start);
    if (reverse) animationProgress = 1.0f - animationProgress;
    ORN_ASSERT(animationProgress >= 0 && animationProgress <= 1, "");
    frame = std::isnan(animationProgress) ? first : FrameAtProgress(frames, animationProgress);
  }
  animation_->SetFrame(frame);
}

void CAELayer::Rewind(float time) {
  if (!effector_) return;
  effector_->Rewind(time);
  effector_->Run();
}

void CAELayer::RewindToEdge(bool toEnd) {
  if (effector_) {
    // The keys must be in time order before the jump to an edge.
    effector_->SortKeys();
    if (toEnd) {
      effector_->SetToFinish();
    } else {
      effector_->SetToStart();
    }
    // Applied at once, so the layer's visibility fits the new time without waiting for the next
    // update.
    effector_->UpdateVisibleSegment();
  }
  if (animation_) animation_->SetFrame(toEnd ? animation_->GetFrames() - 1 : 0);
  if (effector_) effector_->Run();
}

// Drawing.

void CAELayer::ComputeMatrices() {
  const float x = GetUnrotatedScreenX();
  const float y = GetUnrotatedScreenY();
  const float scaleX = GetScreenScaleX();
  const float scaleY = GetScreenScaleY();
  const float angle = GetScreenAngle();
  Matrix2x3Identity(localMatrix_);
  // Moving the hot spot to the origin first makes it the pivot of scaling and rotation. With hot
  // spot (10, 20), scale 2, no angle and position (100, 50), the point (15, 20) lands on (110,
  // 50).
  Matrix2x3Translate(localMatrix_, -hotSpotX_, -hotSpotY_);
  if (scaleX != 1.0f || scaleY != 1.0f) Matrix2x3Scale(localMatrix_, scaleX, scaleY);
  if (angle != 0.0f) Matrix2x3Rotate(localMatrix_, DegToRad(angle));
  Matrix2x3Translate(localMatrix_, x, y);
  worldMatrix_ = localMatrix_;
  if (parentLayer_) Matrix2x3Multiply(worldMatrix_, parentLayer_->worldMatrix_);
}

void CAELayer::UpdateTransform() {
  // From the top of the chain down: each world matrix needs its parent's.
  boost::container::small_vector<CAELayer*, 8> chain;
  for (CAELayer* layer = this; layer; layer = layer->parentLayer_) chain.push_back(layer);
  for (auto layer = chain.rbegin(); layer != chain.rend(); ++layer) (*layer)->ComputeMatrices();
  if (!animation_) return;
  // Fetched anew each time, because the transform overwrites the quad in place and would otherwise
  // pile up.
  quad_ = animation_->GetQuadAtOrigin();
  Matrix2x3TransformQuad(worldMatrix_, quad_);
}

void CAELayer::Render() {
  // Comes before the early returns, so the matrices are current even for a layer that draws
  // nothing.
  UpdateTransform();
  if (!animation_) return;
  const float opacity = opacity_ * opacityFactor_;
  // Written as a negation so that an opacity that is no number is skipped too.
  if (!(opacity >= kLeastDrawnOpacity)) return;
  const std::uint32_t colour = Faded(blendColor_ ? *blendColor_ : animation_->GetColor(0), opacity);
  for (lleVertex& vertex : quad_.v) vertex.col = colour;
  GetLowLevelEngine()->Gfx_RenderQuad(&quad_);
}

}  // namespace ORN
