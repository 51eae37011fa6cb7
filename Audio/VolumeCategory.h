#pragma once
// One volume category of the audio manager (Sound, Voice, Music, Ambient): the volume
// in force, the volume it glides to, and a fixed multiplier set by the scripts.

#include "Audio/VolumeMath.h"

namespace ORN {

enum class EVolumeCategory { Sound, Voice, Music, Ambient };

struct SVolumeCategory {
  explicit SVolumeCategory(float initial) : current(initial), target(initial) {}

  // An immediate change; the value is limited to 0..1.
  void Set(float v) { current = target = ClampVolumeToUnit(v); }
  // A glide: only the target changes, limited to 0..1.
  void TurnTo(float v) { target = ClampVolumeToUnit(v); }
  void Glide(float step) { current = MoveTowards(current, target, step); }
  // What the tracks of the category are scaled by.
  float Effective() const { return ratio * current; }

  float current;
  float target;
  float ratio = 1.0f;  // stored as given, never limited
};

}  // namespace ORN
