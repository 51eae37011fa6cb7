#pragma once
// Holds every registered scene object of the program in one flat list (children as well
// as top-level objects) and owns them: it takes new objects in through a pending list,
// deletes destroyed ones, updates all of them once per frame front-most first, draws the
// effectively visible ones back-most first inside their clipping rectangles, and keeps the
// focus stack of screens.
//
// Order: by layer (`CObject::GetLayer`), then screen z (`GetScreenZ`); a NaN key counts as
// the smallest. Sorting happens only when something asked for it, and is not stable.
//
// An object's life: pending (after `AddObject`) -> managed (from the next update) ->
// destroyed (`Destroy`: still listed, neither updated nor drawn) -> deleted (in the removal
// phase of the next update, after leaving the render list and the focus stack; its
// script handles turn dead first). See "Engine/Object/Object.h" for the rules.
//
// The engine makes one in its start-up and deletes it in its destructor; while it lives
// it is `CObjectManager::Instance()` (the engine's `GetObjectManager()`).

#include <vector>

namespace ORN {

class CObject;

class CObjectManager {
 public:
  CObjectManager();
  // Destroys, then deletes, every object still held.
  ~CObjectManager();
  CObjectManager(const CObjectManager&) = delete;
  CObjectManager& operator=(const CObjectManager&) = delete;

  // The manager of the run; null while there is none.
  static CObjectManager* Instance();

  // Registers a new object: it waits in the pending list until the next update, gets its
  // OnRegistered, and from now on the manager follows its visibility. It is drawn once its
  // visibility has been recomputed (SetVisible, Show, Hide, AttachTo).
  void AddObject(CObject* object);
  // Takes an object that was never registered and is no longer used (a layer that left
  // its composition; see "Engine/AE/AELayer.h") and deletes it in the removal phase of the
  // next update, with the destroyed objects, so that code still running on it never meets
  // freed memory. It is neither updated nor drawn meanwhile.
  void DeleteLater(CObject* object);
  // The slot of every registered object's visibility signal.
  void OnObjectVisibilityChanged(CObject* object);
  void AddToRenderList(CObject* object);
  void RemoveFromRenderList(CObject* object);
  // Both lists are sorted again before their next use.
  void RequestResort();

  // The frame: removal, addition, sorting, then the update of every object. While the
  // application is losing the focus only pause-updatable objects are updated.
  void Update(float seconds);
  void Update(float seconds, bool applicationLosingFocus);
  void Render();

  // The focus stack: the top is the focused object (a screen).
  void PushFocus(CObject* object);
  void RemoveFocus(CObject* object);
  CObject* GetFocusedObject() const { return focusStack_.empty() ? nullptr : focusStack_.back(); }
  void OnApplicationFocusGain();
  void OnApplicationFocusLost();
  // OnApplicationFocusLost of every managed object.
  void NotifyApplicationFocusLost();

  const std::vector<CObject*>& GetObjects() const { return managedObjects_; }
  const std::vector<CObject*>& GetRenderList() const { return renderList_; }
  const std::vector<CObject*>& GetPendingObjects() const { return pendingObjects_; }
  const std::vector<CObject*>& GetFocusStack() const { return focusStack_; }

 private:
  void RemoveDestroyedObjects();

  std::vector<CObject*> managedObjects_;
  std::vector<CObject*> renderList_;
  std::vector<CObject*> pendingObjects_;
  std::vector<CObject*> focusStack_;
  std::vector<CObject*> leavingObjects_;
  bool renderListNeedsSort_ = false;
  bool objectsNeedSort_ = false;
};

}  // namespace ORN
