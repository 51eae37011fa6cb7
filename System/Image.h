#pragma once
// Pictures decoded from files in memory into 32-bit ARGB pixels, row 0 at the top.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ORN {
namespace System {

// What the pixels were in the file; only the 32-bit kinds may be locked for writing.
enum class ImageFormat { A8R8G8B8, X8R8G8B8, Other, Dxt1, Dxt3, Dxt5 };

struct Image {
  int width = 0;
  int height = 0;
  ImageFormat format = ImageFormat::A8R8G8B8;
  std::vector<std::uint32_t> argb;  // width * height pixels
};

// The largest side, and the most pixels, accepted from a file.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 64LL * 1024 * 1024;

// PNG, JPEG, BMP, TGA or DDS, told apart by their contents. False, with the reason in
// *error when it is given, for a corrupt, truncated, oversized or unknown file; the image
// is then left as it was.
bool DecodeImage(const unsigned char* bytes, std::size_t size, Image& image, std::string* error = nullptr);

// True when the bytes begin with the DDS signature.
bool IsDds(const unsigned char* bytes, std::size_t size);
// Level 0 of a DDS file: uncompressed RGB, luminance or alpha layouts, or DXT1/3/5.
// False, with the reason in *error when it is given, for anything else, for a picture over
// the limits above, and for a header that claims more pixels than the file holds.
bool DecodeDds(const unsigned char* bytes, std::size_t size, Image& image, std::string* error = nullptr);

}  // namespace System
}  // namespace ORN
