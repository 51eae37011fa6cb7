#pragma once
// The CRC-32 of zip files (polynomial 0xEDB88320), from a table built at compile time:
// no allocation and no library state, so it may run inside a signal handler.

#include <cstddef>
#include <cstdint>

namespace ORN {
namespace System {

// Continues `crc` (0 to start) over the bytes.
// The CRC-32 of the zip format, continued over more bytes (start with 0).
std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t size);
// One raw step of its table, without the inversions around a whole run (as the zip
// cipher's key schedule uses it).
std::uint32_t Crc32Step(std::uint32_t crc, unsigned char byte);

}  // namespace System
}  // namespace ORN
