#pragma once
// The CRC-32 of zip files (polynomial 0xEDB88320), from a table built at compile time:
// no allocation and no library state, so it may run inside a signal handler.

#include <cstddef>
#include <cstdint>

namespace ORN {
namespace System {

// Continues `crc` (0 to start) over the bytes.
std::uint32_t Crc32Update(std::uint32_t crc, const void* data, std::size_t size);

}  // namespace System
}  // namespace ORN
