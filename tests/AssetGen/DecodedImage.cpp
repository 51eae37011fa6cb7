/*
 * Turns an encoded picture held in memory into RGBA pixels with stb_image, compiled privately into
 * this unit; a failed decode leaves ok false and rgba empty.
 */
#include "tests/AssetGen/DecodedImage.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace ORN {
namespace Test {

SDecodedImage DecodeImage(const std::string& bytes) {
  SDecodedImage image;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  // The final 4 forces RGBA output, while channelsInFile still receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, size, &image.width, &image.height, &image.channelsInFile, 4);
  if (pixels == nullptr) return image;
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
  stbi_image_free(pixels);
  image.ok = true;
  return image;
}

}  // namespace Test
}  // namespace ORN
