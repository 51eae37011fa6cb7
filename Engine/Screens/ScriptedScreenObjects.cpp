// The scripted screen's registry of game objects.

#include <algorithm>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Screens/ScriptedScreen.h"
#include "Graphic/HitTesting.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"

namespace ORN {
namespace {

// Shared by the lookups that treat a missing name as an error, so that they all report it with the
// same text.
void ReportUnregistered(const std::string& name) { ORN_REPORT_ERROR(name + " - object hasn't been registered."); }

}  // namespace

// Compacts `objects_` and `tokens_` in place and keeps their order. The two lists are parallel:
// slot i of both belongs to the same object. The token must be tested first, since the
// short-circuit keeps a deleted object from being dereferenced. With A, B, C registered and B
// dead, C moves from slot 2 to slot 1, `kept` ends at 2 and the tail is cut off.
void CScriptedScreen::PruneObjects() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    // An expired token: the object has been deleted; a dead one goes at the next update.
    const bool gone = tokens_[i].expired() || !objects_[i]->IsAlive();
    if (gone) {
      // The pointers are only compared, so this also works for an object already deleted. No leave
      // event is sent here, unlike in `Unregister`.
      if (objectUnderMouse_ == objects_[i]) objectUnderMouse_ = nullptr;
      continue;
    }
    if (kept != i) {
      objects_[kept] = objects_[i];
      tokens_[kept] = std::move(tokens_[i]);
    }
    ++kept;
  }
  objects_.resize(kept);
  tokens_.resize(kept);
}

CGameObject* CScriptedScreen::GetObjectUnderMouse() {
  PruneObjects();
  return objectUnderMouse_;
}

// The reference is to the live list, so a later call that prunes, registers or deletes changes it
// under a caller who is still iterating.
const std::vector<CGameObject*>& CScriptedScreen::GetObjects() {
  PruneObjects();
  return objects_;
}

// Reads every entry up to the match without pruning, so callers prune first. When two objects
// share a name, the one registered earlier is found.
CGameObject* CScriptedScreen::FindObject(const std::string& name) const {
  const auto found = std::find_if(objects_.begin(), objects_.end(),
                                  [&](const CGameObject* object) { return object->GetName() == name; });
  return found == objects_.end() ? nullptr : *found;
}

CGameObject* CScriptedScreen::FindObjectAt(const lleVector& point) const {
  return FindGameObjectUnderPoint(point, objects_);
}

// A missing name is reported and gives null; `HasObject` asks the same question without a report.
CGameObject* CScriptedScreen::GetObject(const std::string& name) {
  PruneObjects();
  CGameObject* object = FindObject(name);
  if (!object) ReportUnregistered(name);
  return object;
}

bool CScriptedScreen::HasObject(const std::string& name) {
  PruneObjects();
  return FindObject(name) != nullptr;
}

std::vector<std::string> CScriptedScreen::GetObjectNames() {
  PruneObjects();
  std::vector<std::string> names;
  names.reserve(objects_.size());
  for (const CGameObject* object : objects_) names.push_back(object->GetName());
  return names;
}

// Null is ignored. Pruning comes first because a new object may lie at the address of a deleted
// one, whose stale entry would then pass for a duplicate. Duplicates are told by pointer, not by
// name.
void CScriptedScreen::RegisterObject(CGameObject* object) {
  if (!object) return;
  PruneObjects();
  if (std::find(objects_.begin(), objects_.end(), object) != objects_.end()) {
    ORN_REPORT_ERROR(object->GetName() + " - object shouldn't be registered yet.");
    return;
  }
  // Both lists grow together; a push to one alone would shift the token of each later object.
  objects_.push_back(object);
  tokens_.push_back(object->GetScriptHandleToken());
}

// Makes and registers a new object under the screen, or reuses the one that has the name. In the
// second case a report goes to the log as a warning and the caller gets the old object, with its
// own animation.
CGameObject* CScriptedScreen::CreateObject(const std::string& name, CAnimation* animation, float x, float y, float z,
                                           float angle, float scaleX, float scaleY) {
  PruneObjects();
  CGameObject* existing = FindObject(name);
  if (!existing) {
    CGameObject* object = CGameObject::Create(name, animation, x, y, z, angle, scaleX, scaleY);
    RegisterObject(object);
    object->AttachTo(this);
    return object;
  }

  // The name is taken: the existing object takes the new place and shows.
  existing->SetXY(x, y);
  existing->SetZ(z);
  existing->SetAngle(angle);
  existing->SetScaleX(scaleX);
  existing->SetScaleY(scaleY);
  existing->SetVisible(true);
  existing->Show();
  existing->SetOpacity(1.0f);
  if (animation && animation->IsOwned()) {
    // Another object draws it (the existing one, say): it stays with its holder.
    CLog::Instance().Warning(
        "Trying to create object with duplicating name. Provided animation kept by its holder. Reference to existing "
        "object returned - " +
        name);
  } else {
    DeleteAnimation(animation);
    CLog::Instance().Warning(
        "Trying to create object with duplicating name. Provided animation deleted. Reference to existing object "
        "returned - " +
        name);
  }
  return existing;
}

