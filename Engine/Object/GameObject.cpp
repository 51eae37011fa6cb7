/*
 * Draws an animation at the object's screen transform and takes particle-system objects along with
 * it. Update advances the animation, then pushes place, depth and, where wanted, opacity and angle
 * into each listed particle object. Render lends the animation opacity-scaled corner colours for a
 * single draw. Both ways of removing particle systems take the entry off the list before
 * destroying it, so code that runs during the destruction no longer finds it there.
 */
#include "Engine/Object/GameObject.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Object/ParticleSystemObject.h"
#include "Helpers/FileUtilities.h"
#include "lle/lle.h"
#include "lle/lleParticleSystem.h"

namespace ORN {
namespace {

constexpr float kPi = 3.1415927f;
// Particle systems sit this far in front of (or behind) their game object.
constexpr float kParticleDepth = 0.1f;

// The product is cut to a whole number: alpha 255 at opacity 0.5 gives 127. The clamp keeps a
// product above 255 from losing its high bits in the shift.
std::uint32_t WithAlpha(std::uint32_t colour, float opacity) {
  const auto alpha = static_cast<std::uint32_t>(static_cast<float>(colour >> 24) * opacity);
  return (colour & 0x00FFFFFFu) | (std::min(alpha, 255u) << 24);
}

}  // namespace

CGameObject::CGameObject(const std::string& name, CAnimation* animation, float x, float y, float z, float angle,
                         float scaleX, float scaleY)
    : animation_(AdoptAnimation(animation, name)) {
  name_ = name;
  // Corner 0 alone decides: alpha 0 there, or no animation, starts the object at opacity 0, any
  // other alpha at 1.
  opacity_ = animation_ && (animation_->GetColor(0) >> 24) != 0 ? 1.0f : 0.0f;
  StartAnimation();
  SetXY(x, y);
  SetZ(z);
  SetAngle(angle);
  SetScaleX(scaleX);
  SetScaleY(scaleY);
}

CGameObject::~CGameObject() {
  // Must come before the base destructor, which reports children that are still attached; particle
  // objects may be among them.
  ResetParticleSystem();
  ReleaseAnimation(animation_);
  animation_ = nullptr;
}

CGameObject* CGameObject::Create(const std::string& name, CAnimation* animation, float x, float y, float z,
                                 float angle, float scaleX, float scaleY) {
  auto* object = new CGameObject(name, animation, x, y, z, angle, scaleX, scaleY);
  // Without a manager the object is still made, and only the caller knows of it.
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(object);
  return object;
}

void CGameObject::StartAnimation() {
  if (animation_ && animation_->GetSpeed() > 0.0f) animation_->Play();
}

void CGameObject::SetAnimation(CAnimation* animation) {
  if (!animation || animation == animation_) return;
  CAnimation* old = animation_;
  // The new animation is in place before the old one is released, so the member does not point at
  // a released one in between.
  animation_ = AdoptAnimation(animation, GetFullName());
  StartAnimation();
  ReleaseAnimation(old);
}

void CGameObject::Update(float seconds, SMouseHitContext&) {
  // The animation stands still while the object is invisible; the particle objects below are still
  // updated.
  if (animation_ && IsVisible()) animation_->Update(seconds);
  if (particleSystems_.empty()) return;
  // Setting the particle objects' values may run their callbacks, which may change the list.
  const std::vector<CParticleSystemObject*> systems = particleSystems_;
  for (CParticleSystemObject* system : systems) {
    // An entry that left the list may be deleted already, so just its address is compared before
    // it is used.
    if (std::find(particleSystems_.begin(), particleSystems_.end(), system) == particleSystems_.end()) continue;
    system->SetScreenZ(GetScreenZ() + (particlesBehind_ ? -kParticleDepth : kParticleDepth));
    system->SetScreenXY(GetScreenX(), GetScreenY());
    // A particle object that is a sibling does not inherit this object's visibility, so being
    // invisible is passed on as opacity 0.
    if (system->IsConsiderOpacity()) system->SetScreenOpacity(IsVisible() ? GetScreenOpacity() : 0.0f);
    if (system->IsConsiderAngle()) system->SetScreenAngle(GetScreenAngle());
    if (randomParticleOffset_ && animation_) {
      LLE* lle = GetLowLevelEngine();
      const float w = animation_->GetWidth();
      const float h = animation_->GetHeight();
      const float hx = animation_->GetHotX();
      const float hy = animation_->GetHotY();
      // Picks a place within the picture, measured from the hot spot: width 100 and hot spot 40
      // give the bounds -40 and 60. SetScreenXY above resets the place each update, so the offsets
      // do not add up.
      const float dx = static_cast<float>(lle->Random_Int(static_cast<int>(-hx), static_cast<int>(w - hx)));
      const float dy = static_cast<float>(lle->Random_Int(static_cast<int>(-hy), static_cast<int>(h - hy)));
      system->SetXY(system->GetX() + dx * GetScreenScaleX(), system->GetY() + dy * GetScreenScaleY());
    }
  }
}

void CGameObject::Render() {
  if (!animation_) return;
  const float opacity = GetScreenOpacity();
  const float scaleX = GetScreenScaleX();
  const float scaleY = GetScreenScaleY();
  // The negated comparison also turns away an opacity that is NaN. Negative scales pass.
  if (!(opacity > 0.0f) || scaleX == 0.0f || scaleY == 0.0f) return;
  // Each corner keeps its own colour, its alpha scaled by the opacity, and gets it back.
  std::uint32_t colours[4];
  for (int corner = 0; corner < 4; ++corner) {
    colours[corner] = animation_->GetColor(corner);
    animation_->SetCornerColor(corner, WithAlpha(colours[corner], opacity));
  }
  // Angles are kept in degrees and drawn in radians: 90 becomes about 1.5708.
  animation_->RenderEx(GetScreenX(), GetScreenY(), GetScreenAngle() * kPi / 180.0f, scaleX, scaleY);
  // Without this the alpha would shrink with every draw: at opacity 0.5, 200 would become 100,
  // then 50.
  for (int corner = 0; corner < 4; ++corner) animation_->SetCornerColor(corner, colours[corner]);
}

CParticleSystemObject* CGameObject::AddParticleSystem(const std::string& fileName, CAnimation* sprite,
                                                      bool randomOffset, bool behind) {
  CParticleSystemObject* system = CParticleSystemObject::Create(FS::FromAnsi(fileName), sprite);
  system->GetParticleSystem()->Fire();
  if (parent_) {
    // A sibling shares the parent's coordinate space, so this object's local x_ and y_ put it in
    // the same place.
    system->AttachTo(parent_);
    system->SetXY(x_, y_);
  } else {
    system->AttachTo(this);
  }
  system->SetScreenZ(GetScreenZ() + (behind ? -kParticleDepth : kParticleDepth));
  system->SetOwner(this);
  particleSystems_.push_back(system);
  randomParticleOffset_ = randomOffset;
  particlesBehind_ = behind;
  return system;
}

void CGameObject::ResetParticleSystem() {
  std::vector<CParticleSystemObject*> systems;
  // With the list emptied first, a call back into RemoveParticleSystem finds nothing and returns.
  systems.swap(particleSystems_);
  for (CParticleSystemObject* system : systems) {
    system->GetParticleSystem()->Stop(true);
    system->SetOwner(nullptr);
    system->Destroy();
  }
  randomParticleOffset_ = false;
  particlesBehind_ = false;
}

// A system that is not listed is ignored without being touched. The offset and depth flags stay as
// they are, even when the last system goes.
void CGameObject::RemoveParticleSystem(CParticleSystemObject* system) {
  const auto found = std::find(particleSystems_.begin(), particleSystems_.end(), system);
  if (found == particleSystems_.end()) return;
  particleSystems_.erase(found);
  system->GetParticleSystem()->Stop(true);
  system->SetOwner(nullptr);
  system->Destroy();
}

void CGameObject::SetIgnoreHitTest(bool ignore) {
  // Calls nest: two with true need two with false. The floor at 0 keeps a surplus false from
  // cancelling a later true.
  hitTestIgnoreCount_ = std::max(0, hitTestIgnoreCount_ + (ignore ? 1 : -1));
}

}  // namespace ORN
