/*
 * Writes packs through the real pack writer and locates records inside the finished zip bytes.
 * ReadZipLayout walks the directory from the end record and collects record offsets; a test adds a
 * field offset to one of these and overwrites the value with PutU16 or PutU32. Numbers are
 * little-endian, and access goes through at(), so an offset past the end throws instead of
 * touching other memory.
 */
#include "tests/lle/PackTestFiles.h"

#include <stdexcept>

#include "Packs/PackWriter.h"

namespace ORN {
namespace Test {

void WritePack(const std::filesystem::path& file, const std::map<std::string, std::string>& resources,
               const std::string& password, bool compress) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  Pack::CPackWriter writer;
  bool good = writer.Open(file, password);
  // After a failure the && skips the remaining AddResource calls.
  for (const auto& resource : resources) good = good && writer.AddResource(resource.first, resource.second, compress);
  // Close stands first so that it runs even when an earlier step failed.
  good = writer.Close() && good;
  if (!good) throw std::runtime_error("cannot write the pack " + file.string() + ": " + writer.Error());
}

std::uint32_t GetU32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  // Goes from the highest byte down: 50 4B 01 02 gives 0x02014B50. The cast to unsigned char keeps
  // bytes of 0x80 and above from being sign-extended over the others.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
  return value;
}

static std::uint16_t GetU16(const std::string& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(offset)) |
                                    (static_cast<unsigned char>(bytes.at(offset + 1)) << 8));
}

void PutU32(std::string* bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes->at(offset + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutU16(std::string* bytes, std::size_t offset, std::uint16_t value) {
  bytes->at(offset) = static_cast<char>(value & 0xFF);
  bytes->at(offset + 1) = static_cast<char>(value >> 8);
}

SZipLayout ReadZipLayout(const std::string& zip) {
  SZipLayout layout;
  // Searches from the back because the end record closes the file.
  const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) throw std::runtime_error("no end-of-directory record");
  layout.endRecord = end;
  const std::size_t count = GetU16(zip, end + kEndEntries);
  std::size_t record = GetU32(zip, end + 16);
  for (std::size_t i = 0; i < count; ++i) {
    if (GetU32(zip, record) != 0x02014b50u) throw std::runtime_error("bad central record");
    layout.central.push_back(record);
    layout.local.push_back(GetU32(zip, record + 42));
    // A central record is 46 fixed bytes followed by name, extra field and comment, so a 9-letter
    // name alone puts the next record 55 bytes on.
    record += 46 + GetU16(zip, record + 28) + GetU16(zip, record + 30) + GetU16(zip, record + 32);
  }
  return layout;
}

std::size_t EntryDataOffset(const std::string& zip, std::size_t localHeader) {
  // The lengths come from the local header itself, since its extra field may differ in length from
  // the one in the central record.
  return localHeader + kLocalHeaderSize + GetU16(zip, localHeader + kLocalNameLength) +
         GetU16(zip, localHeader + kLocalExtraLength);
}

}  // namespace Test
}  // namespace ORN
