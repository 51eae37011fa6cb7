#pragma once
// The emitter description of a particle system: a plain record of 32 four-byte fields.
// Its file form is the same 128 bytes, little-endian, with no header; the file's first
// slot (the sprite) is ignored and the sprite is supplied by whoever loads it.

#include <cstddef>

class lleSprite;

// A colour of four float components, 0 to 1.
struct lleColorRGBA {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

struct lleParticleSystemInfo {
  static constexpr std::size_t kFileSize = 128;

  lleSprite* sprite = nullptr;              // drawn for every particle; not owned
  int nEmissionRate = 0;                    // particles per second
  float fSystemLifetime = 0.0f;             // seconds of emission after Fire; -1 endless
  float fParticleLifeMin = 0.0f;            // seconds
  float fParticleLifeMax = 0.0f;
  float fDirection = 0.0f;                  // radians; 0 straight up, pi/2 to the right
  float fSpread = 0.0f;                     // radians, centred on the direction
  bool bRelativeDirection = false;          // direction relative to the system's movement
  float fSpeedMin = 0.0f;                   // pixels per second
  float fSpeedMax = 0.0f;
  float fGravityMin = 0.0f;                 // pixels per second squared, positive down
  float fGravityMax = 0.0f;
  float fRadialAccelerationMin = 0.0f;      // away from the system's position
  float fRadialAccelerationMax = 0.0f;
  float fTangentialAccelerationMin = 0.0f;  // across the radius
  float fTangentialAccelerationMax = 0.0f;
  float fSizeStart = 0.0f;                  // scale of the sprite at birth
  float fSizeEnd = 0.0f;                    // and at death
  float fSizeVariation = 0.0f;              // 0..1: how far the birth size may lie towards the end
  float fSpinStart = 0.0f;                  // radians per second
  float fSpinEnd = 0.0f;
  float fSpinVariation = 0.0f;
  lleColorRGBA colorStart;                  // r below 0: the particles keep the sprite's colour
  lleColorRGBA colorEnd;
  float fColorVariation = 0.0f;             // 0..1, of r, g and b
  float fAlphaVariation = 0.0f;             // 0..1, of alpha

  // Takes the fields from the first 128 bytes of a description file, field by field; the
  // sprite stays. False, with nothing changed, when there are fewer bytes than that.
  bool Read(const unsigned char* data, std::size_t size);
};
