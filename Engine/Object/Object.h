#pragma once
// The base of every scene object: a name, a place in a tree, a local transform from which
// the screen transform is derived through the ancestors, flags, script properties, owned
// effectors, an owned clipping rectangle and a script callback for base-property changes.
//
// Ownership and lifetime (every kind of object follows these rules):
// - An object is made by its kind's factory (`CreateObject`, `CGameObject::Create`, ...),
//   which registers it with the object manager (`CObjectManager::AddObject`). From then on
//   the object manager owns it; nothing else ever deletes it.
// - A parent lists its children but does not own them; every registered object, child or
//   not, is owned by the object manager.
// - `Destroy` only flags the object and its whole subtree as dead (and detaches it from
//   its parent). The object manager deletes dead objects in the removal phase of its next
//   update, and at no other time, so a script or a native callback may destroy any object
//   (the one being updated, its parent, a sibling) from inside any callback: nothing is
//   freed while it is being walked. Dead objects are no longer updated or drawn.
// - Code that keeps a pointer to an object across frames must either be told when it goes
//   (as the object manager and parents are) or hold a handle; scripts always hold handles
//   (see "Scripting/ScriptHandleTarget.h"): a handle of a deleted object raises the Lua
//   error "object no longer exists" instead of touching freed memory.
// - A destroyed object can neither be attached nor take children. When an object is
//   deleted it detaches itself from its parent and detaches its remaining children
//   (reporting that it still had some), so no pointer to it stays behind in the tree.
// - Effectors belong to their object: `DestroyEffector` and `DestroyEffectors` take them
//   out of the list at once (they are marked discarded and their handles turn dead at
//   once) and delete them, after the running effector code of the object (its effector
//   update, or any holder of `CEffectorsInUse`) when called from inside it.
//
// Everything runs on the main thread. Notifications are synchronous and recursive, and a
// script callback may run in the middle of any setter.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "Engine/Effectors/EffectorProperty.h"
#include "Engine/Object/MouseHitContext.h"
#include "Helpers/ObjectsTracker.h"
#include "Scripting/ScriptHandleTarget.h"
#include "Scripting/ScriptValue.h"
#include "lle/lleRect.h"

struct lua_State;

namespace ORN {

class CEffector;
class CLuaRef;
class CRenderClipper;
struct SScriptHandler;

class CObject : public CScriptHandleTarget, private CObjectsTracker<CObject> {
 public:
  CObject();
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  // The virtual operations, in their fixed order; kinds add theirs after Render.
  virtual ~CObject();
  // Post-construction hook that factories of some kinds call.
  virtual void Init() {}
  virtual bool IsAlive() const { return !destroyed_; }
  virtual void Hide();
  virtual void Show();
  virtual void Stop();
  virtual void Go();
  // The object became, or stopped being, the top of the focus stack.
  virtual void OnGainFocus() {}
  virtual void OnLostFocus() {}
  virtual void OnApplicationFocusLost() {}
  virtual void OnApplicationFocusGain() {}
  // Once, when the object manager takes the object in.
  virtual void OnRegistered() {}
  // After the object joined a new parent.
  virtual void OnAttached() {}
  // Each tells the children after the object's own work.
  virtual void OnPauseChanged();
  virtual void OnPositionChanged();
  virtual void OnOrderChanged();
  virtual void OnScaleChanged();
  virtual void OnAngleChanged();
  virtual void OnVisibilityChanged();
  // The rectangle (x, y)-(x + w, y + h), passed down the subtree.
  virtual void SetClippingRect(float x, float y, float w, float h);
  virtual void ResetClippingRect();
  // Flags the object and its subtree as dead; see the lifetime rules above.
  virtual void Destroy();
  virtual void Update(float seconds, SMouseHitContext& context);
  virtual void Render() {}

