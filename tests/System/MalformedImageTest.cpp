// Pictures that lie: headers that claim more pixels than the file holds, broken JPEG
// tables, odd but valid PNG chunks, side chunks larger than the reader may hold. Each is
// refused with a reason (or read correctly), quickly and without touching memory outside
// the file.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "System/Crc32.h"
#include "System/Image.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/PngLayouts.h"

namespace {

using ORN::System::Image;

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Be16(unsigned v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }
std::string Be32(std::uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

// A TGA header: no identifier; a colour map of `mapLength` 24-bit entries when given.
std::string TgaHeader(int type, int width, int height, int bits, int mapLength = 0) {
  std::string h;
  h += '\0';
  h += static_cast<char>(mapLength ? 1 : 0);
  h += static_cast<char>(type);
  h += Le16(0) + Le16(static_cast<unsigned>(mapLength)) + static_cast<char>(mapLength ? 24 : 0);
  h += Le16(0) + Le16(0) + Le16(static_cast<unsigned>(width)) + Le16(static_cast<unsigned>(height));
  h += static_cast<char>(bits);
  h += static_cast<char>(0x20);  // top row first
  return h;
}

// A BMP header of 24-bit rows for the given size, pixels right after it.
std::string BmpHeader(int width, int height) {
  return "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(40) + Le32(static_cast<std::uint32_t>(width)) +
         Le32(static_cast<std::uint32_t>(height)) + Le16(1) + Le16(24) + Le32(0) + Le32(0) + Le32(2835) +
         Le32(2835) + Le32(0) + Le32(0);
}

std::string PngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  return Be32(static_cast<std::uint32_t>(data.size())) + body +
         Be32(ORN::System::Crc32Update(0, body.data(), body.size()));
}

// The offset of the first JPEG segment with this marker (its 0xFF byte).
std::size_t JpegSegment(const std::string& jpeg, unsigned char marker) {
  const std::string tag = {'\xFF', static_cast<char>(marker)};
  const std::size_t at = jpeg.find(tag, 2);
  EXPECT_NE(at, std::string::npos);
  return at;
}

std::vector<std::uint32_t> Gradient(int w, int h) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels.push_back(0xFF000000u | static_cast<std::uint32_t>((x * 16) & 0xFF) << 16 |
                       static_cast<std::uint32_t>((y * 16) & 0xFF) << 8 | static_cast<std::uint32_t>((x * y) & 0xFF));
  return pixels;
}

struct RefusedCase {
  const char* name;
  std::string file;
};

void ExpectRefused(const RefusedCase& c) {
  Image image;
  std::string error;
  EXPECT_FALSE(ORN::System::DecodeImage(Bytes(c.file), c.file.size(), image, &error)) << c.name;
  EXPECT_FALSE(error.empty()) << c.name;
  EXPECT_TRUE(image.argb.empty()) << c.name;
}

TEST(MalformedImage, HeadersThatClaimMorePixelsThanTheFileHoldsAreRefused) {
  const std::string tga = ORN::Test::EncodeTga(16, 16, Gradient(16, 16));  // run-length packets
  const std::string bmp = ORN::Test::EncodeBmp(16, 16, Gradient(16, 16));
  const std::string jpeg = ORN::Test::EncodeJpeg(64, 64, Gradient(64, 64));
  const std::string png = ORN::Test::EncodePng(16, 16, Gradient(16, 16));
  std::string fewPackets = TgaHeader(10, 4, 4, 32) + '\x87' + std::string(4, '\x40');  // 8 of 16 pixels
  const RefusedCase cases[] = {
      {"tga header of 8192 squared alone", TgaHeader(2, 8192, 8192, 32)},
      {"tga run-length header of 8192 squared alone", TgaHeader(10, 8192, 8192, 32)},
      {"bmp header of 8192 squared alone", BmpHeader(8192, 8192)},
      {"tga header of 16384 squared, more than a picture may have", TgaHeader(2, 16384, 16384, 32)},
      {"tga cut short", TgaHeader(2, 2, 2, 32) + std::string(12, '\x7F')},
      {"tga colour map cut short", TgaHeader(1, 2, 2, 8, 200) + std::string(30, '\x01')},
      {"tga run-length cut short", tga.substr(0, tga.size() / 2)},
      {"tga run-length packets too few", fewPackets},
      {"bmp cut short", bmp.substr(0, bmp.size() - 10)},
      {"jpeg cut short in its scan", jpeg.substr(0, jpeg.size() * 2 / 3)},
      {"png cut short", png.substr(0, png.size() - 20)},
      {"png of 100 megapixels", png.substr(0, 8) +
                                   PngChunk("IHDR", Be32(10000) + Be32(10000) + std::string("\x08\x06\0\0\0", 5)) +
                                   PngChunk("IEND", "")},
  };
  for (const auto& c : cases) ExpectRefused(c);
}

