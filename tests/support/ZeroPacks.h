#pragma once
// Packs holding resources far larger than what the tests may hold in memory: zeros,
// deflated (a GiB of them takes about a MB), written without ever being held. A reader
// that takes such a resource whole needs its whole size.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ORN {
namespace Test {

// Writes a pack (without a password) in which each of the resources is `size` zero bytes,
// deflated, with their true CRC.
void WriteZeroPack(const std::filesystem::path& file, const std::vector<std::string>& resources, std::uint64_t size);

}  // namespace Test
}  // namespace ORN
