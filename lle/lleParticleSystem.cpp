/*
 * Turns an emitter description into moving, tinted sprites. Emit fills a pool slot with random
 * starting values and changes per second; Update applies those changes, removes particles whose
 * life is over and then calls Emit for the new ones; Draw only reads the result. Live particles
 * fill the first liveCount_ slots, in no lasting order. The stretch from previousLocation_ to
 * location_ is the path births are spread over, so MoveTo belongs before the Update that should
 * show the move.
 */
#include "lle/lleParticleSystem.h"

#include <cmath>

#include "System/FileBounds.h"
#include "lle/lle.h"
#include "lle/lleNumbers.h"
#include "lle/lleSprite.h"

LLE* lleParticleSystem::lle_ = nullptr;

namespace {

constexpr float kHalfPi = 1.5707964f;

// A component 0..1 as a byte; values outside the range stay inside their byte.
std::uint32_t ColorByte(float component) {
  // Truncated, not rounded: 0.5 gives 127.5 and so 127. Clamping keeps a component from spilling
  // into its neighbours when the four are packed.
  const int value = lleTruncToInt(component * 255.0f);
  return static_cast<std::uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// The change per second that takes a value to its end over a life; none for no life.
float PerSecond(float difference, float life) { return life != 0.0f ? difference / life : 0.0f; }

}  // namespace

std::uint32_t lleColorToARGB(const lleColorRGBA& color) {
  return ColorByte(color.a) << 24 | ColorByte(color.r) << 16 | ColorByte(color.g) << 8 | ColorByte(color.b);
}

lleParticleSystem::lleParticleSystem(const std::string& fileName, lleSprite* sprite) {
  lle_ = lleCreate();
  std::size_t size = 0;
  if (unsigned char* data = lle_->Resource_Load(fileName, &size, ORN::System::FileBound::kGameFile)) {
    descriptionLoaded_ = info_.Read(data, size);
    lle_->Resource_Free(data);
  }
  // Read leaves this pointer alone, so the caller's sprite is set whether or not loading worked.
  info_.sprite = sprite;
}

lleParticleSystem::lleParticleSystem(const lleParticleSystemInfo& info) : info_(info), descriptionLoaded_(true) {
  lle_ = lleCreate();
}

lleParticleSystem::lleParticleSystem(const lleParticleSystem& other)
    : info_(other.info_),
      age_(other.age_),
      emissionResidue_(other.emissionResidue_),
      previousLocation_(other.previousLocation_),
      location_(other.location_),
      offsetX_(other.offsetX_),
      offsetY_(other.offsetY_),
      scale_(other.scale_),
      liveCount_(other.liveCount_),
      boundingBox_(other.boundingBox_),
      tracking_(other.tracking_),
      descriptionLoaded_(other.descriptionLoaded_) {
  lle_ = lleCreate();
  // Slots past liveCount_ need no copy, since Emit fills a slot before it counts as live.
  for (int i = 0; i < liveCount_; ++i) particles_[i] = other.particles_[i];
}

lleParticleSystem::~lleParticleSystem() { lle_->Release(); }

// The endless value is negative, so Update does not advance it and emission goes on until Stop.
void lleParticleSystem::Fire() { age_ = info_.fSystemLifetime == kEndless ? kEndless : 0.0f; }

void lleParticleSystem::Stop(bool kill) {
  age_ = kStopped;
  if (kill) {
    liveCount_ = 0;
    boundingBox_.Clear();
  }
}

void lleParticleSystem::MoveTo(float x, float y) {
  if (age_ == kStopped) {
    previousLocation_ = lleVector(x, y);
  } else {
    // After two moves between updates this is the first move's target, so births cover the last
    // leg only.
    previousLocation_ = location_;
  }
  location_ = lleVector(x, y);
}

void lleParticleSystem::FireAt(float x, float y) {
  // Stopping first makes MoveTo put both locations on the new point; particles already alive stay.
  Stop(false);
  MoveTo(x, y);
  Fire();
}

void lleParticleSystem::SetDrawTransform(float offsetX, float offsetY, float scale) {
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  scale_ = scale;
}

lleRect& lleParticleSystem::GetBoundingBox(lleRect& rect) const {
  // Only the scale is applied; the draw offset is left to the caller.
  rect = boundingBox_;
  rect.x1 *= scale_;
  rect.y1 *= scale_;
  rect.x2 *= scale_;
  rect.y2 *= scale_;
  return rect;
}

void lleParticleSystem::Update(float delta) {
  // A delta that is no finite number would spoil every particle for good.
  if (!std::isfinite(delta)) return;

  if (age_ >= 0.0f) {
    age_ += delta;
    // With a lifetime of 2 seconds, age 1.9 and delta 0.2 give 2.1: the system stops and this step
    // emits nothing.
    if (age_ >= info_.fSystemLifetime) age_ = kStopped;
  }
  if (tracking_) boundingBox_.Clear();

  for (int i = 0; i < liveCount_;) {
    lleParticle& p = particles_[i];
    p.age += delta;
    // Written so that a life that is no number ends at once too.
    if (!(p.age < p.terminalAge)) {
      // The last live particle fills the gap and i stays put, so it gets its own update. With 5
      // alive and slot 1 ending, slot 4 moves to slot 1, which is examined next.
      --liveCount_;
      particles_[i] = particles_[liveCount_];
      continue;
    }
    lleVector radius = p.location - location_;
    radius *= lleVector::InvSqrt(radius.x * radius.x + radius.y * radius.y);
    // The tangential direction is the radial one turned a quarter: for a particle at (1, 0) from
    // the system, radial acceleration changes x alone and tangential y alone.
    p.motion.x += delta * (p.radialAcceleration * radius.x - p.tangentialAcceleration * radius.y);
    p.motion.y += delta * (p.radialAcceleration * radius.y + p.tangentialAcceleration * radius.x);
    p.motion.y += delta * p.gravity;
    p.location += p.motion * delta;
    p.spin += p.spinDelta * delta;
    p.size += p.sizeDelta * delta;
    p.color.r += p.colorDelta.r * delta;
    p.color.g += p.colorDelta.g * delta;
    p.color.b += p.colorDelta.b * delta;
    p.color.a += p.colorDelta.a * delta;
    if (tracking_) boundingBox_.Encapsulate(p.location.x, p.location.y);
    ++i;
  }

  if (age_ != kStopped) {
    // The fraction carries over so that low rates still emit: 50 per second at a delta of 0.016
    // gives 0.8, no birth, then 1.6, one birth with 0.6 left.
    float needed = static_cast<float>(info_.nEmissionRate) * delta + emissionResidue_;
    if (!std::isfinite(needed)) needed = 0.0f;
    const float whole = std::trunc(needed);
    emissionResidue_ = needed - whole;
    // Births beyond the pool are dropped; their share is not carried over.
    const int count = lleTruncToInt(whole);
    for (int n = 0; n < count && liveCount_ < kMaxParticles; ++n) Emit();
  }

  // Without this, births in later steps would still be spread over a path already covered.
  previousLocation_ = location_;
}

void lleParticleSystem::Emit() {
  LLE& lle = *lle_;
  const lleParticleSystemInfo& in = info_;
  // The first free slot; the caller must have checked that the pool has room.
  lleParticle& p = particles_[liveCount_];

  p.age = 0.0f;
  // Drawn before the rest because the changes per second below divide by it.
  p.terminalAge = lle.Random_Float(in.fParticleLifeMin, in.fParticleLifeMax);

  // Spread along the path the system moved in this step, with a little jitter.
  const float along = lle.Random_Float(0.0f, 1.0f);
  p.location = previousLocation_ + (location_ - previousLocation_) * along;
  p.location.x += lle.Random_Float(-2.0f, 2.0f);
  p.location.y += lle.Random_Float(-2.0f, 2.0f);

  // Direction 0 points towards negative y, and the spread is centred on the direction: a spread of
  // 1 gives offsets from -0.5 to 0.5.
  float angle = in.fDirection - kHalfPi + lle.Random_Float(0.0f, in.fSpread) - in.fSpread * 0.5f;
  if (in.bRelativeDirection) {
    // The arctangent points back along the move, and adding kHalfPi cancels the one taken off
    // above, so direction 0 emits straight backwards.
    angle += std::atan2(previousLocation_.y - location_.y, previousLocation_.x - location_.x) + kHalfPi;
  }
  const float speed = lle.Random_Float(in.fSpeedMin, in.fSpeedMax);
  p.motion = lleVector(std::cos(angle), std::sin(angle)) * speed;

  p.gravity = lle.Random_Float(in.fGravityMin, in.fGravityMax);
  p.radialAcceleration = lle.Random_Float(in.fRadialAccelerationMin, in.fRadialAccelerationMax);
  p.tangentialAcceleration = lle.Random_Float(in.fTangentialAccelerationMin, in.fTangentialAccelerationMax);

  // The variation sets how far towards the end value a start may lie: from 1 to 3 with 0.5, sizes
  // start between 1 and 2. The change is taken from the drawn value, so 1.5 with a life of 3
  // seconds grows by 0.5 per second and still ends at 3.
  p.size = lle.Random_Float(in.fSizeStart, in.fSizeStart + (in.fSizeEnd - in.fSizeStart) * in.fSizeVariation);
  p.sizeDelta = PerSecond(in.fSizeEnd - p.size, p.terminalAge);
  p.spin = lle.Random_Float(in.fSpinStart, in.fSpinStart + (in.fSpinEnd - in.fSpinStart) * in.fSpinVariation);
  p.spinDelta = PerSecond(in.fSpinEnd - p.spin, p.terminalAge);

  const lleColorRGBA& from = in.colorStart;
  const lleColorRGBA& to = in.colorEnd;
  p.color.r = lle.Random_Float(from.r, from.r + (to.r - from.r) * in.fColorVariation);
  p.color.g = lle.Random_Float(from.g, from.g + (to.g - from.g) * in.fColorVariation);
  p.color.b = lle.Random_Float(from.b, from.b + (to.b - from.b) * in.fColorVariation);
  p.color.a = lle.Random_Float(from.a, from.a + (to.a - from.a) * in.fAlphaVariation);
  p.colorDelta.r = PerSecond(to.r - p.color.r, p.terminalAge);
  p.colorDelta.g = PerSecond(to.g - p.color.g, p.terminalAge);
  p.colorDelta.b = PerSecond(to.b - p.color.b, p.terminalAge);
  p.colorDelta.a = PerSecond(to.a - p.color.a, p.terminalAge);

  if (tracking_) boundingBox_.Encapsulate(p.location.x, p.location.y);
  ++liveCount_;
}

void lleParticleSystem::Render() { Draw(1.0f); }

void lleParticleSystem::RenderScaled(float alphaFactor) { Draw(alphaFactor); }

void lleParticleSystem::Draw(float alphaFactor) {
  lleSprite* sprite = info_.sprite;
  if (!sprite || liveCount_ == 0) return;
  std::uint32_t saved[4];
  // Drawing recolours the sprite, so its corner colours are put back at the end.
  for (int corner = 0; corner < 4; ++corner) saved[corner] = sprite->GetColor(corner);
  // A negative starting red is a marker: the sprite keeps its own colour, taken from corner 0, and
  // only alpha follows the particle.
  const bool keepSpriteColor = info_.colorStart.r < 0.0f;

  for (int i = 0; i < liveCount_; ++i) {
    const lleParticle& p = particles_[i];
    std::uint32_t color;
    if (keepSpriteColor) {
      color = ColorByte(p.color.a * alphaFactor) << 24 | (saved[0] & 0x00FFFFFFu);
    } else {
      lleColorRGBA tint = p.color;
      tint.a *= alphaFactor;
      color = lleColorToARGB(tint);
    }
    sprite->SetAllColors(color);
    // Spin is a rate, so the angle is the current spin times the age: 2 at age 0.5 gives 1.
    sprite->RenderEx(p.location.x * scale_ + offsetX_, p.location.y * scale_ + offsetY_, p.spin * p.age,
                     p.size * scale_);
  }

  for (int corner = 0; corner < 4; ++corner) sprite->SetCornerColor(corner, saved[corner]);
}
