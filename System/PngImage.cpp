// PNG pictures through libspng.

#include <spng.h>

#include <cstring>
#include <memory>

#include "System/ImageKinds.h"

namespace ORN {
namespace System {
namespace ImageKinds {
namespace {

struct ContextFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// Text and other side chunks are not used; a few megabytes of them is already plenty.
constexpr std::size_t kChunkLimit = 4u * 1024u * 1024u;

bool Fail(std::string& error, int code) { return Refuse(error, "PNG", spng_strerror(code)); }

}  // namespace

bool IsPng(const unsigned char* bytes, std::size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

bool DecodePng(const unsigned char* bytes, std::size_t size, Image& image, std::string& error) {
  const std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(0));
  if (!context) return Refuse(error, "PNG", "out of memory");
  spng_ctx* png = context.get();
  int code = spng_set_png_buffer(png, bytes, size);
  if (!code) code = spng_set_image_limits(png, kMaxImageSide, kMaxImageSide);
  if (!code) code = spng_set_chunk_limits(png, kChunkLimit, kChunkLimit);
  if (code) return Fail(error, code);

  spng_ihdr header{};
  code = spng_get_ihdr(png, &header);
  if (code) return Fail(error, code);
  if (!CheckImageSize(header.width, header.height, error)) return Refuse(error, "PNG", error);

  // Pixels stored as 8-bit RGBA need no conversion: they are taken as they are.
  const bool rgba8 = header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA && header.bit_depth == 8;
  const int format = rgba8 ? SPNG_FMT_PNG : SPNG_FMT_RGBA8;
  std::size_t length = 0;
  code = spng_decoded_image_size(png, format, &length);
  if (code) return Fail(error, code);
  const std::size_t count = static_cast<std::size_t>(header.width) * header.height;
  if (length != count * 4) return Refuse(error, "PNG", "unexpected decoded size");
  image.argb.resize(count);
  code = spng_decode_image(png, image.argb.data(), length, format, rgba8 ? 0 : SPNG_DECODE_TRNS);
  if (code) {
    image.argb.clear();
    return Fail(error, code);
  }
  RgbaBytesToArgb(image.argb.data(), count);
  return Decoded(image, static_cast<int>(header.width), static_cast<int>(header.height));
}

}  // namespace ImageKinds
}  // namespace System
}  // namespace ORN
