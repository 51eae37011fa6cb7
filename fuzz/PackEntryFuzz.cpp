// Pack entries: the raw bytes of one entry decrypted, inflated and checked as the
// directory describes them. Input: one byte of flags (1 deflated, 2 encrypted), the CRC-32
// and the unpacked size (four bytes each, little-endian), then the raw bytes.

#include <memory>
#include <string>

#include "Packs/EntryDecoder.h"
#include "Packs/EntryEncoder.h"
#include "Packs/PackNames.h"
#include "Packs/PackPassword.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::size_t kHeader = 9;

const std::string& ArchivePassword() {
  static const std::string password = ORN::Pack::ArchivePassword(ORN::Pack::DefaultPassword());
  return password;
}

std::uint32_t Read32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  ORN::Pack::SEntryInfo info;
  info.method = (data[0] & 1) ? ORN::Pack::kMethodDeflated : ORN::Pack::kMethodStored;
  info.encrypted = (data[0] & 2) != 0;
  info.crc = Read32(data + 1);
  info.checkByte = static_cast<unsigned char>(info.crc >> 24);
  info.uncompressedSize = Read32(data + 5);
  std::string raw = ORN::Fuzz::Text(data + kHeader, size - kHeader);
  info.compressedSize = raw.size();
  // As the archive reader does: nothing is allocated for sizes no entry can have.
  if (!ORN::Pack::SizesArePlausible(info, raw.size())) return 0;
  const auto output = std::make_unique<unsigned char[]>(static_cast<std::size_t>(info.uncompressedSize));
  ORN::Pack::CEntryDecoder decoder(info, ArchivePassword(), output.get());
  // Fed in uneven pieces, as the archive reader's buffer would hand them over.
  bool good = true;
  for (std::size_t at = 0, piece = 1; good && at < raw.size(); at += piece, piece = piece * 3 + 1) {
    if (piece > raw.size() - at) piece = raw.size() - at;
    good = decoder.Feed(reinterpret_cast<unsigned char*>(raw.data()) + at, piece);
  }
  if (good) decoder.Finish();
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  const std::string texts[] = {"function StartApplication() Exit() end\n", std::string(300, 'a'), "", "x"};
  int n = 0;
  for (const std::string& text : texts) {
    for (const bool encrypted : {false, true}) {
      for (const bool compress : {false, true}) {
        ORN::Pack::SEncodedEntry entry;
        if (!ORN::Pack::EncodeEntry(text, encrypted ? ArchivePassword() : std::string(), compress, &entry)) continue;
        std::string seed(kHeader, '\0');
        seed[0] = static_cast<char>((entry.method == ORN::Pack::kMethodDeflated ? 1 : 0) | (entry.encrypted ? 2 : 0));
        for (int i = 0; i < 4; ++i) {
          seed[static_cast<std::size_t>(1 + i)] = static_cast<char>((entry.crc >> (8 * i)) & 0xFF);
          seed[static_cast<std::size_t>(5 + i)] = static_cast<char>((entry.uncompressedSize >> (8 * i)) & 0xFF);
        }
        seeds.Add("entry-" + std::to_string(n++), seed + entry.raw);
      }
    }
  }
}
