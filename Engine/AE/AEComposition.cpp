/*
 * Plays a tree of layers on a common clock: a composition owns its layers and is itself a layer,
 * so compositions nest. A root is handed to the object manager, while a nested one is updated and
 * drawn by its owner. Play links parents by name, extends the layers to the set duration and
 * rewinds them; Update then advances clock and layers, and repeats, ends or pauses at the limits.
 */
#include "Engine/AE/AEComposition.h"

#include <algorithm>
#include <utility>

#include <boost/container/small_vector.hpp>

#include "Engine/AE/AEEffector.h"
#include "Engine/Object/ObjectManager.h"
#include "Log/ErrorReport.h"
#include "Scripting/ScriptHandler.h"

namespace ORN {
namespace {

// Below this opacity nothing of the composition is drawn.
constexpr float kLeastDrawnOpacity = 0.01f;
// The pending parent links start with this many buckets.
constexpr std::size_t kParentInfoBuckets = 11;

}  // namespace

CAEComposition::CAEComposition() : CAELayer(nullptr), parentInfo_(kParentInfoBuckets) {
  parentInfo_.max_load_factor(1.0f);
}

CAEComposition::~CAEComposition() {
  delete endAction_;
  endAction_ = nullptr;
  DeleteAllLayers();
  parentInfo_.clear();
}

CAEComposition* CAEComposition::Create() {
  auto* composition = new CAEComposition();
  composition->Init();
  return composition;
}

void CAEComposition::Init() {
  CAELayer::Init();
  Stop();
}

void CAEComposition::OnAttached() {
  // A nested composition is driven by its owner, so only a root registers, and only once. AddLayer
  // later refuses a composition with this flag set.
  if (addedToManager_ || GetOwner()) return;
  addedToManager_ = true;
  if (CObjectManager* manager = CObjectManager::Instance()) {
    manager->AddObject(this);
    manager->RequestResort();
  }
}

template <class F>
void CAEComposition::ForEachLayer(F&& operation) {
  // Layers added by a callback are first visited by the next walk. Up to 16 pointers are copied
  // without a heap allocation.
  if (layers_.empty()) return;
  // Callbacks may add and remove layers: the walk goes over a copy and skips those that
  // left. A removed layer is deleted later, never during the walk.
  const boost::container::small_vector<CAELayer*, 16> layers(layers_.begin(), layers_.end());
  for (CAELayer* layer : layers) {
    if (layer->owner_ == this) operation(layer);
  }
}

// Layers.

bool CAEComposition::IsInside(const CAELayer* layer) const {
  // The walk starts at this composition and climbs to the root, so the answer is true for itself
  // too. AddLayer relies on that to keep the tree free of cycles.
  for (const CAELayer* composition = this; composition; composition = composition->GetOwner()) {
    if (composition == layer) return true;
  }
  return false;
}

// On true the composition owns the layer and will delete it; on false nothing has changed and the
// layer stays with the caller.
bool CAEComposition::AddLayer(CAELayer* layer) {
  if (!layer) return false;
  if (IsInside(layer)) {
    ORN_REPORT_ERROR("A composition cannot be a layer of itself or of a composition inside it - " +
                     layer->GetFullName());
    return false;
  }
  if (layer->owner_) {
    ORN_REPORT_ERROR("The layer belongs to a composition already - " + layer->GetFullName());
    return false;
  }
  const auto* composition = dynamic_cast<const CAEComposition*>(layer);
  if (composition && composition->addedToManager_) {
    ORN_REPORT_ERROR("The composition is attached to the scene already and cannot be a layer - " +
                     layer->GetFullName());
    return false;
  }
  layer->owner_ = this;
  layers_.push_back(layer);
  return true;
}

void CAEComposition::RemoveLayer(CAELayer* layer) {
  ORN_ASSERT(layer, "");
  if (!layer) return;
  const auto found = std::find(layers_.begin(), layers_.end(), layer);
  if (found == layers_.end()) return;
  layers_.erase(found);
  // RemoveLayer clears the owner because ForEachLayer tests it to skip layers that left during its
  // walk.
  layer->owner_ = nullptr;
  layer->Unhook();
  layer->Destroy();
  layer->InvalidateScriptHandles();
  if (CAEEffector* effector = layer->GetLayerEffector()) effector->InvalidateScriptHandles();
  if (CObjectManager* manager = CObjectManager::Instance()) {
    manager->DeleteLater(layer);
  } else {
    delete layer;
  }
}

void CAEComposition::DeleteAllLayers() {
  // The list is emptied first, so lookups during the teardown find no dying layer. Separate passes
  // destroy all layers and kill their script handles before the first one is freed.
  std::vector<CAELayer*> layers;
  layers.swap(layers_);
  for (CAELayer* layer : layers) layer->Destroy();
  for (CAELayer* layer : layers) layer->InvalidateScriptHandles();
  for (CAELayer* layer : layers) delete layer;
}

CAELayer* CAEComposition::FindLayerByName(const std::string& name) const {
  for (CAELayer* layer : layers_) {
    if (layer->GetName() == name) return layer;
  }
  return nullptr;
}

void CAEComposition::RegisterParentInfo(const std::string& child, const std::string& parent) {
  // Only names are kept, so links may be registered before their layers exist. A second parent for
  // the same child replaces the first.
  if (child.empty() || parent.empty() || child == parent) return;
  parentInfo_[child] = parent;
}

void CAEComposition::ApplyParentInfo() {
  if (parentInfo_.empty()) return;
  for (const auto& [child, parent] : parentInfo_) {
    CAELayer* childLayer = FindLayerByName(child);
    CAELayer* parentLayer = FindLayerByName(parent);
    if (childLayer && parentLayer) {
      childLayer->SetParentLayer(parentLayer);
    } else {
      // A link with a missing layer is reported and then dropped with the rest, so both layers
      // must be added before the next Play, Update or Render.
      ORN_REPORT_ERROR("No parent or child!");
    }
  }
  parentInfo_.clear();
}

void CAEComposition::ApplyDurationToLayers() {
  if (!durationSet_) return;
  for (CAELayer* layer : layers_) {
    CAEEffector* effector = layer->GetLayerEffector();
    ORN_ASSERT(effector, "");
    if (effector) effector->ExtendTotalTime(duration_);
  }
}

// Playing.

void CAEComposition::Play() {
  ApplyParentInfo();
  ApplyDurationToLayers();
  RewindToEdge(false);
  Go();
}

void CAEComposition::PlayWithDelay(float delay) {
  startDelay_ = delay;
  delayActive_ = true;
  // Play rewinds at once; Update then holds everything back until the delay is used up. With a
  // delay of 0.5 and frames of 0.2, the third update is the first to go on, with its full 0.2.
  Play();
}

void CAEComposition::PlayFrom(float time, float until) {
  currentTime_ = time;
  playUntil_ = until;
  compositionPaused_ = false;
  Rewind(time);
  Go();
}

void CAEComposition::Resume() {
  // Paused, it goes on from where it stood; otherwise it starts again from the beginning.
  if (compositionPaused_) {
    compositionPaused_ = false;
    return;
  }
  Play();
}

void CAEComposition::SetDuration(float seconds) {
  duration_ = seconds;
  durationSet_ = true;
}

void CAEComposition::Rewind(float time) {
  CAELayer::Rewind(time);
  RewindLayers(time);
  // Only the composition's own clock is limited: with a duration of 5, Rewind(8) gives the layers
  // 8 and sets the clock to 5.
  currentTime_ = time > duration_ ? duration_ : time;
}

void CAEComposition::RewindToEdge(bool toEnd) {
  CAELayer::RewindToEdge(toEnd);
  RewindLayersToEdge(toEnd);
  currentTime_ = toEnd ? duration_ : 0.0f;
}

void CAEComposition::RewindLayers(float time) {
  ForEachLayer([time](CAELayer* layer) { layer->Rewind(time); });
}

void CAEComposition::RewindLayersToEdge(bool toEnd) {
  ForEachLayer([toEnd](CAELayer* layer) { layer->RewindToEdge(toEnd); });
}

void CAEComposition::Update(float seconds, SMouseHitContext& context) {
  if (delayActive_) {
    startDelay_ -= seconds;
    if (startDelay_ > 0.0f) return;
    delayActive_ = false;
  }
  if (compositionPaused_) return;
  CAELayer::Update(seconds, context);
  if (!layerVisible_ || !IsAlive()) return;
  // The speed scales the clock and the layers, while the base update above gets the unscaled
  // seconds.
  const float step = seconds * speed_;
  if (durationSet_) {
    currentTime_ += step;
    if (currentTime_ > duration_) {
      if (cyclic_) {
        RewindLayersToEdge(false);
        // The overshoot is dropped: with a duration of 2, a step of 0.2 from 1.9 gives 2.1 and
        // restarts at 0, not 0.1. The end action is not called for a repeat.
        currentTime_ = 0.0f;
        Go();
        return;
      }
      if (destroysOnEnd_) {
        Destroy();
      } else {
        Stop();
        SetVisible(visibleOnEnd_);
      }
      // Called last, so the script finds the composition already stopped or destroyed, and may
      // start it again without this update undoing that.
      CallEndAction();
      return;
    }
    if (playUntil_ != -1.0f && currentTime_ >= playUntil_) {
      // The stop time works once, and -1 means none. The layers still get this frame's step below;
      // the pause holds from the next update.
      playUntil_ = -1.0f;
      compositionPaused_ = true;
    }
  }
  ApplyParentInfo();
  ForEachLayer([&](CAELayer* layer) {
    // A callback may have destroyed the composition: it updates nothing more.
    if (IsAlive() && !layer->IsPaused()) layer->UpdateAll(step, context);
  });
}

// Drawing.

void CAEComposition::Render() {
  ApplyParentInfo();
  UpdateTransform();
  const float factor = opacityFactor_;
  const float opacity = GetScreenOpacity() * factor;
  // The negated comparisons also skip drawing when an opacity is NaN.
  if (!(factor >= kLeastDrawnOpacity) || (considerParentOpacity_ && !(opacity >= kLeastDrawnOpacity))) return;
  // Drawn from the back of the list, so the layer added first comes out on top.
  for (auto found = layers_.rbegin(); found != layers_.rend(); ++found) {
    CAELayer* layer = *found;
    if (!layer->layerVisible_ || !layer->IsAlive()) continue;
    if (considerParentOpacity_) layer->opacityFactor_ = opacity;
    if (blendColor_) layer->blendColor_ = blendColor_;
    layer->BeginClipping();
    layer->Render();
    layer->EndClipping();
  }
}

void CAEComposition::SetVisible(bool visible) {
  // A nested composition uses the flag that its owner's Render and its own Update test.
  if (IsNested()) {
    layerVisible_ = visible;
  } else {
    CObject::SetVisible(visible);
  }
}

void CAEComposition::SetClippingRect(float x, float y, float w, float h) {
  CObject::SetClippingRect(x, y, w, h);
  // Reaches only the layers present now; one added later does not get the rectangle from here.
  ForEachLayer([=](CAELayer* layer) { layer->SetClippingRect(x, y, w, h); });
}

void CAEComposition::ResetClippingRect() {
  CObject::ResetClippingRect();
  ForEachLayer([](CAELayer* layer) { layer->ResetClippingRect(); });
}

void CAEComposition::SetEndAction(lua_State* L, const std::string& functionName) {
  // The composition owns its handler: a new action replaces and frees the old one, and the
  // destructor frees the last.
  delete endAction_;
  endAction_ = new SScriptHandler(L, functionName);
}

void CAEComposition::SetEndAction(lua_State* L, const std::string& functionName, const CLuaRef& object) {
  delete endAction_;
  endAction_ = new SScriptHandler(L, functionName, object);
}

}  // namespace ORN
