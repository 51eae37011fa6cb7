/*
 * Encrypts and decrypts bytes in place with three keys that depend on the password and on the
 * plain bytes so far. Data must therefore pass through one object in order, and decryption needs a
 * fresh object with the same password.
 */
#include "Packs/ZipCipher.h"

#include "System/Crc32.h"

namespace ORN {
namespace Pack {

CZipCipher::CZipCipher(const std::string& password) : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
  for (char c : password) Update(static_cast<unsigned char>(c));
}

unsigned char CZipCipher::KeyStreamByte() const {
  // With 16 bits kept, the product is at most 65535 * 65534, which still fits in 32 bits.
  const std::uint32_t temp = (keys_[2] | 2u) & 0xFFFFu;
  return static_cast<unsigned char>(((temp * (temp ^ 1u)) >> 8) & 0xFFu);
}

void CZipCipher::Update(unsigned char plain) {
  keys_[0] = System::Crc32Step(keys_[0], plain);
  keys_[1] = (keys_[1] + (keys_[0] & 0xFFu)) * 134775813u + 1u;
  keys_[2] = System::Crc32Step(keys_[2], static_cast<unsigned char>(keys_[1] >> 24));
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
    // The byte is plain by now, so the keys advance just as they did in Encrypt.
    Update(data[i]);
  }
}

}  // namespace Pack
}  // namespace ORN
