// The one place where stb_image's implementation is compiled: its BMP and TGA readers
// alone, for files whose pixels the callers have found in full.

#include "System/ImageKinds.h"

#define STBI_FAILURE_USERMSG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "System/StbImageInclude.h"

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

bool DecodeWithStb(const char* kind, const unsigned char* bytes, std::size_t size, Image& image, std::string& error) {
  if (size > static_cast<std::size_t>(INT_MAX)) return Refuse(error, kind, "the file is too large");
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, PixelsFree> rgba(
      stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4));
  if (!rgba) return Refuse(error, kind, stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
  if (!CheckImageSize(width, height, error)) return Refuse(error, kind, error);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image.argb.resize(count);
  std::memcpy(image.argb.data(), rgba.get(), count * 4);
  RgbaBytesToArgb(image.argb.data(), count);
  return Decoded(image, width, height);
}

}  // namespace ImageKinds
}  // namespace System
}  // namespace ORN
