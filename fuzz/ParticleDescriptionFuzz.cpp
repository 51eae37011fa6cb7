// Particle descriptions, read from a file through the resource loader and then run: the
// first 128 bytes are the description, each byte after it (up to 16) one step of the
// system's life.

#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "lle/lleParticleSystem.h"
#include "lle/lleRect.h"
#include "lle/lleReference.h"
#include "lle/lleSprite.h"

namespace {

// Enough steps for every path of an update; each may move 500 particles.
constexpr std::size_t kSteps = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One low-level engine for the whole run, rather than one made and ended with each system.
  static const lleReference lle;
  const std::string bytes = ORN::Fuzz::Text(data, size);
  const std::string file = ORN::Fuzz::WriteScratchFile("particles.psi", bytes.substr(0, lleParticleSystemInfo::kFileSize)).string();
  lleSprite sprite(nullptr, 0.0f, 0.0f, 8.0f, 8.0f);
  lleParticleSystem system(file, &sprite);
  if (system.IsDescriptionLoaded() != (size >= lleParticleSystemInfo::kFileSize)) __builtin_trap();
  system.FireAt(100.0f, 100.0f);
  lleRect box;
  const std::size_t end = std::min(size, lleParticleSystemInfo::kFileSize + kSteps);
  for (std::size_t i = lleParticleSystemInfo::kFileSize; i < end; ++i) {
    const unsigned step = data[i];
    if (step < 200) {
      system.Update(static_cast<float>(step) / 50.0f);
    } else if (step < 240) {
      system.MoveTo(static_cast<float>(step - 200) * 25.0f, static_cast<float>(step % 7) * 100.0f);
    } else if (step < 245) {
      system.Fire();
    } else if (step < 248) {
      system.Stop(step == 247);
    } else if (step < 252) {
      system.RenderScaled(static_cast<float>(step - 248) / 3.0f);
    } else {
      system.SetTracking(!system.IsTracking());
      system.GetBoundingBox(box);
    }
    if (system.GetParticlesAlive() < 0 || system.GetParticlesAlive() > lleParticleSystem::kMaxParticles) __builtin_trap();
  }
  return 0;
}

namespace {

// A description in its file form, with the steps of a short life after it.
std::string Description(int rate, float lifetime, float lifeMin, float lifeMax, float speed, float gravity,
                        float sizeStart, float sizeEnd, float colourStartRed) {
  float fields[32] = {};
  fields[2] = lifetime;
  fields[3] = lifeMin;
  fields[4] = lifeMax;
  fields[5] = 0.0f;      // direction: up
  fields[6] = 1.0f;      // spread
  fields[8] = speed;
  fields[9] = speed * 2.0f;
  fields[10] = gravity;
  fields[11] = gravity;
  fields[12] = -10.0f;   // radial acceleration
  fields[13] = 10.0f;
  fields[14] = 5.0f;     // tangential acceleration
  fields[15] = 15.0f;
  fields[16] = sizeStart;
  fields[17] = sizeEnd;
  fields[18] = 0.5f;
  fields[19] = 1.0f;     // spin
  fields[20] = -1.0f;
  fields[21] = 0.2f;
  fields[22] = colourStartRed;
  fields[23] = 0.5f;
  fields[24] = 0.2f;
  fields[25] = 1.0f;
  fields[26] = 0.0f;
  fields[27] = 0.0f;
  fields[28] = 1.0f;
  fields[29] = 0.0f;
  fields[30] = 0.3f;
  fields[31] = 0.3f;
  std::string record(sizeof fields, '\0');
  std::memcpy(record.data(), fields, sizeof fields);
  std::memcpy(record.data() + 4, &rate, 4);
  return record + std::string("\x10\x10\xC8\x10\x20\xF5\x30\xFB\x10\xF9\xF0\x10\xF6\x05", 14);
}

}  // namespace

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  seeds.Add("fountain", Description(200, -1.0f, 0.5f, 1.5f, 100.0f, 300.0f, 1.0f, 0.2f, 1.0f));
  seeds.Add("burst", Description(5000, 0.1f, 0.2f, 0.4f, 400.0f, 0.0f, 0.5f, 2.0f, -1.0f));
  seeds.Add("idle", Description(0, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f));
  seeds.Add("short", std::string(100, '\x01'));
}
