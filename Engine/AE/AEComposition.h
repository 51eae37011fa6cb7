#pragma once
// A layered composition: a set of layers ("Engine/AE/AELayer.h") played as one timed scene
// object. It owns its layers, advances each by the same frame time times its speed,
// resolves which layer hangs on which by their names, draws them from the last added to
// the first (the first on top), and at the end of its time line starts over (cyclic),
// stops (shown or hidden) or destroys itself, and then calls its end action.
//
// A composition is itself a layer without an animation: it has a layer effector of its own
// and can be a layer of another composition (nested). A composition that is not nested
// enters the object manager the first time it is attached to a parent object, and is
// updated and drawn by it from then on.
//
// Ownership: a composition owns its layers; each layer and each composition has one owner,
// either one composition or (for a composition attached before it was ever added) the
// object manager. "AddLayer" refuses a composition that would own itself, directly or
// through the compositions nested in it, a layer that a composition owns already and a
// composition that the object manager holds. A nested composition counts as nested from
// the moment it is in the other one's list: its visibility and time follow the outer
// composition, and attaching it registers nothing.
//
// Lifetime: scripts may remove layers (or destroy the composition) from any callback,
// including the end action and callbacks of the layers themselves: a removed layer leaves
// the list at once and is deleted by the object manager in its next update, and every
// walk over the layers goes over a copy of the list, so nothing the running code still
// uses is freed under it.

#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/AE/AELayer.h"

struct lua_State;

namespace ORN {

class CLuaRef;
struct SScriptHandler;

class CAEComposition : public CAELayer {
 public:
  CAEComposition();
  // Destroys and deletes the layers.
  ~CAEComposition() override;

  // The layer's Init, then stopped: the object manager does not update it until it plays.
  void Init() override;
  // Registers the composition with the object manager on its first attachment, unless
  // another composition holds it.
  void OnAttached() override;
  // The own rectangle and the children's, then every layer's.
  void SetClippingRect(float x, float y, float w, float h) override;
  void ResetClippingRect() override;
  void Update(float seconds, SMouseHitContext& context) override;
  // The layers from the last to the first, faded by the composition's opacity.
  void Render() override;
  // Nested: the layer visibility; otherwise the object's visibility.
  void SetVisible(bool visible) override;
  // The own effector and every layer to the time; the current time follows (at most the
  // duration).
  void Rewind(float time) override;
  void RewindToEdge(bool toEnd) override;

  // What "CreateAEComposition" makes.
  static CAEComposition* Create();

  // Playing.
  void Play();
  void PlayWithDelay(float delay);
  // From the time on; with an until time (not -1) the composition pauses itself when its
  // time reaches it.
  void PlayFrom(float time, float until = -1.0f);
  void Pause() { compositionPaused_ = true; }
  // Continues a paused composition; plays one that is not paused from its start.
  void Resume();
  bool IsCompositionPaused() const { return compositionPaused_; }

  // Layers. AddLayer refuses (with an error report) what the composition cannot own; a
  // null layer adds nothing.
  bool AddLayer(CAELayer* layer);
  // Takes the layer out and destroys it; the object manager deletes it in its next
  // update (at once when there is none). A layer not in the list changes nothing.
  void RemoveLayer(CAELayer* layer);
  // The first layer of exactly that name, or null.
  CAELayer* FindLayerByName(const std::string& name) const;
  const std::vector<CAELayer*>& GetLayers() const { return layers_; }
  // Hangs the layer named `child` on the one named `parent` at the next play, update or
  // drawing; both names non-empty and different.
  void RegisterParentInfo(const std::string& child, const std::string& parent);
  // In another composition's list, or hanging on a parent layer.
  bool IsNested() const { return GetOwner() != nullptr || parentLayer_ != nullptr; }

  // The time line.
  void SetDuration(float seconds);
  float GetDuration() const { return duration_; }
  // The duration divided by the speed.
  float GetPlayingTime() const { return duration_ / speed_; }
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float GetCurrentTime() const { return currentTime_; }
  bool IsCyclic() const { return cyclic_; }
  void SetCyclic(bool cyclic) { cyclic_ = cyclic; }
  bool IsDestroysOnEnd() const { return destroysOnEnd_; }
  void SetDestroysOnEnd(bool destroys) { destroysOnEnd_ = destroys; }
  bool IsVisibleOnEnd() const { return visibleOnEnd_; }
  void SetVisibleOnEnd(bool visible) { visibleOnEnd_ = visible; }
  void SetConsiderParentOpacity(bool consider) { considerParentOpacity_ = consider; }
  bool IsAddedToManager() const { return addedToManager_; }

  // The end action: a global function, or a method of the Lua object, called with the
  // composition. Replaces any earlier one.
  void SetEndAction(lua_State* L, const std::string& functionName);
  void SetEndAction(lua_State* L, const std::string& functionName, const CLuaRef& object);

  static void RegisterScriptApi(lua_State* L);

 private:
  // Applies and forgets the pending parent links.
  void ApplyParentInfo();
  // No layer effector ends before the composition.
  void ApplyDurationToLayers();
  void RewindLayers(float time);
  void RewindLayersToEdge(bool toEnd);
  // Destroys, then deletes, every layer.
  void DeleteAllLayers();
  // Whether the layer is this composition or a composition that holds it, however deeply.
  bool IsInside(const CAELayer* layer) const;
  // Calls the operation on each layer of a copy of the list that is still in the list.
  template <class F>
  void ForEachLayer(F&& operation);
  // Calls the end action with the composition (in the script registrar's source).
  void CallEndAction();

  std::vector<CAELayer*> layers_;
  std::unordered_map<std::string, std::string> parentInfo_;
  SScriptHandler* endAction_ = nullptr;
  float duration_ = 1.0f;
  float currentTime_ = 0.0f;
  float speed_ = 1.0f;
  float startDelay_ = 0.0f;
  float playUntil_ = -1.0f;
  bool durationSet_ = false;
  bool cyclic_ = false;
  bool delayActive_ = false;
  bool destroysOnEnd_ = true;
  bool visibleOnEnd_ = true;
  bool compositionPaused_ = false;
  bool addedToManager_ = false;
  bool considerParentOpacity_ = true;
};

}  // namespace ORN
