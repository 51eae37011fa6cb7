// Decoding of image files into ARGB pixels: TurboJPEG, libpng, stb_image, our own reader
// for DDS, and refusal of whatever is corrupt, truncated or lying about its size.

#include <gtest/gtest.h>

#include "System/Image.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PngLayouts.h"

namespace {

using ORN::System::Image;
using ORN::System::ImageFormat;

// The pointer borrows the string's storage, so the string must outlive its use and stay unchanged.
const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Sends DDS data straight to its own reader and everything else to the general decoder, so one
// helper serves the tests of both.
bool Decode(const std::string& file, Image& image) {
  return ORN::System::IsDds(Bytes(file), file.size()) ? ORN::System::DecodeDds(Bytes(file), file.size(), image)
                                                       : ORN::System::DecodeImage(Bytes(file), file.size(), image);
}

// A picture three wide and two high, top row first. Every alpha is 0xFF, so it can be compared
// directly with what a format without transparency yields.
const std::vector<std::uint32_t> kOpaque = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};

TEST(ImageDecoding, LosslessKindsKeepEveryPixelTopRowFirst) {
  // The third pixel is fully transparent yet blue, so clearing or premultiplying colours would
  // show. The fifth has four different bytes, which exposes swapped channels.
  const std::vector<std::uint32_t> withAlpha = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0xFFFFFFFF, 0x10203040, 0xFF808080};
  struct Case {
    const char* kind;
    std::string file;
    const std::vector<std::uint32_t>* pixels;
  };
  const Case cases[] = {
      {"png", ORN::Test::EncodePng(3, 2, withAlpha), &withAlpha},
      {"tga", ORN::Test::EncodeTga(3, 2, withAlpha), &withAlpha},
      {"bmp", ORN::Test::EncodeBmp(3, 2, kOpaque), &kOpaque},
  };
  for (const auto& c : cases) {
    Image image;
    ASSERT_TRUE(Decode(c.file, image)) << c.kind;
    EXPECT_EQ(image.width, 3) << c.kind;
    EXPECT_EQ(image.height, 2) << c.kind;
    EXPECT_EQ(image.format, ImageFormat::A8R8G8B8) << c.kind;
    EXPECT_EQ(image.argb, *c.pixels) << c.kind;
  }
}

