#pragma once
// The small arithmetic of volumes: limits, glides and the hundredths the streams get.

#include <algorithm>
#include <cmath>

namespace ORN {

// v limited to 0..1; NaN counts as 0.
inline float ClampVolumeToUnit(float v) {
  if (!(v > 0.0f)) return 0.0f;
  return std::min(v, 1.0f);
}

// current moved towards target by step, stopping exactly at the target.
inline float MoveTowards(float current, float target, float step) {
  if (current < target) return std::min(current + step, target);
  if (current > target) return std::max(current - step, target);
  return current;
}

// Rounded down to hundredths, so that a stream is touched only when a change is audible.
inline float QuantiseVolume(float v) { return std::floor(v * 100.0f) / 100.0f; }

}  // namespace ORN
