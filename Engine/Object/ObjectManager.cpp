/*
 * Runs the life of the scene objects frame by frame over flat pointer lists. A new object waits in
 * the pending list, moves to the managed list at the next update and leaves it, once flagged dead,
 * at the start of a later one. The render list is a subset kept up to date by visibility signals
 * and sorted on its own, in the opposite direction. Additions and visibility changes set dirty
 * flags, which the next update or render consumes. Callbacks can run in the middle of most passes,
 * so loops that call into objects go by index and deletion comes last.
 */
#include "Engine/Object/ObjectManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "Engine/Engine.h"
#include "Engine/Object/Object.h"
#include "Engine/Profiler/Profiler.h"
#include "Log/Log.h"

namespace ORN {
namespace {

CObjectManager* g_objectManager = nullptr;

constexpr std::size_t kReservedObjects = 512;

// The drawing order key. NaN counts as the smallest value, so the order stays a strict
// weak ordering whatever the scripts set.
struct SOrderKey {
  float layer;
  float z;
};

// Two NaNs compare as equal: with plain `<`, NaN would be equivalent to every number and break the
// ordering std::sort requires. FloatLess(NaN, -5) is true, FloatLess(-5, NaN) and FloatLess(NaN,
// NaN) are false.
bool FloatLess(float a, float b) {
  if (std::isnan(a)) return !std::isnan(b);
  if (std::isnan(b)) return false;
  return a < b;
}

// Z decides only between equal layers: (layer 1, z 9) comes before (layer 2, z 0), and (1, 3)
// before (1, 9).
bool KeyLess(const SOrderKey& a, const SOrderKey& b) {
  if (FloatLess(a.layer, b.layer)) return true;
  if (FloatLess(b.layer, a.layer)) return false;
  return FloatLess(a.z, b.z);
}

// Each key is computed once per sort (it walks the ancestors).
void SortByKey(std::vector<CObject*>& objects, bool descending) {
  std::vector<std::pair<SOrderKey, CObject*>> keyed;
  keyed.reserve(objects.size());
  for (CObject* object : objects) keyed.push_back({{object->GetLayer(), object->GetScreenZ()}, object});
  if (descending) {
    // Descending order swaps the arguments instead of negating the result, which would call equal
    // keys less than each other. NaN keys end up last here.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return KeyLess(b.first, a.first); });
  } else {
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
  }
  for (std::size_t i = 0; i < keyed.size(); ++i) objects[i] = keyed[i].second;
}

void EraseFirst(std::vector<CObject*>& list, CObject* object) {
  const auto found = std::find(list.begin(), list.end(), object);
  if (found != list.end()) list.erase(found);
}

}  // namespace

CObjectManager* CObjectManager::Instance() { return g_objectManager; }

CObjectManager::CObjectManager() {
  managedObjects_.reserve(kReservedObjects);
  renderList_.reserve(kReservedObjects);
  pendingObjects_.reserve(kReservedObjects);
  g_objectManager = this;
}

CObjectManager::~CObjectManager() {
  // Destroy may run a kind's scripts: a failure there must not stop the shutdown.
  for (std::vector<CObject*>* list : {&managedObjects_, &pendingObjects_}) {
    // The size is read again on each turn because Destroy may register new objects. They land in
    // the pending list, which is walked second.
    for (std::size_t i = 0; i < list->size(); ++i) {
      try {
        (*list)[i]->Destroy();
      } catch (const std::exception& e) {
        CLog::Instance().Error(std::string("Destroying an object at shutdown: ") + e.what());
      }
    }
  }
  focusStack_.clear();
  renderList_.clear();
  for (std::vector<CObject*>* list : {&managedObjects_, &pendingObjects_, &leavingObjects_}) {
    std::vector<CObject*> objects;
    // The member list is emptied before anything is deleted, so a destructor that reaches the
    // manager finds no freed pointers in it.
    objects.swap(*list);
    for (CObject* object : objects) object->InvalidateScriptHandles();
    for (CObject* object : objects) {
      try {
        delete object;
      } catch (const std::exception& e) {
        CLog::Instance().Error(std::string("Deleting an object at shutdown: ") + e.what());
      }
    }
  }
  if (g_objectManager == this) g_objectManager = nullptr;
}

// An object must be added only once: duplicates are not checked, and each entry would be deleted.
// The slot may capture `this` because the manager deletes the objects that hold it.
void CObjectManager::AddObject(CObject* object) {
  if (!object) return;
  pendingObjects_.push_back(object);
  object->OnRegistered();
  object->ConnectVisibilityChanged([this](CObject* changed) { OnObjectVisibilityChanged(changed); });
  objectsNeedSort_ = true;
}

void CObjectManager::DeleteLater(CObject* object) {
  if (object) leavingObjects_.push_back(object);
}

void CObjectManager::OnObjectVisibilityChanged(CObject* object) {
  const bool visible = object->IsVisible();
  if (visible == object->IsInRenderList()) return;
  if (visible) {
    AddToRenderList(object);
  } else {
    RemoveFromRenderList(object);
  }
}

void CObjectManager::AddToRenderList(CObject* object) {
  if (object->IsInRenderList()) return;
  renderList_.push_back(object);
  object->SetInRenderList(true);
  renderListNeedsSort_ = true;
}

void CObjectManager::RemoveFromRenderList(CObject* object) {
  if (!object->IsInRenderList()) return;
  // No resort is needed: erasing keeps the order of the remaining entries.
  object->SetInRenderList(false);
  EraseFirst(renderList_, object);
}

void CObjectManager::RequestResort() {
  renderListNeedsSort_ = true;
  objectsNeedSort_ = true;
}

void CObjectManager::Update(float seconds) {
  const CEngine* engine = CEngine::Instance();
  Update(seconds, engine && engine->GetState() == EEngineState::LosingFocus);
}

void CObjectManager::Update(float seconds, bool applicationLosingFocus) {
  {
    ORN_PROFILE_ZONE("CObjectManagerUpdateRemove");
    // Removal runs before the pending objects move in, so one destroyed while pending becomes
    // managed as dead and is deleted an update later.
    RemoveDestroyedObjects();
  }
  {
    ORN_PROFILE_ZONE("CObjectManagerUpdateAdd");
    if (!pendingObjects_.empty()) {
      managedObjects_.insert(managedObjects_.end(), pendingObjects_.begin(), pendingObjects_.end());
      pendingObjects_.clear();
    }
  }
  if (objectsNeedSort_) {
    SortByKey(managedObjects_, true);
    objectsNeedSort_ = false;
  }
  ORN_PROFILE_ZONE("CObjectManagerUpdateUpdate");
  // One context serves the whole pass, so objects in front receive it before those behind.
  SMouseHitContext context;
  // Objects made during the pass wait in the pending list; objects destroyed during it
  // stay listed, flagged, until the next removal phase. So the list keeps its size.
  for (std::size_t i = 0; i < managedObjects_.size(); ++i) {
    CObject* object = managedObjects_[i];
    if (applicationLosingFocus && !object->IsPauseUpdatable()) continue;
    if (!object->IsActive()) continue;
    if (object->IsAlive() && !object->IsPaused()) {
      object->UpdateAll(seconds, context);
    } else if (object->CanUpdateEffectors()) {
      // Reached by paused and by dead objects, whose effectors may still run although their Update
      // does not.
      object->UpdateEffectors(seconds);
    }
  }
}

// Dead objects leave the focus stack and the render list in list order; they are deleted
// together at the end, so that the notifications that leaving the focus stack sends never
// meet an object already freed.
void CObjectManager::RemoveDestroyedObjects() {
  std::vector<CObject*> dead;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < managedObjects_.size(); ++i) {
    CObject* object = managedObjects_[i];
    if (object->IsAlive()) {
      // Survivors slide down over the gaps in order: with A, dead B, C, object C moves from index
      // 2 to 1 and the list shrinks to 2.
      managedObjects_[kept++] = object;
      continue;
    }
    RemoveFocus(object);
    RemoveFromRenderList(object);
    dead.push_back(object);
  }
  managedObjects_.resize(kept);
  // Joined after the loop, so objects handed to DeleteLater by the focus notifications above go in
  // this round too.
  dead.insert(dead.end(), leavingObjects_.begin(), leavingObjects_.end());
  leavingObjects_.clear();
  // Every handle turns dead before the first delete, so a script run by one destructor cannot
  // reach another object of the batch.
  for (CObject* object : dead) object->InvalidateScriptHandles();
  for (CObject* object : dead) delete object;
}

