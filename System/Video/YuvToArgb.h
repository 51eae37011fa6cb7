#pragma once
// Y'CbCr to RGB by ITU-R BT.601 in its 8-bit integer form, studio-swing input (luma 16 to
// 235, chroma 16 to 240 around 128): (16, 128, 128) is black, (235, 128, 128) white.

#include <cstdint>

namespace ORN {

inline std::uint32_t ClampToByte(int value) {
  return static_cast<std::uint32_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// Opaque ARGB (alpha in the top byte, blue in the lowest: B, G, R, A in memory).
inline std::uint32_t YuvToArgb(int y, int cb, int cr) {
  const int c = 298 * (y - 16);
  const int d = cb - 128;
  const int e = cr - 128;
  // Arithmetic shifts of signed values: division rounding toward minus infinity.
  const std::uint32_t r = ClampToByte((c + 409 * e + 128) >> 8);
  const std::uint32_t g = ClampToByte((c - 100 * d - 208 * e + 128) >> 8);
  const std::uint32_t b = ClampToByte((c + 516 * d + 128) >> 8);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// A packed pixel word: luma in bits 16-23, Cb in bits 8-15, Cr in bits 0-7.
inline std::uint32_t YuvToArgb(std::uint32_t packed) {
  return YuvToArgb(static_cast<int>((packed >> 16) & 0xFFu), static_cast<int>((packed >> 8) & 0xFFu),
                   static_cast<int>(packed & 0xFFu));
}

}  // namespace ORN
