/*
 * Builds image files as byte strings. Each encoder turns the ARGB pixels into R, G, B, A bytes
 * with Rgba and hands them to stb_image_write, which delivers the file through the Append
 * callback. The pixel vector must hold at least width times height entries, since only the size is
 * passed on. DdsHeader writes no pixels: the caller adds them after it.
 */
#include "tests/support/ImageFiles.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace ORN {
namespace Test {
namespace {

// Shifts make the order independent of the machine: 0x80112233 becomes the bytes 11 22 33 80.
std::vector<unsigned char> Rgba(const std::vector<std::uint32_t>& argb) {
  std::vector<unsigned char> bytes;
  bytes.reserve(argb.size() * 4);
  for (const std::uint32_t p : argb) {
    bytes.push_back(static_cast<unsigned char>(p >> 16));
    bytes.push_back(static_cast<unsigned char>(p >> 8));
    bytes.push_back(static_cast<unsigned char>(p));
    bytes.push_back(static_cast<unsigned char>(p >> 24));
  }
  return bytes;
}

// The library may call this several times for one image, so it adds to the string and never
// replaces it.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Low byte first, over four bytes that must already exist: 124 is stored as 7C 00 00 00.
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<std::uint32_t>& argb) {
  std::string out;
  const auto rgba = Rgba(argb);
  // The last argument is the length of a row in bytes; rows follow each other without padding.
  stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

std::string EncodeBmp(int width, int height, const std::vector<std::uint32_t>& argb) {
  std::string out;
  const auto rgba = Rgba(argb);
  stbi_write_bmp_to_func(Append, &out, width, height, 4, rgba.data());
  return out;
}

std::string EncodeTga(int width, int height, const std::vector<std::uint32_t>& argb) {
  std::string out;
  const auto rgba = Rgba(argb);
  stbi_write_tga_to_func(Append, &out, width, height, 4, rgba.data());
  return out;
}

std::string EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& argb) {
  std::string out;
  const auto rgba = Rgba(argb);
  // Quality 95 of 100 is still lossy, so decoded colours are only close to the input, and JPEG
  // drops the alpha.
  stbi_write_jpg_to_func(Append, &out, width, height, 4, rgba.data(), 95);
  return out;
}

std::string DdsHeader(int width, int height, const std::string& fourCc, int bits, std::uint32_t rMask,
                      std::uint32_t gMask, std::uint32_t bMask, std::uint32_t aMask) {
  // Four bytes of signature and 124 of header; fields not set below stay zero.
  std::string h(128, '\0');
  h.replace(0, 4, "DDS ");
  Put32(h, 4, 124);
  Put32(h, 8, 0x1007);  // caps, height, width, pixel format
  Put32(h, 12, static_cast<std::uint32_t>(height));
  Put32(h, 16, static_cast<std::uint32_t>(width));
  Put32(h, 76, 32);
  if (!fourCc.empty()) {
    Put32(h, 80, 0x4);
    // The code must have exactly four characters, or everything after it would shift.
    h.replace(84, 4, fourCc);
  } else {
    // 0x40 marks plain RGB and 0x1 adds alpha: the default masks give 0x41, an aMask of 0 gives
    // 0x40.
    Put32(h, 80, 0x40 | (aMask ? 0x1 : 0));
    Put32(h, 88, static_cast<std::uint32_t>(bits));
    Put32(h, 92, rMask);
    Put32(h, 96, gMask);
    Put32(h, 100, bMask);
    Put32(h, 104, aMask);
  }
  Put32(h, 108, 0x1000);
  return h;
}

}  // namespace Test
}  // namespace ORN
