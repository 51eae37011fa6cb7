#pragma once
// A scene object that draws one animation with its screen transform and opacity, can
// carry particle-system objects that follow it, and can be left out of hit tests. The
// hidden-object game's clickable things are game objects.
//
// The animation: the game object holds it (see "Engine/Animation/Animation.h"): it
// deletes it when it is replaced (`SetAnimation`) and when the object is deleted. An
// animation that another holder has is never shared; the object takes a copy. Whoever
// else uses the animation (a frames effector, a script) must ask `GetAnimation()` again
// rather than keep the pointer: script handles of a replaced animation turn dead.
//
// Particle systems: `AddParticleSystem` makes a particle-system object (registered with
// the object manager like every object) that this object lists; the particle object
// leaves the list when it is deleted, and this object destroys the ones it lists when it
// is deleted itself.

#include <string>
#include <vector>

#include "Engine/Object/Object.h"

namespace ORN {

class CAnimation;
class CParticleSystemObject;

class CGameObject : public CObject {
 public:
  CGameObject(const std::string& name, CAnimation* animation, float x, float y, float z, float angle, float scaleX,
              float scaleY);
  ~CGameObject() override;
  void Update(float seconds, SMouseHitContext& context) override;
  void Render() override;

  // Constructs one and registers it with the object manager; not attached, not yet drawn.
  static CGameObject* Create(const std::string& name, CAnimation* animation, float x, float y, float z, float angle,
                             float scaleX, float scaleY);

  // Holds the new animation and deletes the old one; starts it when its speed is above 0.
  // Null, or the animation held already, changes nothing.
  void SetAnimation(CAnimation* animation);
  CAnimation* GetAnimation() const { return animation_; }

  // A new particle-system object that follows this one (a sibling at its place, or its
  // child when it has no parent), 0.1 behind or in front of it. The two flags govern all
  // of the object's particle systems.
  CParticleSystemObject* AddParticleSystem(const std::string& fileName, CAnimation* sprite, bool randomOffset,
                                           bool behind);
  bool HasParticleSystem() const { return !particleSystems_.empty(); }
  // Stops, forgets and destroys every particle system of the object.
  void ResetParticleSystem();
  void RemoveParticleSystem(CParticleSystemObject* system);
  const std::vector<CParticleSystemObject*>& GetParticleSystems() const { return particleSystems_; }

  // Hit tests skip the object while the count is above 0; true adds 1, false takes 1.
  void SetIgnoreHitTest(bool ignore);
  bool IsHitTestIgnored() const { return hitTestIgnoreCount_ != 0; }

  // Pixel-exact overlap of two game objects (pixels whose alpha is above the threshold).
  static bool IsIntersect(const CGameObject* a, const CGameObject* b, unsigned threshold);

  static void RegisterScriptApi(lua_State* L);

 private:
  void StartAnimation();

  std::vector<CParticleSystemObject*> particleSystems_;
  CAnimation* animation_;
  int hitTestIgnoreCount_ = 0;
  bool randomParticleOffset_ = false;
  bool particlesBehind_ = false;
};

}  // namespace ORN