TEST(ImageDecoding, EveryPngLayoutBecomesArgb) {
  using ORN::Test::SPngLayout;
  // Five by five distinct RGBA pixels, for the interlaced case (every pass has pixels).
  SPngLayout interlaced{5, 5, 6, 8, true, {}, {}, {}};
  std::vector<std::uint32_t> interlacedPixels;
  // No channel wraps within 25 steps: red ends at 240, blue at 72 and alpha at 124. Pixel 1 is
  // 0x650AFE03, for example.
  for (std::uint32_t i = 0; i < 25; ++i) {
    const std::uint8_t r = static_cast<std::uint8_t>(i * 10), g = static_cast<std::uint8_t>(255 - i),
                       b = static_cast<std::uint8_t>(i * 3), a = static_cast<std::uint8_t>(100 + i);
    interlaced.samples.insert(interlaced.samples.end(), {r, g, b, a});
    interlacedPixels.push_back(std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b);
  }
  // The layout values are width, height, PNG colour type, bit depth, interlacing, packed samples,
  // palette in ARGB and the transparent value. Samples under eight bits are packed from the high
  // bits down: 0xA0 begins 1, 0, 1, and 0x1B is 0, 1, 2, 3, which scales by 85 to 00, 55, AA, FF.
  // In the 4-bit palette case, 0x12 0x00 selects entries 1, 2 and 0.
  const struct {
    const char* name;
    SPngLayout layout;
    std::vector<std::uint32_t> pixels;
  } cases[] = {
      {"grey", {2, 2, 0, 8, false, {0x00, 0x80, 0xFF, 0x40}, {}, {}},
       {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFF404040}},
      {"grey 16-bit keeps the high byte", {2, 1, 0, 16, false, {0x12, 0x34, 0xAB, 0xCD}, {}, {}},
       {0xFF121212, 0xFFABABAB}},
      {"grey 1-bit", {3, 1, 0, 1, false, {0xA0}, {}, {}}, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
      {"grey 2-bit", {4, 1, 0, 2, false, {0x1B}, {}, {}}, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
      {"grey with alpha", {2, 1, 4, 8, false, {0x40, 0x80, 0xC0, 0xFF}, {}, {}}, {0x80404040, 0xFFC0C0C0}},
      {"grey with a transparent value", {2, 1, 0, 8, false, {0x80, 0x81}, {}, {0x80}}, {0x00808080, 0xFF818181}},
      {"rgb", {2, 1, 2, 8, false, {1, 2, 3, 4, 5, 6}, {}, {}}, {0xFF010203, 0xFF040506}},
      {"rgb with a transparent colour", {2, 1, 2, 8, false, {1, 2, 3, 4, 5, 6}, {}, {4, 5, 6}},
       {0xFF010203, 0x00040506}},
      {"rgb 16-bit", {1, 1, 2, 16, false, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, {}, {}}, {0xFF113355}},
      {"rgba 16-bit", {1, 1, 6, 16, false, {0x11, 0, 0x22, 0, 0x33, 0, 0x44, 0}, {}, {}}, {0x44112233}},
      {"palette with transparency", {2, 2, 3, 8, false, {0, 1, 2, 1}, {0x00FF0000, 0x8000FF00, 0xFF0000FF}, {}},
       {0x00FF0000, 0x8000FF00, 0xFF0000FF, 0x8000FF00}},
      {"palette 4-bit", {3, 1, 3, 4, false, {0x12, 0x00}, {0xFF000000, 0xFF112233, 0xFF445566}, {}},
       {0xFF112233, 0xFF445566, 0xFF000000}},
      {"interlaced", interlaced, interlacedPixels},
  };
  for (const auto& c : cases) {
    const std::string file = ORN::Test::EncodePngLayout(c.layout);
    // Separates a failure to build the test file from a failure to decode it.
    ASSERT_FALSE(file.empty()) << c.name;
    Image image;
    std::string error;
    ASSERT_TRUE(ORN::System::DecodeImage(Bytes(file), file.size(), image, &error)) << c.name << ": " << error;
    EXPECT_EQ(image.width, c.layout.width) << c.name;
    EXPECT_EQ(image.height, c.layout.height) << c.name;
    EXPECT_EQ(image.format, ImageFormat::A8R8G8B8) << c.name;
    EXPECT_EQ(image.argb, c.pixels) << c.name;
  }
}

TEST(ImageDecoding, JpegComesCloseToItsPixels) {
  std::vector<std::uint32_t> grey(16 * 16, 0xFF606060);
  Image image;
  ASSERT_TRUE(Decode(ORN::Test::EncodeJpeg(16, 16, grey), image));
  EXPECT_EQ(image.width, 16);
  // JPEG is lossy, so the colour may be off by 3, while the alpha must be exact. Index 100 is
  // column 4 of row 6, away from the edges.
  EXPECT_NEAR(static_cast<int>(image.argb[100] & 0xFF), 0x60, 3);
  EXPECT_EQ(image.argb[100] >> 24, 0xFFu);
}

TEST(ImageDecoding, CorruptTruncatedAndUnknownFilesAreRefused) {
  const std::string png = ORN::Test::EncodePng(3, 2, kOpaque);
  std::string flipped = png;
  // The PNG signature and IHDR chunk take 8 + 25 = 33 bytes, so the header stays intact and the
  // damage falls on what follows. XOR with a nonzero value changes every byte it touches.
  for (std::size_t i = 40; i < flipped.size(); ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
  const std::string files[] = {
      png.substr(0, png.size() / 2),          // truncated
      png.substr(0, 20),                      // header only
      flipped,                                // corrupt data
      std::string("GIF89a") + std::string(40, '\x01'),  // claims a kind it is not
      std::string(64, '\0'),
      std::string("hello, world"),
  };
  for (std::size_t i = 0; i < sizeof files / sizeof files[0]; ++i) {
    Image image;
    EXPECT_FALSE(Decode(files[i], image)) << "file " << i;
  }
  Image image;
  // A null pointer with a length, and real data with a length of zero, must both be refused.
  EXPECT_FALSE(ORN::System::DecodeImage(nullptr, 10, image));
  EXPECT_FALSE(ORN::System::DecodeImage(Bytes(png), 0, image));
}

// Writes the low byte first whatever the host's byte order: 0x80FF0000 becomes 00 00 FF 80.
std::string Le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The first two bytes of the 32-bit form are the low half, so 0xF800 becomes 00 F8.
std::string Le16(std::uint16_t v) { return Le32(v).substr(0, 2); }

TEST(DdsReading, UncompressedLayouts) {
  struct Case {
    const char* name;
    std::string file;
    ImageFormat format;
    std::vector<std::uint32_t> expected;
  };
  // The header takes the bits per pixel and then the red, green, blue and alpha masks; without
  // them it describes A8R8G8B8. With no alpha mask the pixel is opaque, so the 0x12 in 0x12345678
  // turns into 0xFF. With red in the lowest byte, 0x80332211 reads as 0x80112233. Five- and
  // six-bit channels at full value must reach 0xFF. Layouts reported as Other are converted all
  // the same.
  const Case cases[] = {
      {"A8R8G8B8", ORN::Test::DdsHeader(2, 1, "") + Le32(0x80FF0000) + Le32(0x0000FF00), ImageFormat::A8R8G8B8,
       {0x80FF0000, 0x0000FF00}},
      {"X8R8G8B8", ORN::Test::DdsHeader(2, 1, "", 32, 0xFF0000, 0xFF00, 0xFF, 0) + Le32(0x00FF0000) + Le32(0x12345678),
       ImageFormat::X8R8G8B8,
       {0xFFFF0000, 0xFF345678}},
      {"A8B8G8R8", ORN::Test::DdsHeader(1, 1, "", 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000) + Le32(0x80332211),
       ImageFormat::Other,
       {0x80112233}},
      {"R5G6B5", ORN::Test::DdsHeader(2, 1, "", 16, 0xF800, 0x07E0, 0x001F, 0) + Le16(0xF800) + Le16(0x07E0),
       ImageFormat::Other,
       {0xFFFF0000, 0xFF00FF00}},
      {"R8G8B8", ORN::Test::DdsHeader(1, 1, "", 24, 0xFF0000, 0xFF00, 0xFF, 0) + std::string("\x30\x20\x10", 3),
       ImageFormat::Other,
       {0xFF102030}},
  };
  for (const auto& c : cases) {
    Image image;
    ASSERT_TRUE(Decode(c.file, image)) << c.name;
    EXPECT_EQ(image.format, c.format) << c.name;
    EXPECT_EQ(image.argb, c.expected) << c.name;
  }
}

// One DXT colour block: red and blue ends, the given 2-bit indices (pixel 0 lowest).
std::string ColourBlock(std::uint16_t c0, std::uint16_t c1, std::uint32_t indices) {
  // Eight bytes. The ends are R5G6B5, so 0xF800 is red and 0x001F is blue. In DXT1 their order as
  // numbers also selects the mode: a larger first end gives four colours.
  return Le16(c0) + Le16(c1) + Le32(indices);
}

TEST(DdsReading, DxtBlocks) {
  // Indices 0, 1, 2, 3 in the first row.
  const std::uint32_t firstRow = 0 | (1 << 2) | (2 << 4) | (3 << 6);
  {
    Image image;
    ASSERT_TRUE(Decode(ORN::Test::DdsHeader(4, 4, "DXT1") + ColourBlock(0xF800, 0x001F, firstRow), image));
    EXPECT_EQ(image.format, ImageFormat::Dxt1);
    EXPECT_EQ(image.argb[0], 0xFFFF0000u);
    EXPECT_EQ(image.argb[1], 0xFF0000FFu);
    // Red is 2 * 255 / 3 = 170, or 0xAA, and blue 255 / 3 = 85, or 0x55. Index 3 swaps the
    // weights.
    EXPECT_EQ(image.argb[2], 0xFFAA0055u);  // two thirds of the first end
    EXPECT_EQ(image.argb[3], 0xFF5500AAu);
    EXPECT_EQ(image.argb[4], 0xFFFF0000u);
  }
  {
    // c0 <= c1: three colours and transparent black.
    Image image;
    ASSERT_TRUE(Decode(ORN::Test::DdsHeader(4, 4, "DXT1") + ColourBlock(0x001F, 0xF800, firstRow), image));
    // In this mode index 2 is the midpoint of the ends, 255 / 2 rounded down to 0x7F.
    EXPECT_EQ(image.argb[2], 0xFF7F007Fu);
    EXPECT_EQ(image.argb[3], 0x00000000u);
  }
  {
    Image image;
    const std::string alpha = std::string("\x80\x0F", 2) + std::string(6, '\0');  // 8, 0, 15, 0 ...
    ASSERT_TRUE(Decode(ORN::Test::DdsHeader(4, 4, "DXT3") + alpha + ColourBlock(0xF800, 0x001F, 0), image));
    EXPECT_EQ(image.format, ImageFormat::Dxt3);
    // Each byte holds two alphas, the low half first: 0x80 gives 0 and then 8, and 0x0F starts
    // with 15. Four bits widen by a factor of 17, so 8 becomes 0x88.
    EXPECT_EQ(image.argb[0] >> 24, 0x00u);
    EXPECT_EQ(image.argb[1] >> 24, 0x88u);
    EXPECT_EQ(image.argb[2] >> 24, 0xFFu);
  }
  {
    Image image;
    // Ends 255 and 0; indices 0, 1, 2, 7 for the first four pixels.
    const std::uint64_t bits = 0 | (1u << 3) | (2u << 6) | (7u << 9);
    std::string alpha = "\xFF";
    // Appended on its own, because a string literal converted without a length would stop at the
    // zero byte.
    alpha += '\0';
    for (int i = 0; i < 6; ++i) alpha += static_cast<char>((bits >> (8 * i)) & 0xFF);
    ASSERT_TRUE(Decode(ORN::Test::DdsHeader(4, 4, "DXT5") + alpha + ColourBlock(0xF800, 0x001F, 0), image));
    EXPECT_EQ(image.format, ImageFormat::Dxt5);
    EXPECT_EQ(image.argb[0], 0xFFFF0000u);
    EXPECT_EQ(image.argb[1] >> 24, 0u);
    EXPECT_EQ(image.argb[2] >> 24, 218u);  // (6 * 255 + 0) / 7
    // With the first end larger there are six steps between the ends, and index 7 is the last:
    // (255 + 6 * 0) / 7 = 36.
    EXPECT_EQ(image.argb[3] >> 24, 36u);
  }
  {
    // Sizes that are not multiples of four still take whole blocks.
    Image image;
    // Five by three takes two blocks across and one down, and what lies beyond the edges is
    // dropped. Pixel 3 is the last column of the first block, pixel 4 the first of the second, and
    // pixel 14 the bottom right corner.
    ASSERT_TRUE(Decode(ORN::Test::DdsHeader(5, 3, "DXT1") + ColourBlock(0xF800, 0, 0) + ColourBlock(0x001F, 0, 0),
                       image));
    EXPECT_EQ(image.argb.size(), 15u);
    EXPECT_EQ(image.argb[3], 0xFFFF0000u);
    EXPECT_EQ(image.argb[4], 0xFF0000FFu);
    EXPECT_EQ(image.argb[14], 0xFF0000FFu);
  }
}

TEST(DdsReading, HeadersThatLieOrAskTooMuchAreRefused) {
  const std::string block = ColourBlock(0xF800, 0x001F, 0);
  std::string cube = ORN::Test::DdsHeader(4, 4, "DXT1") + block;
  // Bytes 112 and 113 are the low half of the second capabilities field, which becomes 0x0200, the
  // cube map flag.
  cube[112] = 0x00;
  cube[113] = 0x02;  // cube map
  std::string badSize = ORN::Test::DdsHeader(1, 1, "") + Le32(1);
  // Byte 4 is the low byte of the header's own size, which has to be 124.
  badSize[4] = 100;
  // Most cases promise more data than follows: 64x64 in DXT5 needs 256 blocks of 16 bytes and gets
  // 16 bytes in all. Sides of 1 << 30 would need 2^59 bytes, which wraps to 0 in 32 bits and would
  // then look small enough.
  const std::string files[] = {
      ORN::Test::DdsHeader(64, 64, "") + std::string(16, '\x7F'),  // 16 bytes for 4,096 pixels
      ORN::Test::DdsHeader(64, 64, "DXT5") + block + block,
      ORN::Test::DdsHeader(8, 4, "DXT1") + block,                 // two blocks claimed, one there
      ORN::Test::DdsHeader(4, 4, "DXT1").substr(0, 100),           // header cut short
      ORN::Test::DdsHeader(0, 4, "DXT1") + block,
      ORN::Test::DdsHeader(1 << 30, 1 << 30, "DXT1") + block,
      ORN::Test::DdsHeader(4, 4, "ATI2") + block + block,          // a compression we do not read
      ORN::Test::DdsHeader(4, 4, "DX10") + std::string(20, '\0') + block,
      cube,
      badSize,
  };
  for (std::size_t i = 0; i < sizeof files / sizeof files[0]; ++i) {
    Image image;
    EXPECT_FALSE(Decode(files[i], image)) << "file " << i;
    // A refusal must also leave the picture without pixels, so a caller cannot mistake a partial
    // decode for an image.
    EXPECT_TRUE(image.argb.empty()) << "file " << i;
  }
}

}  // namespace
