#pragma once
// A particle description file written byte by byte, little-endian, at the offsets of the
// format: 128 bytes, every field 0 until set.

#include <cstdint>
#include <cstring>
#include <string>

namespace ORN {
namespace Test {

class DescriptionFile {
 public:
  DescriptionFile() : bytes_(128, '\0') {}
  DescriptionFile& Int(std::size_t offset, std::int32_t value) {
    return Word(offset, static_cast<std::uint32_t>(value));
  }
  DescriptionFile& Float(std::size_t offset, float value) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value, "32-bit floats");
    std::memcpy(&bits, &value, sizeof bits);
    return Word(offset, bits);
  }
  DescriptionFile& Byte(std::size_t offset, unsigned char value) {
    bytes_.at(offset) = static_cast<char>(value);
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  DescriptionFile& Word(std::size_t offset, std::uint32_t bits) {
    for (int i = 0; i < 4; ++i) bytes_.at(offset + i) = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return *this;
  }
  std::string bytes_;
};

}  // namespace Test
}  // namespace ORN
