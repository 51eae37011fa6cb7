#pragma once
// One layer of a layered composition ("Engine/AE/AEComposition.h"): a scene object that
// draws one frame of its animation as a single quad, transformed by its own position,
// angle and scales about its hot spot and then by the whole transform of its parent layer,
// tinted by an optional blend colour and faded by its opacity times the factor its
// composition gives it.
//
// Each layer owns a layer effector (CAEEffector) whose key tracks animate it and whose
// life time and visible segment switch it on and off; with frame synchronisation the
// effector's time also picks the animation frame over the life time.
//
// Ownership and lifetime:
// - A layer is never registered with the object manager. The script hands it to one
//   composition ("AddLayer"), which owns, updates and draws it from then on; a layer that
//   is in no composition is neither updated nor drawn. A layer belongs to one composition
//   at most, and at most once.
// - A layer leaving its composition ("RemoveLayer") is destroyed at once (its script
//   handles turn dead) and deleted by the object manager in its next update, so code that
//   is still running on it (its effector, a composition's walk over its layers) never
//   meets freed memory. A composition that is deleted deletes its layers with it.
// - The layer owns its animation (see "Engine/Animation/Animation.h": one holder per
//   animation) and its effector, and deletes both with itself.
// - Parent layers: a layer hangs on at most one parent layer, and no chain of parent
//   layers ever closes on itself ("SetParentLayer" refuses such a link). A layer that is
//   deleted first unhooks every layer that still hangs on it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Object/Object.h"
#include "Graphic/Matrix2x3.h"
#include "lle/lleTypes.h"

namespace ORN {

class CAEComposition;
class CAEEffector;
class CAnimation;

class CAELayer : public CObject {
 public:
  // Holds the animation (null: a layer that draws nothing). Init makes the effector.
  explicit CAELayer(CAnimation* animation);
  ~CAELayer() override;

  // Makes the layer effector.
  void Init() override;
  // A layer is clipped by its composition; it keeps no rectangle of its own.
  void SetClippingRect(float x, float y, float w, float h) override;
  // Steps the animation (by its own clock, or by the effector's time with frame
  // synchronisation) and the effector.
  void Update(float seconds, SMouseHitContext& context) override;
  // Draws the quad of the current frame; nothing without an animation or when faded out.
  void Render() override;
  // The layer's own visibility (not the object's), which its composition reads.
  virtual void SetVisible(bool visible);
  // Moves the effector to the time and lets it run.
  virtual void Rewind(float time);
  // Moves the effector to its end (or start), shows the animation's last (or first) frame
  // and lets the effector run.
  virtual void RewindToEdge(bool toEnd);

  // What "ScriptCreateAELayer" makes: a layer named "AELayer", or the name given.
  static CAELayer* Create(CAnimation* animation);
  static CAELayer* Create(CAnimation* animation, const std::string& name);

  CAnimation* GetAnimation() const { return animation_; }
  CAEEffector* GetLayerEffector() const { return effector_; }

  CAELayer* GetParentLayer() const { return parentLayer_; }
  // Hangs the layer on the parent (null: on none). Refuses, with an error report, the
  // layer itself and any layer that hangs on this one, however indirectly.
  bool SetParentLayer(CAELayer* parent);

  // The point of the frame, in its pixels, that sits at the layer's position; the
  // animation's own hot spot follows.
  void SetHotSpot(float x, float y);
  // The hot spot as fractions of the frame size; needs an animation.
  void SetHotSpotRatio(float rx, float ry);
  float GetHotSpotX() const { return hotSpotX_; }
  float GetHotSpotY() const { return hotSpotY_; }

  // Replaces the animation's colour when drawing (its alpha still fades with opacity).
  void SetBlendColor(std::uint32_t color) { blendColor_ = color; }
  const std::optional<std::uint32_t>& GetBlendColor() const { return blendColor_; }
  void SetFrameSynchronizationActive(bool active) { frameSynchronization_ = active; }
  bool IsFrameSynchronizationActive() const { return frameSynchronization_; }
  bool IsLayerVisible() const { return layerVisible_; }
  // Written by the composition that draws the layer.
  void SetOpacityFactor(float factor) { opacityFactor_ = factor; }
  float GetOpacityFactor() const { return opacityFactor_; }

  // Brings the local and world matrices (and the quad) up to date, the parent chain first.
  void UpdateTransform();
  const SMatrix2x3& GetLocalMatrix() const { return localMatrix_; }
  const SMatrix2x3& GetWorldMatrix() const { return worldMatrix_; }
  // The quad of the last transform or drawing.
  const lleQuad& GetQuad() const { return quad_; }

  // The composition that owns the layer, or null.
  CAEComposition* GetOwner() const { return owner_; }

  static void RegisterScriptApi(lua_State* L);

 protected:
  // The layer's own matrix, and the world matrix from it and the parent's world matrix.
  void ComputeMatrices();

  lleQuad quad_;
  std::optional<std::uint32_t> blendColor_;
  float hotSpotX_ = 0.0f;
  float hotSpotY_ = 0.0f;
  CAnimation* animation_;
  CAEEffector* effector_ = nullptr;
  CAELayer* parentLayer_ = nullptr;
  SMatrix2x3 localMatrix_;
  SMatrix2x3 worldMatrix_;
  float opacityFactor_ = 1.0f;
  bool layerVisible_ = true;
  bool frameSynchronization_ = false;

 private:
  friend class CAEComposition;

  void SynchronizeFrame();
  // Lets go of the parent layer and of every layer that hangs on this one.
  void Unhook();

  // The layers that hang on this one, told when it goes.
  std::vector<CAELayer*> hangingLayers_;
  CAEComposition* owner_ = nullptr;
};

}  // namespace ORN
