/*
 * Runs a particle system as part of the scene. The constructor takes over the sprite and leaves
 * the system stopped; the first Update fires it, unless SetGeneration has already decided. Later
 * updates advance the particles while the object is visible, and Render moves the emitter to the
 * object's screen position before drawing.
 */
#include "Engine/Object/ParticleSystemObject.h"

#include "Engine/Animation/Animation.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Object/ObjectManager.h"
#include "Helpers/FileUtilities.h"
#include "Log/ErrorReport.h"
#include "lle/lleParticleSystem.h"

namespace ORN {
namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

CParticleSystemObject::CParticleSystemObject(const std::filesystem::path& path, CAnimation* sprite)
    : sprite_(AdoptAnimation(sprite, "particle system " + FS::ToGenericAnsi(path))) {
  const std::string name = FS::ToGenericAnsi(path);
  particleSystem_ = std::make_shared<lleParticleSystem>(name, sprite_);
  if (!particleSystem_->IsDescriptionLoaded()) {
    ORN_REPORT_ERROR("Particle system description is missing or shorter than " +
                     std::to_string(lleParticleSystemInfo::kFileSize) + " bytes: " + name);
  }
  particleSystem_->Stop(false);
}

CParticleSystemObject::~CParticleSystemObject() {
  // The owner lists this object by pointer, so it must drop the entry before the memory goes.
  if (owner_) owner_->RemoveParticleSystem(this);
  // Scripts may keep the system: it must not keep the sprite that goes now.
  particleSystem_->GetInfo().sprite = nullptr;
  // The system member is destroyed only after this body, so its sprite pointer had to be cleared
  // first.
  ReleaseAnimation(sprite_);
  sprite_ = nullptr;
}

CParticleSystemObject* CParticleSystemObject::Create(const std::filesystem::path& path, CAnimation* sprite) {
  auto* object = new CParticleSystemObject(path, sprite);
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(object);
  return object;
}

void CParticleSystemObject::SetGeneration(bool generate) {
  if (generate) {
    particleSystem_->Fire();
  } else {
    particleSystem_->Stop(false);
  }
  armed_ = true;
}

void CParticleSystemObject::Update(float seconds, SMouseHitContext&) {
  // This first call only starts the system, even on an invisible object; its seconds are not
  // played.
  if (!armed_) {
    armed_ = true;
    particleSystem_->Stop(false);
    particleSystem_->Fire();
    return;
  }
  if (!IsVisible()) return;
  if (considerAngle_) {
    float& direction = particleSystem_->GetInfo().fDirection;
    const float saved = direction;
    // The angle is in degrees and the direction in radians: 90 degrees add about 1.571. The saved
    // value is put back after the update, or the angle would add up from frame to frame.
    direction += GetScreenAngle() * kPi / 180.0f;
    particleSystem_->Update(seconds);
    direction = saved;
  } else {
    particleSystem_->Update(seconds);
  }
}

void CParticleSystemObject::Render() {
  // Done before the early return, so the emitter follows the object even while no particle is
  // alive.
  particleSystem_->MoveTo(GetScreenX(), GetScreenY());
  if (particleSystem_->GetParticlesAlive() == 0) return;
  if (!considerOpacity_) {
    particleSystem_->Render();
  } else if (IsVisible()) {
    particleSystem_->RenderScaled(GetScreenOpacity());
  }
}

}  // namespace ORN
