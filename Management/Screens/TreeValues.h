#pragma once
// Numbers and flags as the leaf texts of saved trees, always in the "C" locale: integers
// in plain decimal, floats in the general form with 7 significant digits (0.5 is "0.5"),
// flags as "true" and "false". A text that does not convert gives no value.

#include <cstdint>
#include <optional>
#include <string>

namespace ORN {

std::string FormatTreeFloat(float value);
inline std::string FormatTreeBool(bool value) { return value ? "true" : "false"; }

std::optional<float> ParseTreeFloat(const std::string& text);
std::optional<std::int32_t> ParseTreeInt32(const std::string& text);
// Digits only: no sign.
std::optional<std::uint32_t> ParseTreeUInt32(const std::string& text);
// "true" and "false", and the numbers 1 and 0.
std::optional<bool> ParseTreeBool(const std::string& text);

}  // namespace ORN