TEST(MalformedImage, DdsOverThePixelLimitIsRefusedLikeEveryOtherKind) {
  // 8192x8200 is 65.6 megapixels, just over the 64 allowed; each side alone is fine. The
  // file holds every DXT1 block, so only the limit can refuse it.
  const int width = 8192;
  const int height = 8200;
  const std::string full = ORN::Test::DdsHeader(width, height, "DXT1") +
                           std::string(static_cast<std::size_t>(width / 4) * (height / 4) * 8, '\0');
  const std::string limit = "pixels, more than a picture may have (sides up to 16384, 64 megapixels in all)";
  const struct {
    const char* name;
    std::string file;
    std::string reason;
  } cases[] = {
      {"dxt1 of 8192x8200 with all its blocks", full, "DDS: declares 8192x8200 " + limit},
      {"dxt1 header of 16384x8192", ORN::Test::DdsHeader(16384, 8192, "DXT1") + std::string(64, '\0'),
       "DDS: declares 16384x8192 " + limit},
      {"argb header of 16384x16384", ORN::Test::DdsHeader(16384, 16384, "") + std::string(64, '\0'),
       "DDS: declares 16384x16384 " + limit},
  };
  for (const auto& c : cases) {
    Image image;
    std::string error;
    EXPECT_FALSE(ORN::System::DecodeImage(Bytes(c.file), c.file.size(), image, &error)) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
    EXPECT_TRUE(image.argb.empty()) << c.name;
  }
  // At the limit exactly, the picture is read.
  const std::string atLimit = ORN::Test::DdsHeader(width, width, "DXT1") +
                              std::string(static_cast<std::size_t>(width / 4) * (width / 4) * 8, '\0');
  Image image;
  std::string error;
  ASSERT_TRUE(ORN::System::DecodeImage(Bytes(atLimit), atLimit.size(), image, &error)) << error;
  EXPECT_EQ(image.argb.size(), static_cast<std::size_t>(width) * width);
}

TEST(MalformedImage, JpegWithBrokenHuffmanTablesIsRefused) {
  const std::string jpeg = ORN::Test::EncodeJpeg(16, 16, Gradient(16, 16));
  // The scan asks every component for table 3, which the file never defines.
  std::string undefinedTable = jpeg;
  const std::size_t scan = JpegSegment(jpeg, 0xDA);
  const int components = static_cast<unsigned char>(jpeg[scan + 4]);
  for (int i = 0; i < components; ++i) undefinedTable[scan + 6 + 2 * static_cast<std::size_t>(i)] = '\x33';
  // A table segment whose code counts add up to 300, more than a table can hold.
  std::string counts(14, '\0');
  counts += '\x96';
  counts += '\x96';
  const std::string table = std::string("\xFF\xC4", 2) + Be16(2 + 1 + 16 + 300) + '\x02' + counts + std::string(300, '\x01');
  std::string oversizedTable = jpeg;
  oversizedTable.insert(scan, table);
  ExpectRefused({"undefined table", undefinedTable});
  ExpectRefused({"more than 256 codes", oversizedTable});
  ExpectRefused({"cut inside its header", jpeg.substr(0, 300)});
  // A failure leaves nothing behind for the next picture.
  Image image;
  std::string error;
  EXPECT_TRUE(ORN::System::DecodeImage(Bytes(jpeg), jpeg.size(), image, &error)) << error;
  EXPECT_EQ(image.width, 16);
}

