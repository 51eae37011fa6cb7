/*
 * Encodes entries with EncodeEntry and decodes them again with CEntryDecoder, then spoils one
 * property at a time to see that decoding refuses. InfoOf turns the encoder's result into the
 * SEntryInfo the decoder works from, and Decode drives the decoder: Feed for the pieces in order,
 * then Finish, with a failure of either becoming nullopt. The last table checks SizesArePlausible
 * by itself, with no data behind the sizes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Packs/EntryDecoder.h"
#include "Packs/EntryEncoder.h"

namespace {

using namespace ORN::Pack;

// The fixed seed gives the same bytes in each run, as the standard defines the output of mt19937.
// Bytes like these do not deflate, which is how a test gets a stored entry while asking for
// compression.
std::string RandomBytes(std::size_t size) {
  std::mt19937 random(42);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

SEntryInfo InfoOf(const SEncodedEntry& entry) {
  SEntryInfo info;
  info.method = entry.method;
  info.encrypted = entry.encrypted;
  // The check byte is the top byte of the CRC: 0x12345678 gives 0x12.
  info.checkByte = static_cast<unsigned char>(entry.crc >> 24);
  info.crc = entry.crc;
  info.compressedSize = entry.raw.size();
  info.uncompressedSize = entry.uncompressedSize;
  return info;
}

// Decodes raw bytes fed in pieces of the given size; nothing when decoding fails.
std::optional<std::string> Decode(const SEntryInfo& info, std::string raw, const std::string& password,
                                  std::size_t piece = 4096) {
  // The extra byte keeps the buffer from being empty when the entry is, so data() points at real
  // storage.
  std::vector<unsigned char> output(static_cast<std::size_t>(info.uncompressedSize) + 1);
  CEntryDecoder decoder(info, password, output.data());
  // Feed takes a mutable pointer, so raw is a copy: callers decode the same entry again. Empty
  // input skips the loop and leaves the verdict to Finish.
  for (std::size_t at = 0; at < raw.size(); at += piece) {
    const std::size_t size = std::min(piece, raw.size() - at);
    if (!decoder.Feed(reinterpret_cast<unsigned char*>(&raw[at]), size)) return std::nullopt;
  }
  if (!decoder.Finish()) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(output.data()), static_cast<std::size_t>(info.uncompressedSize));
}

TEST(EntryCoding, RoundTrips) {
  // The 70000 random bytes exceed the largest piece, so even 65536 splits them in two.
  const std::string texts[] = {"", "a", std::string(100000, 'q') + "tail", RandomBytes(70000)};
  for (const std::string& text : texts) {
    for (const std::string password : {"", "archive password"}) {
      for (bool compress : {true, false}) {
        SEncodedEntry entry;
        ASSERT_TRUE(EncodeEntry(text, password, compress, &entry));
        EXPECT_EQ(entry.encrypted, !password.empty());
        for (std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{65536}}) {
          if (piece == 1 && text.size() > 1000) continue;
          EXPECT_EQ(Decode(InfoOf(entry), entry.raw, password, piece), text)
              << "size " << text.size() << ", password '" << password << "', compress " << compress << ", piece "
              << piece;
        }
      }
    }
  }
}

TEST(EntryCoding, DeflatesOnlyWhenThatIsSmaller) {
  SEncodedEntry entry;
  ASSERT_TRUE(EncodeEntry(std::string(10000, 'x'), "", true, &entry));
  EXPECT_EQ(entry.method, kMethodDeflated);
  EXPECT_LT(entry.raw.size(), 100u);
  ASSERT_TRUE(EncodeEntry(RandomBytes(1000), "", true, &entry));
  EXPECT_EQ(entry.method, kMethodStored);
  ASSERT_TRUE(EncodeEntry(std::string(10000, 'x'), "pw", false, &entry));
  EXPECT_EQ(entry.method, kMethodStored);
  // The 12 bytes on top are the encryption header; the data keeps its length.
  EXPECT_EQ(entry.raw.size(), 10000u + 12u);
}

TEST(EntryCoding, DisagreementsFailTheDecoding) {
  const std::string text = std::string(3000, 'k') + RandomBytes(200);
  for (bool compress : {true, false}) {
    SEncodedEntry entry;
    ASSERT_TRUE(EncodeEntry(text, "pw", compress, &entry));
    const SEntryInfo good = InfoOf(entry);
    ASSERT_EQ(Decode(good, entry.raw, "pw"), text);

    struct Case {
      const char* what;
      SEntryInfo info;
      std::string raw;
      std::string password;
    };
    std::vector<Case> cases;
    // Starts from a copy of the entry that has just decoded well, so the one change is what must
    // make it fail.
    const auto add = [&](const char* what, auto change) {
      Case c{what, good, entry.raw, "pw"};
      change(c);
      cases.push_back(c);
    };
    add("wrong password", [](Case& c) { c.password = "pW"; });
    add("no password", [](Case& c) { c.password = ""; });
    add("wrong CRC", [](Case& c) { c.info.crc ^= 0x10; });
    add("flipped data byte", [](Case& c) { c.raw[c.raw.size() / 2] ^= 0x01; });
    // compressedSize shrinks along with the data, so the count of raw bytes still matches the info
    // and the loss has to show elsewhere.
    add("last byte missing", [](Case& c) {
      c.raw.pop_back();
      c.info.compressedSize -= 1;
    });
    add("raw bytes cut short", [](Case& c) { c.raw.pop_back(); });
    add("a raw byte too many", [](Case& c) { c.raw.push_back('\0'); });
    add("header only", [](Case& c) { c.raw.resize(12); });
    // Decode sizes its buffer from this same field: one short claims 3199 bytes, and the extra
    // byte still leaves room for all 3200.
    add("output one over", [](Case& c) { c.info.uncompressedSize += 1; });
    add("output one short", [](Case& c) { c.info.uncompressedSize -= 1; });
    add("unknown method", [](Case& c) { c.info.method = 12; });
    add("not marked encrypted", [](Case& c) { c.info.encrypted = false; });
    for (const Case& c : cases) {
      EXPECT_EQ(Decode(c.info, c.raw, c.password), std::nullopt) << c.what << ", compress " << compress;
    }
  }
}

TEST(EntryCoding, SizesMustFitTheArchive) {
  struct Case {
    int method;
    bool encrypted;
    std::uint64_t compressed, uncompressed, archive;
    bool plausible;
  };
  // Stored sizes must be equal once the 12 header bytes of an encrypted entry are taken off: 22 -
  // 12 = 10. Deflate expands at most 1032 times, so 10 bytes may give 10320 and 14 encrypted ones
  // (14 - 12) * 1032 = 2064. No entry may be larger than the archive, and a deflated one is never
  // empty.
  const Case cases[] = {
      {kMethodStored, false, 10, 10, 100, true},
      {kMethodStored, false, 10, 11, 100, false},
      {kMethodStored, true, 22, 10, 100, true},
      {kMethodStored, true, 10, 0, 100, false},  // shorter than the encryption header
      {kMethodStored, false, 0, 0, 100, true},
      {kMethodStored, false, 101, 101, 100, false},
      {kMethodDeflated, false, 10, 10320, 100, true},
      {kMethodDeflated, false, 10, 10321, 100, false},
      {kMethodDeflated, false, 10, 0xFFFFFFF0ull, 100, false},
      {kMethodDeflated, false, 0, 0, 100, false},
      {kMethodDeflated, true, 14, 2064, 100, true},
      {kMethodDeflated, true, 14, 2065, 100, false},
      {kMethodDeflated, false, 0xFFFFFFFFull, 1, 100, false},
      {1, false, 10, 10, 100, false},
  };
  for (const Case& c : cases) {
    SEntryInfo info;
    info.method = c.method;
    info.encrypted = c.encrypted;
    info.compressedSize = c.compressed;
    info.uncompressedSize = c.uncompressed;
    EXPECT_EQ(SizesArePlausible(info, c.archive), c.plausible)
        << "method " << c.method << " encrypted " << c.encrypted << " " << c.compressed << " -> " << c.uncompressed;
  }
}

}  // namespace
