// A reader for DDS files: level 0 of a plain 2D texture, uncompressed or DXT1/3/5.
// Every read is checked against the real length of the file.

#include <cstring>
#include <string>
#include <utility>

#include "System/Image.h"
#include "System/ImageKinds.h"

namespace ORN {
namespace System {
namespace {

constexpr std::size_t kHeaderSize = 128;  // signature and header
constexpr std::uint32_t kFlagAlphaPixels = 0x1;
constexpr std::uint32_t kFlagAlpha = 0x2;
constexpr std::uint32_t kFlagFourCc = 0x4;
constexpr std::uint32_t kFlagRgb = 0x40;
constexpr std::uint32_t kFlagLuminance = 0x20000;
constexpr std::uint32_t kCaps2CubeMap = 0x200;
constexpr std::uint32_t kCaps2Volume = 0x200000;

// Builds the value from single bytes, lowest first, so neither the host's byte order nor the
// pointer's alignment matters. The caller guarantees four readable bytes.
std::uint32_t Read32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

// Reads the text in the same byte order as the file's code, so the two compare directly. The text
// needs at least four characters.
std::uint32_t FourCc(const char* text) {
  return Read32(reinterpret_cast<const unsigned char*>(text));
}

// One channel of a packed pixel, widened to 8 bits.
struct Channel {
  // Finds the lowest set bit and the largest value: mask 0xF800 gives shift 11 and maximum 31. A
  // zero mask returns early, as the search for a set bit would never end.
  explicit Channel(std::uint32_t mask) : mask_(mask) {
    if (!mask_) return;
    while (!((mask_ >> shift_) & 1u)) ++shift_;
    max_ = mask_ >> shift_;
  }
  bool Present() const { return mask_ != 0; }
  std::uint32_t Get(std::uint32_t pixel) const {
    if (!mask_) return 0;
    // Scales to 0..255 with rounding: 16 of 31 gives (4080 + 15) / 31 = 132. The product is 64-bit
    // because a wide mask would overflow 32 bits.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>((pixel & mask_) >> shift_) * 255u + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_;
  int shift_ = 0;
  std::uint32_t max_ = 1;
};

// Widens each field with rounding, so the full 31 or 63 becomes exactly 255. Green 32 gives (8160
// + 31) / 63 = 130.
std::uint32_t Rgb565(std::uint16_t c) {
  const std::uint32_t r = (c >> 11) & 31u;
  const std::uint32_t g = (c >> 5) & 63u;
  const std::uint32_t b = c & 31u;
  return ((r * 255u + 15u) / 31u << 16) | ((g * 255u + 31u) / 63u << 8) | ((b * 255u + 15u) / 31u);
}

// Blends the three colour bytes separately and drops the alpha byte, which callers set again. The
// weights must add up to div, or a channel could spill into its neighbour. With weights 2 and 1
// over 3, 255 and 0 give 170.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t wa, std::uint32_t wb, std::uint32_t div) {
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t ca = (a >> shift) & 0xFFu;
    const std::uint32_t cb = (b >> shift) & 0xFFu;
    result |= ((ca * wa + cb * wb) / div) << shift;
  }
  return result;
}

// The colour half of a DXT block: 16 ARGB values (alpha 255, or 0 for DXT1's transparent index).
void DecodeColourBlock(const unsigned char* block, bool dxt1, std::uint32_t out[16]) {
  const std::uint16_t c0 = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
  const std::uint16_t c1 = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
  std::uint32_t palette[4];
  palette[0] = 0xFF000000u | Rgb565(c0);
  palette[1] = 0xFF000000u | Rgb565(c1);
  // In DXT1 the order of the two stored colours selects the mode: c0 > c1 means four opaque
  // colours, otherwise three and a transparent one. DXT3 and DXT5 use four colours whatever the
  // order.
  if (!dxt1 || c0 > c1) {
    palette[2] = 0xFF000000u | Mix(palette[0], palette[1], 2, 1, 3);
    palette[3] = 0xFF000000u | Mix(palette[0], palette[1], 1, 2, 3);
  } else {
    palette[2] = 0xFF000000u | Mix(palette[0], palette[1], 1, 1, 2);
    palette[3] = 0;
  }
  const std::uint32_t indices = Read32(block + 4);
  // Two bits per pixel, the first pixel in the lowest bits, row after row.
  for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3u];
}

void DecodeDxt3Alpha(const unsigned char* block, std::uint32_t pixels[16]) {
  for (int i = 0; i < 16; ++i) {
    // Each byte holds two pixels, the earlier one in the low half. Multiplying by 17 spreads 0..15
    // evenly over 0..255, so 8 becomes 136.
    const std::uint32_t nibble = (block[i / 2] >> (4 * (i % 2))) & 0xFu;
    pixels[i] = (pixels[i] & 0x00FFFFFFu) | ((nibble * 17u) << 24);
  }
}

void DecodeDxt5Alpha(const unsigned char* block, std::uint32_t pixels[16]) {
  std::uint32_t alpha[8];
  alpha[0] = block[0];
  alpha[1] = block[1];
  // The order of the end values selects the table. 200 and 60 give six steps between them, the
  // first (6 * 200 + 60) / 7 = 180. 60 and 200 give four steps, the first (4 * 60 + 200) / 5 = 88,
  // plus fixed 0 and 255.
  if (alpha[0] > alpha[1]) {
    for (std::uint32_t i = 1; i < 7; ++i) alpha[i + 1] = ((7 - i) * alpha[0] + i * alpha[1]) / 7;
  } else {
    for (std::uint32_t i = 1; i < 5; ++i) alpha[i + 1] = ((5 - i) * alpha[0] + i * alpha[1]) / 5;
    alpha[6] = 0;
    alpha[7] = 255;
  }
  // The sixteen 3-bit indices are gathered into one 48-bit number because some cross a byte
  // boundary: pixel 2 uses bits 6 to 8.
  std::uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) {
    pixels[i] = (pixels[i] & 0x00FFFFFFu) | (alpha[(bits >> (3 * i)) & 7u] << 24);
  }
}