TEST(MalformedImage, DamagedPngFilesAreRefusedWithTheirReason) {
  const std::string png = ORN::Test::EncodePng(16, 16, Gradient(16, 16));
  const std::string signature = png.substr(0, 8);
  const std::string end = PngChunk("IEND", "");
  const auto header = [&](std::uint32_t w, std::uint32_t h) {
    return PngChunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\x06\0\0\0", 5));
  };
  std::string brokenStream = png;
  const std::size_t data = png.find("IDAT") + 4;
  for (std::size_t i = data + 2; i < data + 12; ++i) brokenStream[i] = '\xFF';
  const struct {
    const char* name;
    std::string file;
    std::string reason;
  } cases[] = {
      {"cut before its end", png.substr(0, png.size() - 20), "PNG: the file is cut short"},
      {"cut inside its header", png.substr(0, 20), "PNG: the file is cut short"},
      {"100 megapixels", signature + header(10000, 10000) + end,
       "PNG: declares 10000x10000 pixels, more than a picture may have (sides up to 16384, 64 megapixels in all)"},
      {"a side over the limit", signature + header(20000, 16) + end, "PNG: declares 20000x16 pixels, more than"},
      {"a bit depth of 3", signature + PngChunk("IHDR", Be32(4) + Be32(4) + std::string("\x03\x06\0\0\0", 5)) + end,
       "PNG: Invalid IHDR data (Invalid bit depth in IHDR"},
      {"no data chunk", signature + header(4, 4) + end, "PNG: "},
      {"a broken data stream", brokenStream, "PNG: "},
  };
  for (const auto& c : cases) {
    Image image;
    std::string error;
    EXPECT_FALSE(ORN::System::DecodeImage(Bytes(c.file), c.file.size(), image, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_GT(error.size(), 6u) << c.name << ": " << error;
    EXPECT_TRUE(image.argb.empty()) << c.name;
  }
}

TEST(MalformedImage, AnEmptyPngDataChunkIsReadAsNothing) {
  const std::vector<std::uint32_t> pixels = Gradient(8, 4);
  std::string png = ORN::Test::EncodePng(8, 4, pixels);
  png.insert(png.find("IDAT") - 4, PngChunk("IDAT", ""));
  Image image;
  std::string error;
  ASSERT_TRUE(ORN::System::DecodeImage(Bytes(png), png.size(), image, &error)) << error;
  EXPECT_EQ(image.argb, pixels);
}

// The file with a chunk inserted at the offset whose data is the fields followed by filler
// up to `size` bytes, written in place (the chunk is large).
std::string WithLargeChunk(const std::string& png, std::size_t at, const char* type, const std::string& fields,
                           std::size_t size) {
  std::string file;
  file.reserve(png.size() + size + 12);
  file.append(png, 0, at);
  file += Be32(static_cast<std::uint32_t>(size));
  file += type;
  file += fields;
  file.append(size - fields.size(), 'a');
  file += Be32(ORN::System::Crc32Update(0, file.data() + at + 4, size + 4));
  file.append(png, at, std::string::npos);
  return file;
}

// The engine uses no text, profile, Exif or suggested palette: a picture that carries a
// side chunk far larger than the memory the reader may take for one is read without
// holding it, before the pixels or after them.
TEST(MalformedImage, LargeSideChunksArePassedOverAsTheyAreRead) {
  constexpr std::size_t kChunkSize = 6u * 4u << 20;  // whole 6-byte palette entries after the fields
  constexpr long kMostGrowthKiB = 8 * 1024;
  const std::vector<std::uint32_t> pixels = Gradient(16, 16);
  const std::string png = ORN::Test::EncodePng(16, 16, pixels);
  const struct {
    const char* type;
    std::string fields;
    bool afterPixels;
  } cases[] = {
      {"tEXt", std::string("Comment\0", 8), false},
      {"zTXt", std::string("Comment\0\0", 9), false},
      {"iTXt", std::string("Comment\0\0\0\0\0", 12), false},
      {"eXIf", std::string("MM\0*", 4), false},
      {"sPLT", std::string("suggested\0\x08", 11), false},
      {"tEXt", std::string("Comment\0", 8), true},
      {"prVt", "", false},  // a chunk libpng does not know
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.afterPixels ? " after the pixels" : " before the pixels"));
    const std::size_t at = (c.afterPixels ? png.find("IEND") : png.find("IDAT")) - 4;
    const std::string file = WithLargeChunk(png, at, c.type, c.fields, kChunkSize + c.fields.size());
    const long growthKiB = ORN::Test::PeakGrowthInChild([&] {
      Image image;
      return ORN::System::DecodeImage(Bytes(file), file.size(), image) && image.argb == pixels;
    });
    ASSERT_GE(growthKiB, 0) << "the picture was not read as it is";
    EXPECT_LT(growthKiB, kMostGrowthKiB) << "the peak memory rose by " << growthKiB / 1024 << " MiB";
  }
}

