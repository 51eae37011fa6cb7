/*
 * Checks CZipCipher against a known result and against itself; it works in place and carries its
 * key state from call to call.
 */
#include <gtest/gtest.h>

#include <string>

#include "Packs/ZipCipher.h"

namespace {

using ORN::Pack::CZipCipher;

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(&text[0]); }

TEST(ZipCipher, EncryptsAsTheTraditionalZipCipher) {
  // Checked against another implementation of the cipher.
  std::string text = "0123456789ABhello, pack";
  CZipCipher("secret").Encrypt(Bytes(text), text.size());
  std::string hex;
  char digits[3];
  for (unsigned char b : text) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    hex += digits;
  }
  EXPECT_EQ(hex, "f8f36fa57fa58febf2287e030d171b5b7e1eb817b58d70");
}

TEST(ZipCipher, DecryptsWhatItEncryptsInAnyPieces) {
  std::string plain;
  // The values wrap at 256, and as 7 is odd, all 256 byte values occur.
  for (int i = 0; i < 1000; ++i) plain += static_cast<char>(i * 7);
  std::string data = plain;
  CZipCipher("pw").Encrypt(Bytes(data), data.size());
  EXPECT_NE(data, plain);
  // One object must decrypt all three pieces in order (1 + 500 + 499 bytes), because the keys
  // depend on the bytes before.
  CZipCipher decrypt("pw");
  decrypt.Decrypt(Bytes(data), 1);
  decrypt.Decrypt(Bytes(data) + 1, 500);
  decrypt.Decrypt(Bytes(data) + 501, data.size() - 501);
  EXPECT_EQ(data, plain);

  std::string wrong = plain;
  CZipCipher("pw").Encrypt(Bytes(wrong), wrong.size());
  CZipCipher("pW").Decrypt(Bytes(wrong), wrong.size());
  EXPECT_NE(wrong, plain);
}

}  // namespace
