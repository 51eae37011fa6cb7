/*
 * Decodes an emitter record of fixed layout. Read checks the size once, and the helpers then build
 * each field from bytes at its offset, without bounds checks of their own. Bytes are joined lowest
 * first, so neither the host's byte order nor its alignment rules matter.
 */
#include "lle/lleParticleSystemInfo.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t Word(const unsigned char* data, std::size_t offset) {
  return static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1]) << 8 |
         static_cast<std::uint32_t>(data[offset + 2]) << 16 | static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

float Float(const unsigned char* data, std::size_t offset) {
  const std::uint32_t bits = Word(data, offset);
  float value = 0.0f;
  // Copying the bits keeps to the aliasing rules: bytes 00 00 80 3F form 0x3F800000, which is 1.0.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int Int(const unsigned char* data, std::size_t offset) {
  const std::uint32_t bits = Word(data, offset);
  std::int32_t value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

lleColorRGBA Color(const unsigned char* data, std::size_t offset) {
  lleColorRGBA color;
  color.r = Float(data, offset);
  color.g = Float(data, offset + 4);
  color.b = Float(data, offset + 8);
  color.a = Float(data, offset + 12);
  return color;
}

}  // namespace

bool lleParticleSystemInfo::Read(const unsigned char* data, std::size_t size) {
  // A refused record changes no field, and bytes beyond the last field are ignored.
  if (!data || size < kFileSize) return false;
  // Offset 0 holds the sprite slot of the program that wrote the file: meaningless here.
  nEmissionRate = Int(data, 4);
  // Floats are taken unchecked, so infinities and values that are no number can reach the users of
  // this record.
  fSystemLifetime = Float(data, 8);
  fParticleLifeMin = Float(data, 12);
  fParticleLifeMax = Float(data, 16);
  fDirection = Float(data, 20);
  fSpread = Float(data, 24);
  bRelativeDirection = data[28] != 0;  // one byte and three of padding
  fSpeedMin = Float(data, 32);
  fSpeedMax = Float(data, 36);
  fGravityMin = Float(data, 40);
  fGravityMax = Float(data, 44);
  fRadialAccelerationMin = Float(data, 48);
  fRadialAccelerationMax = Float(data, 52);
  fTangentialAccelerationMin = Float(data, 56);
  fTangentialAccelerationMax = Float(data, 60);
  fSizeStart = Float(data, 64);
  fSizeEnd = Float(data, 68);
  fSizeVariation = Float(data, 72);
  fSpinStart = Float(data, 76);
  fSpinEnd = Float(data, 80);
  fSpinVariation = Float(data, 84);
  // A colour takes 16 bytes, 88 to 103, so the next begins at 104.
  colorStart = Color(data, 88);
  colorEnd = Color(data, 104);
  fColorVariation = Float(data, 120);
  fAlphaVariation = Float(data, 124);
  return true;
}
