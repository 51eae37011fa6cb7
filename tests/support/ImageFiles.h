#pragma once
// Image files made in memory for tests: PNG, JPEG, BMP and TGA through stb_image_write,
// DDS through a small writer of its own.

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {
namespace Test {

// Pixels are ARGB, row 0 at the top.
std::string EncodePng(int width, int height, const std::vector<std::uint32_t>& argb);
std::string EncodeBmp(int width, int height, const std::vector<std::uint32_t>& argb);
std::string EncodeTga(int width, int height, const std::vector<std::uint32_t>& argb);
std::string EncodeJpeg(int width, int height, const std::vector<std::uint32_t>& argb);

// A DDS header (signature included) for a plain texture.
// fourCc: "DXT1", "DXT3", "DXT5", or empty for an uncompressed layout of `bits` bits with the masks.
std::string DdsHeader(int width, int height, const std::string& fourCc, int bits = 32,
                      std::uint32_t rMask = 0x00FF0000, std::uint32_t gMask = 0x0000FF00,
                      std::uint32_t bMask = 0x000000FF, std::uint32_t aMask = 0xFF000000);

}  // namespace Test
}  // namespace ORN
