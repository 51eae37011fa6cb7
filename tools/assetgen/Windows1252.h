#pragma once
// The Windows-1252 code page: the engine's texts are bytes of it, and fonts index their
// glyphs by those bytes.

#include <cstdint>
#include <vector>

namespace ORN {
namespace AssetGen {

// The Unicode code point of a byte; 0 for the five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t CodePointOfWindows1252(std::uint8_t byte);

// The bytes of every printable character, in order: 0x20-0x7E, the defined ones of
// 0x80-0x9F, and 0xA0-0xFF.
std::vector<std::uint8_t> PrintableWindows1252();

}  // namespace AssetGen
}  // namespace ORN