  // Local transform.
  void SetX(float x);
  void SetY(float y);
  void SetXY(float x, float y);
  void SetZ(float z);
  void SetLayer(float layer);
  void SetAngle(float degrees);
  void SetScaleX(float scale);
  void SetScaleY(float scale);
  void SetScaleXY(float scaleX, float scaleY);
  void SetScale(float scale);
  // Clamped to [0, 1]; no notification.
  void SetOpacity(float opacity);
  float GetX() const { return x_; }
  float GetY() const { return y_; }
  float GetZ() const { return z_; }
  float GetAngle() const { return angle_; }
  float GetOpacity() const { return opacity_; }
  float GetScaleX() const { return scaleX_; }
  float GetScaleY() const { return scaleY_; }
  // The larger of the two scales.
  float GetScale() const;
  // The layer that counts for the drawing order: the first non-zero layer from the
  // object towards the root.
  float GetLayer() const;

  // Screen transform: the local values composed through the ancestors.
  float GetScreenX() const;
  float GetScreenY() const;
  float GetScreenZ() const;
  float GetScreenAngle() const;
  float GetScreenOpacity() const;
  float GetScreenScaleX() const;
  float GetScreenScaleY() const;
  // The screen scale with the larger absolute value (signed).
  float GetScreenScale() const;
  // The screen position with every rotation ignored.
  float GetUnrotatedScreenX() const;
  float GetUnrotatedScreenY() const;
  // The setters store the local values that give the screen values asked for, so that
  // the getters then answer them. Where a parent's scale or opacity is 0 no local value
  // can give another screen value: that coordinate keeps its local value (positions), or
  // the value is stored as given (opacity) or as 0 (scales).
  void SetScreenXY(float x, float y);
  void SetScreenX(float x);
  void SetScreenY(float y);
  void SetScreenZ(float z);
  void SetScreenAngle(float degrees);
  void SetScreenScaleX(float scale);
  void SetScreenScaleY(float scale);
  void SetScreenScale(float scale);
  void SetScreenOpacity(float opacity);

  // Flags.
  void SetVisible(bool visible);
  // Effective visibility: visible, alive, and neither it nor an ancestor hidden.
  bool IsVisible() const;
  // The object's own switch, whatever its ancestors.
  bool IsOwnVisible() const { return visible_; }
  bool IsHidden() const;
  bool IsPaused() const;
  void SetActive(bool active) { active_ = active; }
  bool IsActive() const { return active_; }
  void SetAcceptUserInput(bool accept) { acceptUserInput_ = accept; }
  // Its own flag and the direct parent's.
  bool IsAcceptUserInput() const;
  bool IsPauseUpdatable() const;
  bool CanUpdateEffectors() const;
  bool IsInRenderList() const { return inRenderList_; }
  // Written by the object manager only.
  void SetInRenderList(bool in) { inRenderList_ = in; }
  // Written by the screen factory only.
  void SetPauseUpdatable(bool updatable) { pauseUpdatable_ = updatable; }
  void HideCompletely();

  // Tree.
  void AttachTo(CObject* parent);
  void Detach();
  CObject* GetParent() const { return parent_; }
  const std::vector<CObject*>& GetChildren() const { return children_; }
  void DestroyChildren();
  bool HasAncestor(const CObject* object) const;
  CObject* GetRoot();

  // Names.
  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetName() const { return name_; }
  // The names from the root down, joined by "."; "[EMPTY]" for an empty name.
  std::string GetFullName() const;

  // Script properties.
  void SetProperty(const std::string& key, const std::string& value) { properties_[key] = value; }
  // An empty text when the key is absent.
  const std::string& GetProperty(const std::string& key) const;
  bool HasProperty(const std::string& key) const { return properties_.count(key) != 0; }
  void RemoveProperty(const std::string& key);

  // The script callback, called with (object, key) on changes of "position", "order",
  // "scale" and "angle". Replaces any earlier one.
  void SetScriptOnBasePropertyChangedCallback(lua_State* L, const std::string& functionName);
  void SetScriptOnBasePropertyChangedCallback(lua_State* L, const std::string& functionName,
                                              const CLuaRef& object);

