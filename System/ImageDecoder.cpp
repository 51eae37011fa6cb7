// The one place where stb_image's implementation is compiled.

#include "System/Image.h"

#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <climits>

namespace ORN {
namespace System {

bool DecodeImage(const unsigned char* bytes, std::size_t size, Image& image) {
  if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
  const int length = static_cast<int>(size);
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) return false;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  stbi_uc* rgba = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
  if (!rgba) return false;
  image.width = width;
  image.height = height;
  image.format = ImageFormat::A8R8G8B8;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image.argb.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const stbi_uc* p = rgba + 4 * i;
    image.argb[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
  stbi_image_free(rgba);
  return true;
}

}  // namespace System
}  // namespace ORN