// Deflate packs at most 1032 bytes into one: a header of more pixels than the file's data
// could hold is refused before room is made for them, and a picture packed as tightly as
// deflate goes is still read.
TEST(MalformedImage, APngTooShortForItsPixelsIsRefusedBeforeRoomIsMadeForThem) {
  constexpr long kMostGrowthKiB = 8 * 1024;
  const std::string png = ORN::Test::EncodePng(4, 4, Gradient(4, 4));
  const std::string signature = png.substr(0, 8);
  const auto header = [](std::uint32_t w, std::uint32_t h, char depth) {
    return PngChunk("IHDR", Be32(w) + Be32(h) + depth + std::string("\x06\0\0\0", 4));
  };
  const struct {
    const char* name;
    std::string file;
    const char* reason;
  } cases[] = {
      {"8192x8192, cut inside its first data chunk", signature + header(8192, 8192, 8) + Be32(136) + "IDAT",
       "PNG: the file ends before the 8192x8192 pixels its header declares"},
      {"6144x9472 of 16 bits with 4000 bytes of data",
       signature + header(6144, 9472, 16) + PngChunk("IDAT", std::string(4000, '\x5A')) + PngChunk("IEND", ""),
       "PNG: the file ends before the 6144x9472 pixels its header declares"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const long growthKiB = ORN::Test::PeakGrowthInChild([&] {
      Image image;
      return !ORN::System::DecodeImage(Bytes(c.file), c.file.size(), image);
    });
    ASSERT_GE(growthKiB, 0) << "not refused";
    EXPECT_LT(growthKiB, kMostGrowthKiB) << "the peak memory rose by " << growthKiB / 1024 << " MiB";
    Image image;
    std::string error;
    EXPECT_FALSE(ORN::System::DecodeImage(Bytes(c.file), c.file.size(), image, &error));
    EXPECT_EQ(error, c.reason);
  }

  ORN::Test::SPngLayout zeros;
  zeros.width = zeros.height = 1024;
  zeros.bitDepth = 16;
  zeros.samples.assign(ORN::Test::PngRowBytes(zeros) * 1024, 0);
  const std::string packed = ORN::Test::EncodePngLayout(zeros);
  ASSERT_LT(packed.size() * 1000, ORN::Test::PngRowBytes(zeros) * 1024) << "packed a thousand to one";
  Image image;
  std::string error;
  ASSERT_TRUE(ORN::System::DecodeImage(Bytes(packed), packed.size(), image, &error)) << error;
  EXPECT_EQ(image.argb, std::vector<std::uint32_t>(1024 * 1024, 0));
}

TEST(MalformedImage, TgaLayoutsThatHoldTheirPixelsAreRead) {
  // Uncompressed true colour, grey and colour-mapped pictures, and one run of three.
  const std::string bgra = std::string("\x30\x20\x10\x80", 4) + std::string("\x01\x02\x03\xFF", 4);
  const std::string colourMapped =
      TgaHeader(1, 2, 1, 8, 2) + std::string("\x00\x00\xFF\xFF\x00\x00", 6) + std::string("\x01\x00", 2);
  const struct {
    const char* name;
    std::string file;
    std::vector<std::uint32_t> pixels;
  } cases[] = {
      {"true colour", TgaHeader(2, 2, 1, 32) + bgra, {0x80102030u, 0xFF030201u}},
      {"grey", TgaHeader(3, 2, 1, 8) + "\x40\xC0", {0xFF404040u, 0xFFC0C0C0u}},
      {"colour-mapped", colourMapped, {0xFF0000FFu, 0xFFFF0000u}},
      {"run-length", TgaHeader(10, 3, 1, 32) + '\x82' + std::string("\x30\x20\x10\xFF", 4), std::vector<std::uint32_t>(3, 0xFF102030u)},
  };
  for (const auto& c : cases) {
    Image image;
    std::string error;
    ASSERT_TRUE(ORN::System::DecodeImage(Bytes(c.file), c.file.size(), image, &error)) << c.name << ": " << error;
    EXPECT_EQ(image.argb, c.pixels) << c.name;
  }
}

}  // namespace
