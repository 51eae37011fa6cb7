#pragma once
// Indexes that scripts pass as Lua numbers. A number is checked before it becomes a
// position: a negative, fractional-overflowing or NaN number never reaches a cast.

#include <cstddef>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

namespace ORN {

// The position (fractions dropped) when the number lies inside a list of that size.
inline std::optional<std::size_t> ScriptIndex(double index, std::size_t size) {
  if (!(index >= 0.0 && index < static_cast<double>(size))) return std::nullopt;
  return static_cast<std::size_t>(index);
}

// The number as an error report shows it ("3", "-1", "1e+20").
inline std::string ScriptNumberText(double number) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << number;
  return out.str();
}

}  // namespace ORN
