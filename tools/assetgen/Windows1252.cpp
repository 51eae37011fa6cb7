#include "tools/assetgen/Windows1252.h"

namespace ORN {
namespace AssetGen {
namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1, byte for code point.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t CodePointOfWindows1252(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return static_cast<char32_t>(byte);
}

std::vector<std::uint8_t> PrintableWindows1252() {
  std::vector<std::uint8_t> bytes;
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;
    if (b >= 0x80 && b <= 0x9F && CodePointOfWindows1252(static_cast<std::uint8_t>(b)) == 0) continue;
    bytes.push_back(static_cast<std::uint8_t>(b));
  }
  return bytes;
}

}  // namespace AssetGen
}  // namespace ORN
