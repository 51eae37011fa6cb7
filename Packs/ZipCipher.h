#pragma once
// The traditional zip encryption (the PKWARE stream cipher): three 32-bit keys set up
// from the password and advanced by every plain byte. Each encrypted entry starts with
// a 12-byte header whose last plain byte lets the reader check the password.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ORN {
namespace Pack {

class CZipCipher {
 public:
  static constexpr std::size_t kHeaderSize = 12;

  explicit CZipCipher(const std::string& password);

  void Encrypt(unsigned char* data, std::size_t size);
  void Decrypt(unsigned char* data, std::size_t size);

 private:
  unsigned char KeyStreamByte() const;
  void Update(unsigned char plain);

  std::uint32_t keys_[3];
};

}  // namespace Pack
}  // namespace ORN
