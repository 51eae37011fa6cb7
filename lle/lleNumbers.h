#pragma once
// Float-to-integer truncation that stays defined for any value: values that are no number
// give 0, values beyond the int range give its nearest end. Drawing and layout read floats
// from files and scripts, which may hold anything.

#include <limits>

inline int lleTruncToInt(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Truncates towards zero and keeps the result a float.
inline float lleTrunc(float value) { return static_cast<float>(lleTruncToInt(value)); }