// What a pixel reader made of the data: read, no layout read here, or fewer bytes than pixels.
enum class Layout { Read, Unknown, Short };

Layout DecodeCompressed(const unsigned char* data, std::size_t available, ImageFormat format, Image& image) {
  const std::size_t blockBytes = format == ImageFormat::Dxt1 ? 8 : 16;
  // Partial blocks count as whole ones: a 5 x 3 picture takes 2 x 1 blocks, 16 bytes in DXT1. The
  // length is checked before the pixels are allocated.
  const std::size_t blocksX = (static_cast<std::size_t>(image.width) + 3) / 4;
  const std::size_t blocksY = (static_cast<std::size_t>(image.height) + 3) / 4;
  if (blocksX * blocksY * blockBytes > available) return Layout::Short;
  image.argb.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  for (std::size_t by = 0; by < blocksY; ++by) {
    for (std::size_t bx = 0; bx < blocksX; ++bx) {
      const unsigned char* block = data + (by * blocksX + bx) * blockBytes;
      std::uint32_t pixels[16];
      if (format == ImageFormat::Dxt1) {
        DecodeColourBlock(block, true, pixels);
      } else {
        // The colour half follows 8 bytes of alpha. It is decoded first because it writes whole
        // pixels, and the alpha decoder then replaces only their top byte.
        DecodeColourBlock(block + 8, false, pixels);
        if (format == ImageFormat::Dxt3) {
          DecodeDxt3Alpha(block, pixels);
        } else {
          DecodeDxt5Alpha(block, pixels);
        }
      }
      for (std::size_t py = 0; py < 4; ++py) {
        const std::size_t y = by * 4 + py;
        // Blocks at the bottom and right edges may reach past the picture; their surplus pixels
        // are dropped.
        if (y >= static_cast<std::size_t>(image.height)) break;
        for (std::size_t px = 0; px < 4; ++px) {
          const std::size_t x = bx * 4 + px;
          if (x >= static_cast<std::size_t>(image.width)) break;
          image.argb[y * static_cast<std::size_t>(image.width) + x] = pixels[py * 4 + px];
        }
      }
    }
  }
  image.format = format;
  return Layout::Read;
}

