#pragma once
// Packs for the tests: written through the real pack writer, and taken apart again so
// that a test can damage one field of one record.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ORN {
namespace Test {

// Writes a pack of resources (name → bytes); an empty password writes plain entries.
void WritePack(const std::filesystem::path& file, const std::map<std::string, std::string>& resources,
               const std::string& password = std::string(), bool compress = true);

// Where the records of a zip file lie, found from its end-of-directory record.
struct SZipLayout {
  std::size_t endRecord = 0;
  std::vector<std::size_t> local;    // local headers, in directory order
  std::vector<std::size_t> central;  // central-directory records
};
SZipLayout ReadZipLayout(const std::string& zip);

std::uint32_t GetU32(const std::string& bytes, std::size_t offset);
void PutU32(std::string* bytes, std::size_t offset, std::uint32_t value);
void PutU16(std::string* bytes, std::size_t offset, std::uint16_t value);

// Field offsets inside the records.
constexpr std::size_t kLocalCrc = 14, kLocalCompressed = 18, kLocalUncompressed = 22, kLocalNameLength = 26,
                      kLocalExtraLength = 28, kLocalHeaderSize = 30;
constexpr std::size_t kCentralCrc = 16, kCentralCompressed = 20, kCentralUncompressed = 24;
constexpr std::size_t kEndEntriesOnDisk = 8, kEndEntries = 10;

// The first byte of the entry's data after its local header.
std::size_t EntryDataOffset(const std::string& zip, std::size_t localHeader);

}  // namespace Test
}  // namespace ORN
