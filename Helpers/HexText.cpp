/*
 * Turns hexadecimal text into 32-bit numbers and back, most significant digit first.
 */
#include "Helpers/StringUtilities.h"

namespace ORN {

std::uint32_t ParseHexString(const std::string& text) {
  std::uint32_t value = 0;
  for (const char c : text) {
    int digit = static_cast<unsigned char>(c);
    // 'a' (97) becomes 58 here, as 'A' (65) does in the next step; less '0' (48), both give 10.
    if (digit >= 'a') digit -= 39;
    if (digit >= 'A') digit -= 7;
    digit -= '0';
    if (digit > 15) digit = 15;
    // Callers pass digits only; anything below "0" is read as 0 rather than borrowing.
    if (digit < 0) digit = 0;
    value = value * 16u + static_cast<std::uint32_t>(digit);
  }
  return value;
}

std::string ToHexString(std::uint32_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  while (value != 0) {
    digits.insert(digits.begin(), kDigits[value & 0xFu]);
    value >>= 4;
  }
  // Zero leaves the loop without digits, so all eight come from this padding.
  if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
  return "0x" + digits;
}

}  // namespace ORN
