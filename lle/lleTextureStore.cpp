/*
 * Owns textures in a map keyed by their raw pointers, which are also the handles callers hold.
 * Create and Load both end in Add, which records the image size beside the texture, as the texture
 * may be larger when sides must be powers of two. Erasing a record destroys its texture, so the
 * handle must not be used after Free or FreeAll.
 */
#include "lle/lleTextureStore.h"

#include <algorithm>
#include <vector>

#include "System/Image.h"
#include "System/Texture.h"

using ORN::System::Image;
using ORN::System::ImageFormat;
using ORN::System::Texture;

namespace {

// 100 gives 128, 128 stays, and 0 or less gives 1. Doubling stops at 2^30, as the next step would
// overflow an int.
int PowerOfTwoAtLeast(int value) {
  int result = 1;
  while (result < value && result < (1 << 30)) result <<= 1;
  return result;
}

}  // namespace

lleTextureStore::lleTextureStore() = default;
lleTextureStore::~lleTextureStore() = default;

lleTexture lleTextureStore::Add(std::unique_ptr<Texture> texture, int imageWidth, int imageHeight) {
  if (!texture) return nullptr;
  // Taken before the move below, which empties the unique_ptr.
  lleTexture handle = texture.get();
  Record& record = records_[handle];
  record.texture = std::move(texture);
  record.imageWidth = imageWidth;
  record.imageHeight = imageHeight;
  return handle;
}

lleTexture lleTextureStore::Create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const int textureWidth = powerOfTwoOnly_ ? PowerOfTwoAtLeast(width) : width;
  const int textureHeight = powerOfTwoOnly_ ? PowerOfTwoAtLeast(height) : height;
  return Add(Texture::Create(textureWidth, textureHeight, nullptr, ImageFormat::A8R8G8B8, false), width, height);
}

lleTexture lleTextureStore::Load(const unsigned char* bytes, std::size_t size, bool mipmap, std::string* error) {
  Image image;
  if (!ORN::System::DecodeImage(bytes, size, image, error)) return nullptr;

  if (powerOfTwoOnly_) {
    const int width = PowerOfTwoAtLeast(image.width);
    const int height = PowerOfTwoAtLeast(image.height);
    if (width != image.width || height != image.height) {
      // Rows are copied singly because the strides differ: a 100 x 60 image goes into 128 x 64,
      // where row y starts at y * 128, and the rest stays 0.
      std::vector<std::uint32_t> padded(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
      for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.argb.begin() + static_cast<std::ptrdiff_t>(y) * image.width, image.width,
                    padded.begin() + static_cast<std::ptrdiff_t>(y) * width);
      }
      auto texture = Texture::Create(width, height, padded.data(), image.format, mipmap);
      return Add(std::move(texture), image.width, image.height);
    }
  }
  return Add(Texture::Create(image.width, image.height, image.argb.data(), image.format, mipmap), image.width,
             image.height);
}

void lleTextureStore::Free(lleTexture texture) { records_.erase(texture); }

void lleTextureStore::FreeAll() { records_.clear(); }

int lleTextureStore::Width(lleTexture texture, bool imageSize) const {
  if (!texture) return 0;
  // Reads through the handle without a lookup, so the texture must still exist.
  if (!imageSize) return texture->Width();
  const auto it = records_.find(texture);
  return it == records_.end() ? 0 : it->second.imageWidth;
}

int lleTextureStore::Height(lleTexture texture, bool imageSize) const {
  if (!texture) return 0;
  if (!imageSize) return texture->Height();
  const auto it = records_.find(texture);
  return it == records_.end() ? 0 : it->second.imageHeight;
}
