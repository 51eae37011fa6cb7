#pragma once
// Reading side of pack entries: decryption, inflation and the CRC check in one pass.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <zlib.h>

#include "Packs/EntryFormat.h"
#include "Packs/ZipCipher.h"

namespace ORN {
namespace Pack {

// Decodes the raw bytes of one entry, fed in pieces, into a buffer of exactly
// info.uncompressedSize bytes. Any disagreement (wrong password, corrupt data, more or
// fewer bytes than declared, a wrong CRC) makes it fail.
class CEntryDecoder {
 public:
  CEntryDecoder(const SEntryInfo& info, const std::string& archivePassword, unsigned char* output);
  ~CEntryDecoder();
  CEntryDecoder(const CEntryDecoder&) = delete;
  CEntryDecoder& operator=(const CEntryDecoder&) = delete;

  // Takes the next raw bytes; they are decrypted in place. False once decoding failed.
  bool Feed(unsigned char* data, std::size_t size);
  // True when every raw byte came in, the output is exactly full and the CRC matches.
  bool Finish();

 private:
  bool Fail();
  bool Produce(const unsigned char* data, std::size_t size);
  bool Inflate(const unsigned char* data, std::size_t size);

  SEntryInfo info_;
  unsigned char* output_;
  std::uint64_t fed_ = 0;
  std::uint64_t produced_ = 0;
  std::uint32_t crc_ = 0;
  bool failed_ = false;
  bool ended_ = false;
  bool inflating_ = false;
  std::optional<CZipCipher> cipher_;
  unsigned char header_[CZipCipher::kHeaderSize] = {};
  std::size_t headerFill_ = 0;
  z_stream stream_{};
};

}  // namespace Pack
}  // namespace ORN
