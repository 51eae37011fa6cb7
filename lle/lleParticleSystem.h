#pragma once
// A particle emitter: an emitter description, a fixed pool of 500 particles, a position and
// an age. Each update ages and moves the live particles and emits new ones at the emission
// rate along the path the system moved; drawing stamps the description's sprite once per
// live particle, rotated, scaled and tinted. Random values come from the shared low-level
// engine's generator. Every system, copies included, holds one reference to that engine.

#include <cstdint>
#include <string>

#include "lle/lleParticleSystemInfo.h"
#include "lle/lleRect.h"
#include "lle/lleVector.h"

class LLE;

struct lleParticle {
  lleVector location;
  lleVector motion;  // pixels per second
  float gravity = 0.0f;
  float radialAcceleration = 0.0f;
  float tangentialAcceleration = 0.0f;
  float spin = 0.0f;
  float spinDelta = 0.0f;  // per second
  float size = 0.0f;
  float sizeDelta = 0.0f;  // per second
  lleColorRGBA color;
  lleColorRGBA colorDelta;  // per second
  float age = 0.0f;
  float terminalAge = 0.0f;
};

class lleParticleSystem {
 public:
  static constexpr int kMaxParticles = 500;

  // Age values: stopped (no emission), and running without end; 0 or more counts seconds
  // since Fire.
  static constexpr float kStopped = -2.0f;
  static constexpr float kEndless = -1.0f;

  // Reads the description through the resource loader and draws with the sprite (not
  // owned). A missing or short description leaves an empty one, which emits nothing.
  lleParticleSystem(const std::string& fileName, lleSprite* sprite);
  // Takes the description as it stands, its sprite included.
  explicit lleParticleSystem(const lleParticleSystemInfo& info);
  lleParticleSystem(const lleParticleSystem& other);
  lleParticleSystem& operator=(const lleParticleSystem& other) = default;
  ~lleParticleSystem();

  // Whether the description file was read (always true for a record given in memory).
  bool IsDescriptionLoaded() const { return descriptionLoaded_; }
  lleParticleSystemInfo& GetInfo() { return info_; }
  const lleParticleSystemInfo& GetInfo() const { return info_; }
  void SetInfo(const lleParticleSystemInfo& info) { info_ = info; }

  // Starts emitting, for fSystemLifetime seconds or without end.
  void Fire();
  // Ends emission; with kill the live particles go too.
  void Stop(bool kill = false);
  // A stopped system moves without a trail: the next Fire emits from the new point only.
  void MoveTo(float x, float y);
  // Restarts at a new place without a streak from the old one.
  void FireAt(float x, float y);
  void Update(float delta);
  void Render();
  // Draws with every particle's alpha multiplied by the factor.
  void RenderScaled(float alphaFactor);

  float GetAge() const { return age_; }
  int GetParticlesAlive() const { return liveCount_; }
  // One of the live particles, 0 to GetParticlesAlive() - 1.
  const lleParticle& GetParticle(int index) const { return particles_[index]; }
  const lleVector& GetLocation() const { return location_; }
  const lleVector& GetPreviousLocation() const { return previousLocation_; }

  // While tracking, every update rebuilds the box around the live particles' locations.
  void SetTracking(bool tracking) { tracking_ = tracking; }
  bool IsTracking() const { return tracking_; }
  // The box scaled by the draw scale.
  lleRect& GetBoundingBox(lleRect& rect) const;
  // Drawing places each particle at location * scale + offset and scales its size too.
  void SetDrawTransform(float offsetX, float offsetY, float scale);

 private:
  void Emit();
  void Draw(float alphaFactor);

  static LLE* lle_;

  lleParticleSystemInfo info_;
  float age_ = kStopped;
  float emissionResidue_ = 0.0f;
  lleVector previousLocation_;
  lleVector location_;
  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
  float scale_ = 1.0f;
  int liveCount_ = 0;
  lleRect boundingBox_;
  bool tracking_ = false;
  bool descriptionLoaded_ = false;
  lleParticle particles_[kMaxParticles];
};

// ARGB of a colour of floats, each component 0 to 1.
std::uint32_t lleColorToARGB(const lleColorRGBA& color);
