// The one place where stb_image's implementation is compiled: its BMP and TGA readers
// alone, for files whose pixels the callers have found in full.

#include "System/ImageKinds.h"

#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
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
#include <cstring>
#include <memory>

namespace ORN {
namespace System {
namespace ImageKinds {
namespace {

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide, "stb_image's limit is the engine's");

struct PixelsFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

bool DecodeWithStb(const unsigned char* bytes, std::size_t size, Image& image, std::string& error) {
  if (size > static_cast<std::size_t>(INT_MAX)) {
    error = "the file is too large";
    return false;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, PixelsFree> rgba(
      stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4));
  if (!rgba) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return false;
  }
  if (!CheckImageSize(width, height, error)) return false;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image.argb.resize(count);
  std::memcpy(image.argb.data(), rgba.get(), count * 4);
  RgbaBytesToArgb(image.argb.data(), count);
  image.width = width;
  image.height = height;
  image.format = ImageFormat::A8R8G8B8;
  return true;
}

}  // namespace ImageKinds
}  // namespace System
}  // namespace ORN
