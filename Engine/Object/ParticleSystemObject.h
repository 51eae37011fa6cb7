#pragma once
// A scene object that owns a particle system and its sprite, places the emitter at its
// screen position, and updates and draws it. Scripts may share the system itself
// ("GetParticleSystem"); the sprite belongs to the object and the system loses it when the
// object goes.

#include <filesystem>
#include <memory>

#include "Engine/Object/Object.h"

class lleParticleSystem;

namespace ORN {

class CAnimation;
class CGameObject;

class CParticleSystemObject : public CObject {
 public:
  // The description file is read through the resources; one that cannot be read in full
  // gives a system that emits nothing, and an error report. Created stopped.
  CParticleSystemObject(const std::filesystem::path& path, CAnimation* sprite);
  ~CParticleSystemObject() override;
  void Update(float seconds, SMouseHitContext& context) override;
  void Render() override;

  // Constructs one and registers it with the object manager.
  static CParticleSystemObject* Create(const std::filesystem::path& path, CAnimation* sprite);

  const std::shared_ptr<lleParticleSystem>& GetParticleSystem() const { return particleSystem_; }
  // True fires the system, false stops its emission; either way the first update will
  // not fire it again.
  void SetGeneration(bool generate);
  void SetConsiderAngle(bool consider) { considerAngle_ = consider; }
  bool IsConsiderAngle() const { return considerAngle_; }
  void SetConsiderOpacity(bool consider) { considerOpacity_ = consider; }
  bool IsConsiderOpacity() const { return considerOpacity_; }

  // The game object that lists this one (set and cleared by it).
  void SetOwner(CGameObject* owner) { owner_ = owner; }
  CGameObject* GetOwner() const { return owner_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  std::shared_ptr<lleParticleSystem> particleSystem_;
  CAnimation* sprite_;
  CGameObject* owner_ = nullptr;
  bool armed_ = false;
  bool considerAngle_ = false;
  bool considerOpacity_ = false;
};

}  // namespace ORN
