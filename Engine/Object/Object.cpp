/*
 * Keeps the scene tree and what hangs on each node: local transform, flags, properties, clipping
 * rectangle and effectors. Setters for place, order, scale and angle store the value and, when it
 * differs, call an On...Changed method that runs the script callback and passes down to the
 * children. Pause, hiding and layer are instead looked up through the parents when asked, so
 * children hold no copy that could grow stale; the clipping rectangle is pushed down. Destroy
 * marks and empties an object without deleting it. UpdateAll runs the effectors before the
 * object's own Update.
 */
#include "Engine/Object/Object.h"

#include <algorithm>
#include <cmath>

#include "Engine/Effectors/Effector.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Render/RenderClipper.h"
#include "Log/ErrorReport.h"
#include "Scripting/ScriptHandler.h"

namespace ORN {

CObject::CObject() : clipper_(new CRenderClipper()) {}

CObject::~CObject() {
  // Handles go dead before anything is torn down, so scripts cannot reach a half-destroyed object
  // through them.
  InvalidateScriptHandles();
  delete basePropertyCallback_;
  basePropertyCallback_ = nullptr;
  if (!children_.empty()) {
    ORN_REPORT_ERROR(name_ + " - object has undestroyed children.");
    // They stay, without a parent: none of them may keep a pointer to this object.
    for (CObject* child : children_) child->parent_ = nullptr;
    children_.clear();
  }
  if (!effectors_.empty()) {
    ORN_REPORT_ERROR(name_ + " - object has undestroyed effectors.");
    // They belong to this object and cannot outlive it.
    for (CEffector* effector : effectors_) delete effector;
    effectors_.clear();
  }
  for (CEffector* effector : discardedEffectors_) delete effector;
  // An object deleted without Destroy is still in its parent's list and would leave a dangling
  // pointer there.
  if (parent_) Detach();
  delete clipper_;
  visibilityChanged_.clear();
}

void CObject::Hide() {
  hidden_ = true;
  OnVisibilityChanged();
}

void CObject::Show() {
  hidden_ = false;
  OnVisibilityChanged();
}

void CObject::Stop() {
  paused_ = true;
  OnPauseChanged();
}

void CObject::Go() {
  paused_ = false;
  OnPauseChanged();
}

void CObject::OnPauseChanged() {
  ForEachChild([](CObject* child) { child->OnPauseChanged(); });
}

void CObject::OnPositionChanged() {
  CallBasePropertyCallback("position");
  ForEachChild([](CObject* child) { child->OnPositionChanged(); });
}

void CObject::OnOrderChanged() {
  // The sort is requested, not done here: the request comes again for each object of the subtree.
  if (CObjectManager* manager = CObjectManager::Instance()) manager->RequestResort();
  CallBasePropertyCallback("order");
  ForEachChild([](CObject* child) { child->OnOrderChanged(); });
}

void CObject::OnScaleChanged() {
  CallBasePropertyCallback("scale");
  ForEachChild([](CObject* child) { child->OnScaleChanged(); });
}

void CObject::OnAngleChanged() {
  CallBasePropertyCallback("angle");
  ForEachChild([](CObject* child) { child->OnAngleChanged(); });
}

void CObject::OnVisibilityChanged() {
  FireVisibilityChanged();
  ForEachChild([](CObject* child) { child->OnVisibilityChanged(); });
}

void CObject::FireVisibilityChanged() {
  // Listeners are told only when visibility and render list disagree: hiding an object that is
  // already off the list fires nothing.
  if (IsVisible() == inRenderList_) return;
  // The size is read anew each turn, so a listener added during the walk is called as well.
  for (std::size_t i = 0; i < visibilityChanged_.size(); ++i) visibilityChanged_[i](this);
}

void CObject::SetClippingRect(float x, float y, float w, float h) {
  clipper_->SetClippingRect(x, y, w, h);
  // The whole subtree gets the same rectangle, which replaces any that a child had of its own.
  ForEachChild([=](CObject* child) { child->SetClippingRect(x, y, w, h); });
}

void CObject::ResetClippingRect() {
  clipper_->ResetClippingRect();
  ForEachChild([](CObject* child) { child->ResetClippingRect(); });
}

void CObject::Destroy() {
  // Detaching first takes the object out of the parent's list, which DestroyChildren relies on to
  // finish. The mark is set before children and effectors go, so code that runs meanwhile already
  // sees it.
  Detach();
  destroyed_ = true;
  DestroyChildren();
  DestroyEffectors();
}

void CObject::DestroyChildren() {
  // Each child's Destroy shortens the list by detaching it. Looking at the back anew each turn
  // stays right when destroying one child also removes others.
  while (!children_.empty()) {
    CObject* last = children_.back();
    last->Destroy();
    // A kind's Destroy that forgot the base one must not keep the loop going for ever.
    if (!children_.empty() && children_.back() == last) last->Detach();
  }
}

void CObject::Update(float, SMouseHitContext&) {}

// Local transform.

void CObject::SetX(float x) { SetXY(x, y_); }
void CObject::SetY(float y) { SetXY(x_, y); }

void CObject::SetXY(float x, float y) {
  // Both coordinates are stored before the notification, so a callback sees the finished pair. A
  // callback that sets the same place again stops here instead of recursing.
  const bool changed = x_ != x || y_ != y;
  x_ = x;
  y_ = y;
  if (changed) OnPositionChanged();
}

void CObject::SetZ(float z) {
  const bool changed = z_ != z;
  z_ = z;
  if (changed) OnOrderChanged();
}

void CObject::SetLayer(float layer) {
  const bool changed = layer_ != layer;
  layer_ = layer;
  if (changed) OnOrderChanged();
}

void CObject::SetAngle(float degrees) {
  const bool changed = angle_ != degrees;
  angle_ = degrees;
  if (changed) OnAngleChanged();
}

void CObject::SetScaleX(float scale) { SetScaleXY(scale, scaleY_); }
void CObject::SetScaleY(float scale) { SetScaleXY(scaleX_, scale); }
// Going through SetScaleXY gives one notification for both axes, not two.
void CObject::SetScale(float scale) { SetScaleXY(scale, scale); }

void CObject::SetScaleXY(float scaleX, float scaleY) {
  const bool changed = scaleX_ != scaleX || scaleY_ != scaleY;
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  if (changed) OnScaleChanged();
}

void CObject::SetOpacity(float opacity) {
  // An opacity that is no number shows nothing: a NaN would pass the clamp and reach
  // every colour drawn from it.
  opacity_ = std::isnan(opacity) ? 0.0f : std::clamp(opacity, 0.0f, 1.0f);
}

// The signed values are compared: scales of -2 and 1 give 1.
float CObject::GetScale() const { return scaleX_ >= scaleY_ ? scaleX_ : scaleY_; }

float CObject::GetLayer() const {
  // A layer of 0 means "take the nearest ancestor's": with 0 here, 0 in the parent and 5 above it,
  // the answer is 5.
  for (const CObject* object = this; object; object = object->parent_) {
    if (object->layer_ != 0.0f) return object->layer_;
  }
  return 0.0f;
}

// Flags.

void CObject::SetVisible(bool visible) {
  visible_ = visible;
  OnVisibilityChanged();
}

// visible_ concerns this object alone, hidden_ the whole subtree: a child of an invisible parent
// can still be visible, a child of a hidden one cannot.
bool CObject::IsVisible() const { return visible_ && IsAlive() && !hidden_ && !(parent_ && parent_->IsHidden()); }

bool CObject::IsHidden() const {
  for (const CObject* object = this; object; object = object->parent_) {
    if (object->hidden_) return true;
  }
  return false;
}

bool CObject::IsPaused() const {
  for (const CObject* object = this; object; object = object->parent_) {
    if (object->paused_) return true;
  }
  return false;
}

bool CObject::IsPauseUpdatable() const {
  for (const CObject* object = this; object; object = object->parent_) {
    if (object->pauseUpdatable_) return true;
  }
  return false;
}

// Looks one level up, unlike IsPaused and IsHidden, which walk to the root.
bool CObject::IsAcceptUserInput() const { return acceptUserInput_ && (!parent_ || parent_->acceptUserInput_); }

bool CObject::CanUpdateEffectors() const {
  // With a parent, the object's own paused_ has no say: its effectors stop when the parent is
  // paused. For a root its own flag decides.
  return active_ && IsAlive() && (parent_ ? !parent_->IsPaused() : !paused_);
}

// Uses every means of hiding at once, so Show alone does not bring the object back: layer, z,
// scale, opacity and the flags have to be set again too.
void CObject::HideCompletely() {
  SetLayer(-100.0f);
  SetZ(-100000.0f);
  SetScaleXY(0.0f, 0.0f);
  visible_ = false;
  OnVisibilityChanged();
  opacity_ = 0.0f;
  Hide();
  Stop();
  active_ = false;
  acceptUserInput_ = false;
}

// Tree.

void CObject::AttachTo(CObject* parent) {
  // An object placed under its own descendant would close a ring, and upward walks such as GetRoot
  // would not end.
  if (!parent || parent == this || parent == parent_ || parent->HasAncestor(this)) return;
  if (!IsAlive()) {
    ORN_REPORT_ERROR("A destroyed object cannot be attached - " + GetFullName());
    return;
  }
  if (!parent->IsAlive()) {
    ORN_REPORT_ERROR("Cannot attach to a destroyed object - " + GetFullName() + " to " + parent->GetFullName());
    return;
  }
  // Taken before Detach, as the pause may come from the old parent; the comparison below is with
  // the state under the new one.
  const bool wasPaused = IsPaused();
  Detach();
  parent_ = parent;
  parent->children_.push_back(this);
  // An unclipped parent clears the rectangle of the newcomer and its subtree.
  AssignClippingRect(parent);
  OnAttached();
  OnVisibilityChanged();
  if (IsPaused() != wasPaused) OnPauseChanged();
}

void CObject::Detach() {
  // No notification is sent from here; AttachTo sends its own once the new parent is set.
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto found = std::find(siblings.begin(), siblings.end(), this);
  if (found != siblings.end()) siblings.erase(found);
  parent_ = nullptr;
}

bool CObject::HasAncestor(const CObject* object) const {
  for (const CObject* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (ancestor == object) return true;
  }
  return false;
}

CObject* CObject::GetRoot() {
  CObject* root = this;
  while (root->parent_) root = root->parent_;
  return root;
}

std::string CObject::GetFullName() const {
  const std::string own = name_.empty() ? std::string("[EMPTY]") : name_;
  // A Button in a nameless object under Scene reads "Scene.[EMPTY].Button".
  return parent_ ? parent_->GetFullName() + "." + own : own;
}

// Properties and the script callback.

const std::string& CObject::GetProperty(const std::string& key) const {
  // The result is a reference, so a missing key needs a string that outlives the call. The caller
  // cannot tell a missing key from an empty value.
  static const std::string empty;
  const auto found = properties_.find(key);
  return found == properties_.end() ? empty : found->second;
}

void CObject::RemoveProperty(const std::string& key) {
  if (properties_.erase(key) == 0) ORN_REPORT_ERROR("Trying to remove property that doesn't exists - " + key);
}

void CObject::SetScriptOnBasePropertyChangedCallback(lua_State* L, const std::string& functionName) {
  // An object has one callback at a time; setting another, with or without a script object,
  // replaces it.
  delete basePropertyCallback_;
  basePropertyCallback_ = new SScriptHandler(L, functionName);
}

void CObject::SetScriptOnBasePropertyChangedCallback(lua_State* L, const std::string& functionName,
                                                     const CLuaRef& object) {
  delete basePropertyCallback_;
  basePropertyCallback_ = new SScriptHandler(L, functionName, object);
}

// Effectors.

CEffector* CObject::CreateEffector() {
  auto* effector = new CEffector(this);
  effector->Init();
  // Listed after Init, so lookups do not meet it earlier. One created while effectors are running
  // is not in that walk's copy and first runs in a later update.
  effectors_.push_back(effector);
  return effector;
}

// The first of several effectors with equal names wins. A missing one is reported as an error;
// IsEffectorExists asks without a report.
CEffector* CObject::GetEffector(const std::string& name) const {
  for (CEffector* effector : effectors_) {
    if (effector->GetName() == name) return effector;
  }
  ORN_REPORT_ERROR(name + " - effector hasn't been created for object " + name_);
  return nullptr;
}

bool CObject::IsEffectorExists(const std::string& name) const {
  return std::any_of(effectors_.begin(), effectors_.end(),
                     [&](const CEffector* effector) { return effector->GetName() == name; });
}

void CObject::DestroyEffector(CEffector* effector) {
  // The pointer is only compared until it is found, so an effector that has already left the list
  // is ignored.
  const auto found = std::find(effectors_.begin(), effectors_.end(), effector);
  if (found == effectors_.end()) return;
  effectors_.erase(found);
  DiscardEffector(effector);
}

void CObject::DestroyEffector(const std::string& name) {
  const auto found = std::find_if(effectors_.begin(), effectors_.end(),
                                  [&](const CEffector* effector) { return effector->GetName() == name; });
  if (found == effectors_.end()) return;
  CEffector* effector = *found;
  effectors_.erase(found);
  DiscardEffector(effector);
}

void CObject::DestroyEffectors() {
  std::vector<CEffector*> effectors;
  // Emptying the list first makes a running UpdateEffectors skip the rest of its copy.
  effectors.swap(effectors_);
  for (CEffector* effector : effectors) DiscardEffector(effector);
}

void CObject::DiscardEffector(CEffector* effector) {
  // The mark comes first because deletion may wait: until the walk ends, the effector still exists
  // although it is off the list.
  effector->MarkDiscarded();
  if (effectorsInUse_ > 0) {
    discardedEffectors_.push_back(effector);  // it may be the one running now
  } else {
    delete effector;
  }
}

void CObject::EraseEffectorsPropertyKeys(EProperty::enum_type property) {
  if (!CheckEffectorProperty(property)) return;
  for (CEffector* effector : effectors_) effector->EraseKeys(property);
}

CObject::CEffectorsInUse::CEffectorsInUse(CObject* object) : object_(object) {
  if (object_) ++object_->effectorsInUse_;
}

CObject::CEffectorsInUse::~CEffectorsInUse() {
  // Walks can nest: an inner one brings the count from 2 to 1 and deletes nothing, the outer one
  // brings it to 0 and deletes what has gathered.
  if (!object_ || --object_->effectorsInUse_ > 0) return;
  std::vector<CEffector*> discarded;
  discarded.swap(object_->discardedEffectors_);
  for (CEffector* effector : discarded) delete effector;
}

void CObject::UpdateEffectors(float seconds) {
  if (effectors_.empty()) return;
  // Effectors may remove and delete themselves or each other while they run: the walk
  // goes over a copy, skips those that left the list, and deletion waits for its end.
  const CEffectorsInUse inUse(this);
  // Up to eight pointers fit into the vector itself, so a usual update needs no heap allocation
  // for the copy.
  const boost::container::small_vector<CEffector*, 8> effectors(effectors_.begin(), effectors_.end());
  for (CEffector* effector : effectors) {
    if (std::find(effectors_.begin(), effectors_.end(), effector) != effectors_.end()) effector->Update(seconds);
  }
}

// Clipping.

bool CObject::IsClippingSet() const { return clipper_->IsClippingSet(); }
const lleRect& CObject::GetClippingRect() const { return clipper_->GetClippingRect(); }

void CObject::AssignClippingRect(const CObject* sourceObject) {
  ORN_ASSERT(sourceObject, "");
  if (!sourceObject) return;
  if (!sourceObject->clipper_->IsClippingSet()) {
    ResetClippingRect();
    return;
  }
  const lleRect& rect = sourceObject->clipper_->GetClippingRect();
  // SetClippingRect takes a corner and a size, so the rectangle's corners are turned into width
  // and height.
  SetClippingRect(rect.x1, rect.y1, rect.GetWidth(), rect.GetHeight());
}

void CObject::BeginClipping() { clipper_->BeginClipping(); }
void CObject::EndClipping() { clipper_->EndClipping(); }

void CObject::RenderClipped() {
  BeginClipping();
  Render();
  EndClipping();
}

void CObject::UpdateAll(float seconds, SMouseHitContext& context) {
  // Effectors go first, so Update works with the values they have just set. CanUpdateEffectors is
  // not asked here.
  UpdateEffectors(seconds);
  if (IsAlive()) Update(seconds, context);  // an effector may have destroyed it
}

}  // namespace ORN