void CObjectManager::Render() {
  if (renderListNeedsSort_) {
    SortByKey(renderList_, false);
    renderListNeedsSort_ = false;
  }
  for (std::size_t i = 0; i < renderList_.size(); ++i) {
    CObject* object = renderList_[i];
    // An object destroyed since the last removal phase can still be listed here.
    if (object->IsAlive()) object->RenderClipped();
  }
}

void CObjectManager::PushFocus(CObject* object) {
  // The old top is told while it is still on top, the new one once it is there. The object must
  // not be null.
  if (!focusStack_.empty()) focusStack_.back()->OnLostFocus();
  focusStack_.push_back(object);
  object->OnGainFocus();
}

void CObjectManager::RemoveFocus(CObject* object) {
  if (focusStack_.empty()) return;
  if (focusStack_.back() != object) {
    // An entry below the top never held the focus at this moment, so it goes without any
    // notification.
    EraseFirst(focusStack_, object);
    return;
  }
  object->OnLostFocus();
  // The notification may have changed the stack: take out this entry wherever it is now.
  const auto found = std::find(focusStack_.rbegin(), focusStack_.rend(), object);
  // A reverse iterator's base() points one past its element, hence the step: in A, B, C with C
  // found, base() is the end and next(found).base() is C.
  if (found != focusStack_.rend()) focusStack_.erase(std::next(found).base());
  if (!focusStack_.empty()) focusStack_.back()->OnGainFocus();
}

void CObjectManager::OnApplicationFocusGain() {
  for (std::size_t i = 0; i < managedObjects_.size(); ++i) managedObjects_[i]->OnApplicationFocusGain();
  if (!focusStack_.empty()) focusStack_.back()->OnGainFocus();
}

// Tells the focused object only; the broadcast to managed objects is the separate
// NotifyApplicationFocusLost, whereas the gain does both in one call.
void CObjectManager::OnApplicationFocusLost() {
  if (!focusStack_.empty()) focusStack_.back()->OnLostFocus();
}

void CObjectManager::NotifyApplicationFocusLost() {
  for (std::size_t i = 0; i < managedObjects_.size(); ++i) managedObjects_[i]->OnApplicationFocusLost();
}

}  // namespace ORN
