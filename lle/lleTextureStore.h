#pragma once
// The textures of the low-level engine: created empty, loaded from image files in memory,
// locked and unlocked, freed; each with the size of the image it was made from.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "lle/lleTypes.h"

class lleTextureStore {
 public:
  lleTextureStore();
  ~lleTextureStore();
  lleTextureStore(const lleTextureStore&) = delete;
  lleTextureStore& operator=(const lleTextureStore&) = delete;

  // Whether texture sides must be powers of two (images are then placed top-left in a
  // larger texture).
  void SetPowerOfTwoOnly(bool on) { powerOfTwoOnly_ = on; }

  // An empty (transparent black) ARGB texture; null on failure.
  lleTexture Create(int width, int height);
  // A texture from an image file in memory (DDS, PNG, JPEG, BMP, TGA); null for a corrupt,
  // truncated, oversized or unsupported image, with the reason in *error when given.
  lleTexture Load(const unsigned char* bytes, std::size_t size, bool mipmap, std::string* error = nullptr);
  bool Contains(lleTexture texture) const { return records_.count(texture) != 0; }
  // Frees a texture of this store; anything else is left alone.
  void Free(lleTexture texture);
  void FreeAll();

  // imageSize: the size of the image it was made from (0 for a texture not of this
  // store); else the texture's own size.
  int Width(lleTexture texture, bool imageSize) const;
  int Height(lleTexture texture, bool imageSize) const;

 private:
  struct Record {
    std::unique_ptr<ORN::System::Texture> texture;
    int imageWidth = 0;
    int imageHeight = 0;
  };
  lleTexture Add(std::unique_ptr<ORN::System::Texture> texture, int imageWidth, int imageHeight);

  bool powerOfTwoOnly_ = false;
  std::unordered_map<lleTexture, Record> records_;
};
