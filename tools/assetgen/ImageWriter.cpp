/*
 * Encodes pictures as PNG or JPEG into strings in memory. An export from CImage supplies the
 * bytes, stb_image_write encodes them and hands the output to Append, and a failure becomes an
 * exception. PNG data also passes through the zlib function below.
 */
#include "tools/assetgen/ImageWriter.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// stb_image_write deflates PNG data with zlib instead of its own simpler compressor:
// the files come out smaller, the same bytes every run.
unsigned char* CompressWithZlib(unsigned char* data, int length, int* outLength, int quality) {
  // The upper bound for any input of this length; compress2 then replaces it with the size really
  // used.
  uLongf size = compressBound(static_cast<uLong>(length));
  // Must come from malloc, because stb_image_write releases the buffer with free.
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (out == nullptr) return nullptr;
  const int level = quality < 1 ? 1 : (quality > 9 ? 9 : quality);
  if (compress2(out, &size, data, static_cast<uLong>(length), level) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

// Has to stand before the include, and after the function it names, since the implementation is
// compiled right there.
#define STBIW_ZLIB_COMPRESS CompressWithZlib
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ORN {
namespace AssetGen {
namespace {

void Append(void* context, void* data, int size) {
  // The encoder may deliver its output in several pieces, so each is added to the end.
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const CImage& image) {
  const auto pixels = image.ToRgba8();
  std::string out;
  // A library global that arrives in CompressWithZlib as quality.
  stbi_write_png_compression_level = 6;
  if (!stbi_write_png_to_func(Append, &out, image.Width(), image.Height(), 4, pixels.data(), image.Width() * 4)) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

std::string EncodeJpegColor(const CImage& image, const SColor& backdrop, int quality) {
  // JPEG has no opacity, so the picture is laid on the backdrop first.
  const auto pixels = image.ToRgb8(backdrop);
  std::string out;
  if (!stbi_write_jpg_to_func(Append, &out, image.Width(), image.Height(), 3, pixels.data(), quality)) {
    throw std::runtime_error("JPEG encoding failed");
  }
  return out;
}

std::string EncodeJpegMask(const CImage& image, int quality) {
  const auto pixels = image.AlphaToGrey8();
  std::string out;
  if (!stbi_write_jpg_to_func(Append, &out, image.Width(), image.Height(), 1, pixels.data(), quality)) {
    throw std::runtime_error("JPEG encoding failed");
  }
  return out;
}

}  // namespace AssetGen
}  // namespace ORN