Layout DecodeUncompressed(const unsigned char* data, std::size_t available, const unsigned char* pf, Image& image) {
  const std::uint32_t flags = Read32(pf + 4);
  const std::uint32_t bits = Read32(pf + 12);
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return Layout::Unknown;
  const std::uint32_t rMask = Read32(pf + 16);
  const std::uint32_t gMask = Read32(pf + 20);
  const std::uint32_t bMask = Read32(pf + 24);
  // The alpha mask counts only when a flag announces it; otherwise the pixels come out opaque.
  const std::uint32_t aMask = (flags & (kFlagAlphaPixels | kFlagAlpha)) ? Read32(pf + 28) : 0;
  const bool luminance = (flags & kFlagLuminance) != 0;
  const bool alphaOnly = (flags & kFlagAlpha) != 0 && !(flags & (kFlagRgb | kFlagLuminance));
  if (!(flags & (kFlagRgb | kFlagLuminance)) && !alphaOnly) return Layout::Unknown;

  const std::size_t bytesPerPixel = bits / 8;
  // Rows are taken as tightly packed; the pitch field of the header is not consulted.
  const std::size_t pitch = static_cast<std::size_t>(image.width) * bytesPerPixel;
  if (pitch * static_cast<std::size_t>(image.height) > available) return Layout::Short;

  const Channel r(rMask), g(gMask), b(bMask), a(aMask);
  image.argb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  std::size_t out = 0;
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* row = data + static_cast<std::size_t>(y) * pitch;
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = row + static_cast<std::size_t>(x) * bytesPerPixel;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < bytesPerPixel; ++i) pixel |= std::uint32_t{p[i]} << (8 * i);
      std::uint32_t red = 0, green = 0, blue = 0;
      if (luminance) {
        // Grey pictures keep their one channel under the red mask, and it is copied to all three
        // colours.
        red = green = blue = r.Get(pixel);
      } else if (!alphaOnly) {
        red = r.Get(pixel);
        green = g.Get(pixel);
        blue = b.Get(pixel);
      }
      const std::uint32_t alpha = a.Present() ? a.Get(pixel) : 255u;
      image.argb[out++] = (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
  }

  image.format = ImageFormat::Other;
  // The masks must match exactly for a named format. A 32-bit picture with these colour masks but
  // any other alpha mask, or none, is labelled X8R8G8B8, though its alpha has still been read
  // through that mask.
  if (bits == 32 && rMask == 0x00FF0000u && gMask == 0x0000FF00u && bMask == 0x000000FFu && !luminance) {
    image.format = aMask == 0xFF000000u ? ImageFormat::A8R8G8B8 : ImageFormat::X8R8G8B8;
  }
  return Layout::Read;
}

}  // namespace

bool IsDds(const unsigned char* bytes, std::size_t size) {
  return bytes && size >= 4 && std::memcmp(bytes, "DDS ", 4) == 0;
}

bool DecodeDds(const unsigned char* bytes, std::size_t size, Image& image, std::string* error) {
  using ImageKinds::Refuse;
  std::string reason;
  // Gives Refuse a string to write to even when the caller passes no error.
  std::string& refusal = error ? *error : reason;
  if (!IsDds(bytes, size)) return Refuse(refusal, "DDS", "no DDS signature");
  if (size < kHeaderSize) return Refuse(refusal, "DDS", "the file ends inside its header");
  const unsigned char* header = bytes + 4;
  // The pixel format starts 72 bytes into the header, at offset 76 of the file. Its last field
  // read here ends at offset 108, inside the 128 bytes checked above.
  const unsigned char* pf = header + 72;
  if (Read32(header) != 124 || Read32(pf) != 32) return Refuse(refusal, "DDS", "the header has a wrong size");
  if (Read32(header + 108) & (kCaps2CubeMap | kCaps2Volume)) {
    return Refuse(refusal, "DDS", "a cube map or volume texture, not a plain 2D texture");
  }
  // The height is stored before the width.
  const std::uint32_t height = Read32(header + 8);
  const std::uint32_t width = Read32(header + 12);
  // The limit comes before the length: no picture over it is read, whatever the file holds.
  if (!ImageKinds::CheckImageSize(width, height, reason)) return Refuse(refusal, "DDS", reason);
  // Decoding goes into a local image, so the caller's image is unchanged when the file is refused.
  Image decoded;
  decoded.width = static_cast<int>(width);
  decoded.height = static_cast<int>(height);

  const unsigned char* data = bytes + kHeaderSize;
  const std::size_t available = size - kHeaderSize;
  const std::uint32_t flags = Read32(pf + 4);
  Layout layout = Layout::Unknown;
  if (flags & kFlagFourCc) {
    const std::uint32_t code = Read32(pf + 8);
    if (code == FourCc("DXT1")) {
      layout = DecodeCompressed(data, available, ImageFormat::Dxt1, decoded);
    } else if (code == FourCc("DXT2") || code == FourCc("DXT3")) {
      // DXT2 differs from DXT3 only in having colours already multiplied by alpha, as DXT4 does
      // from DXT5. The block layout is the same, and the colours are kept as stored.
      layout = DecodeCompressed(data, available, ImageFormat::Dxt3, decoded);
    } else if (code == FourCc("DXT4") || code == FourCc("DXT5")) {
      layout = DecodeCompressed(data, available, ImageFormat::Dxt5, decoded);
    }
  } else {
    layout = DecodeUncompressed(data, available, pf, decoded);
  }
  // Also reached for a four-character code other than the five above, since the layout then keeps
  // its initial value.
  if (layout == Layout::Unknown) return Refuse(refusal, "DDS", "a pixel layout not read here");
  if (layout == Layout::Short) return Refuse(refusal, "DDS", ImageKinds::MissingPixels(width, height));
  image = std::move(decoded);
  if (error) error->clear();
  return true;
}

}  // namespace System
}  // namespace ORN