// The new object gets its own copy of the source's animation, or none when the source has none. No
// return follows the report of a taken name: `CreateObject` then places the existing object like
// the source and returns it.
CGameObject* CScriptedScreen::CloneObject(const std::string& sourceName, const std::string& newName) {
  PruneObjects();
  CGameObject* source = FindObject(sourceName);
  if (!source) {
    ReportUnregistered(sourceName);
    return nullptr;
  }
  if (FindObject(newName)) ORN_REPORT_ERROR(newName + " - object already registered.");
  CAnimation* copy = source->GetAnimation() ? source->GetAnimation()->Clone() : nullptr;
  CGameObject* clone = CreateObject(newName, copy, source->GetX(), source->GetY(), source->GetZ(), source->GetAngle(),
                                    source->GetScaleX(), source->GetScaleY());
  // `CreateObject` attaches a new object to the screen; this puts it beside its source in the
  // tree.
  clone->AttachTo(source->GetParent());
  return clone;
}

void CScriptedScreen::UnregisterObject(const std::string& name) {
  PruneObjects();
  CGameObject* object = FindObject(name);
  if (!object) {
    ReportUnregistered(name);
    return;
  }
  Unregister(object);
}

// Takes the object out of the registry and the tree but does not destroy it; `DeleteRegistered`
// does that afterwards.
void CScriptedScreen::Unregister(CGameObject* object) {
  if (object == objectUnderMouse_) {
    // The event goes out while the object is still registered and still the one under the mouse,
    // so the handler can look it up.
    CallScript("OnObjectMouseLeave", static_cast<CObject*>(object));
    objectUnderMouse_ = nullptr;
  }
  // The script may have changed the registry meanwhile: the entry is looked for again.
  const auto found = std::find(objects_.begin(), objects_.end(), object);
  if (found != objects_.end()) {
    // The token goes first: its index is computed from `found`, which the erase on `objects_`
    // invalidates.
    tokens_.erase(tokens_.begin() + (found - objects_.begin()));
    objects_.erase(found);
  }
  object->Detach();
}

void CScriptedScreen::DeleteObject(const std::string& name) {
  PruneObjects();
  CGameObject* object = FindObject(name);
  if (!object) {
    ReportUnregistered(name);
    return;
  }
  DeleteRegistered(object);
}

// Depth first: registered children (and theirs) leave the registry before their parent.
// Children are matched as objects, not by name, so that a child named like an ancestor
// can neither take another object's place nor start an endless descent.
void CScriptedScreen::DeleteRegistered(CGameObject* object) {
  // A copy, because each registered child is detached from this object while the loop runs.
  const std::vector<CObject*> children = object->GetChildren();
  for (CObject* child : children) {
    // Searched anew for each child, since the deletion of the one before has changed the registry.
    // Unregistered children are not handled here.
    const auto found = std::find(objects_.begin(), objects_.end(), child);
    if (found != objects_.end()) DeleteRegistered(*found);
  }
  Unregister(object);
  object->Destroy();
}

// A name that is not registered is reported by `GetObject` and skipped; the rest are still
// handled.
void CScriptedScreen::AdjustObjectsCounter(const std::vector<std::string>& names, bool ignore) {
  for (const std::string& name : names) {
    if (CGameObject* object = GetObject(name)) object->SetIgnoreHitTest(ignore);
  }
}

// Measured in screen Z, not in the object's own Z. An empty registry fails the check and, if
// execution goes on, gives 0.
float CScriptedScreen::GetMaxObjectZ() {
  PruneObjects();
  ORN_ASSERT(!objects_.empty(), "");
  if (objects_.empty()) return 0.0f;
  const auto top = FindTopmostByScreenZ(objects_.begin(), objects_.end());
  return ObjectScreenZ(**top);
}

float CScriptedScreen::GetMinObjectZ() {
  PruneObjects();
  ORN_ASSERT(!objects_.empty(), "");
  if (objects_.empty()) return 0.0f;
  // Starting from the first object, not from 0, keeps the result right when all values are above
  // zero: 3 and 5 give 3.
  float least = ObjectScreenZ(*objects_.front());
  for (const CGameObject* object : objects_) least = std::min(least, ObjectScreenZ(*object));
  return least;
}

CGameObject* CScriptedScreen::GetObjectInPosition(float x, float y) {
  PruneObjects();
  return FindObjectAt(lleVector(x, y));
}

}  // namespace ORN
