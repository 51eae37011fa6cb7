/*
 * Computes CRC-32 a byte at a time, each step using the low byte to pick an entry from a 256-entry
 * table.
 */
#include "System/Crc32.h"

#include <array>

namespace ORN {
namespace System {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // For n = 128, seven shifts leave 1 and the eighth yields 0xEDB88320.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t Crc32Step(std::uint32_t crc, unsigned char byte) { return kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8); }

std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Undoes the final inversion of the previous call, so chained calls equal one run.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = kTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace System
}  // namespace ORN