  // Effectors, owned by the object, in creation order.
  CEffector* CreateEffector();
  // The first of the name; null (and an error report) when there is none.
  CEffector* GetEffector(const std::string& name) const;
  bool IsEffectorExists(const std::string& name) const;
  void DestroyEffector(CEffector* effector);
  void DestroyEffector(const std::string& name);
  void DestroyEffectors();
  void EraseEffectorsPropertyKeys(EProperty::enum_type property);
  const std::vector<CEffector*>& GetEffectors() const { return effectors_; }
  void UpdateEffectors(float seconds);

  // Held while effector code of the object runs (the effector update, an effector's own
  // operations): effectors taken out of the list meanwhile are deleted when the last
  // holder goes, never under the running code. A null object holds nothing.
  class CEffectorsInUse {
   public:
    explicit CEffectorsInUse(CObject* object);
    ~CEffectorsInUse();
    CEffectorsInUse(const CEffectorsInUse&) = delete;
    CEffectorsInUse& operator=(const CEffectorsInUse&) = delete;

   private:
    CObject* object_;
  };

  // Clipping.
  bool IsClippingSet() const;
  const lleRect& GetClippingRect() const;
  void AssignClippingRect(const CObject* source);
  void BeginClipping();
  void EndClipping();
  void RenderClipped();

  // The frame: effectors, then Update.
  void UpdateAll(float seconds, SMouseHitContext& context);

  // The visibility signal: called with the object when its effective visibility differs
  // from its render-list membership. The object manager connects to it.
  using VisibilitySlot = std::function<void(CObject*)>;
  void ConnectVisibilityChanged(VisibilitySlot slot) { visibilityChanged_.push_back(std::move(slot)); }

  static void RegisterScriptApi(lua_State* L);

 protected:
  // Effectors write their values into the fields directly (see CEffector::Apply).
  friend class CEffector;

  // Calls the script callback, when there is one, with (this object, key).
  void CallBasePropertyCallback(const char* key);
  // Calls the operation on each child, in order. A child that leaves the object (destroyed,
  // detached or moved) while the walk runs is not called any more.
  template <class F>
  void ForEachChild(F&& operation);

  std::vector<CEffector*> effectors_;
  std::string name_;
  std::unordered_map<std::string, std::string> properties_;
  std::vector<CObject*> children_;
  std::vector<VisibilitySlot> visibilityChanged_;
  CObject* parent_ = nullptr;
  SScriptHandler* basePropertyCallback_ = nullptr;
  CRenderClipper* clipper_;
  float x_ = 0.0f;
  float y_ = 0.0f;
  float z_ = 0.0f;
  float layer_ = 0.0f;
  float angle_ = 0.0f;
  float opacity_ = 1.0f;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  bool visible_ = true;
  bool active_ = true;
  bool hidden_ = false;
  bool paused_ = false;
  bool pauseUpdatable_ = false;
  bool acceptUserInput_ = true;
  bool inRenderList_ = false;
  bool destroyed_ = false;

 private:
  void FireVisibilityChanged();
  // Deletes (now, or after the running effector update) an effector that has left the list.
  void DiscardEffector(CEffector* effector);

  int effectorsInUse_ = 0;
  std::vector<CEffector*> discardedEffectors_;
};

template <class F>
void CObject::ForEachChild(F&& operation) {
  if (children_.empty()) return;
  // The walk runs over a copy: callbacks may change the list under it.
  const boost::container::small_vector<CObject*, 16> children(children_.begin(), children_.end());
  for (CObject* child : children) {
    if (child->parent_ == this) operation(child);
  }
}

// Scene objects as arguments of calls into the scripts: handles of their most derived
// registered class (nil for null). Pass objects of any kind as `CObject*`; the one
// instantiation is in the object's script registrar.
extern template struct SScriptValue<CObject*>;

}  // namespace ORN
