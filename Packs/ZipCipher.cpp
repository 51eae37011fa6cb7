#include "Packs/ZipCipher.h"

#include <array>

namespace ORN {
namespace Pack {

namespace {

// The CRC-32 table of the zip format (reflected polynomial 0xEDB88320).
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint32_t CrcStep(std::uint32_t crc, unsigned char byte) { return kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8); }

}  // namespace

CZipCipher::CZipCipher(const std::string& password) : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
  for (char c : password) Update(static_cast<unsigned char>(c));
}

unsigned char CZipCipher::KeyStreamByte() const {
  const std::uint32_t temp = (keys_[2] | 2u) & 0xFFFFu;
  return static_cast<unsigned char>(((temp * (temp ^ 1u)) >> 8) & 0xFFu);
}

void CZipCipher::Update(unsigned char plain) {
  keys_[0] = CrcStep(keys_[0], plain);
  keys_[1] = (keys_[1] + (keys_[0] & 0xFFu)) * 134775813u + 1u;
  keys_[2] = CrcStep(keys_[2], static_cast<unsigned char>(keys_[1] >> 24));
}

void CZipCipher::Encrypt(unsigned char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char plain = data[i];
    data[i] = static_cast<unsigned char>(plain ^ KeyStreamByte());
    Update(plain);
  }
}

void CZipCipher::Decrypt(unsigned char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    data[i] = static_cast<unsigned char>(data[i] ^ KeyStreamByte());
    Update(data[i]);
  }
}

}  // namespace Pack
}  // namespace ORN
