// PNG pictures through libpng's reading path, decoded straight into the image's rows with
// libpng's own transforms to the engine's pixels (ARGB words: the bytes B, G, R, A).
//
// libpng reports an error by a longjmp back to the setjmp in ReadLayout or ReadPixels. The
// frames that jump skips (libpng's own and the callbacks below) hold no object with a
// destructor, and neither do those two functions; everything else lives in DecodePng.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "System/ImageKinds.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "ARGB words are the bytes B, G, R, A in memory");

namespace ORN {
namespace System {
namespace ImageKinds {
namespace {

// Side chunks are passed over as they are read (see DecodePng); for anything libpng still
// holds, a few megabytes is already plenty, and so are a few hundred chunks.
constexpr png_alloc_size_t kChunkLimit = 4u * 1024u * 1024u;
constexpr png_uint_32 kSideChunkLimit = 256;

// Deflate writes at least one byte for every 1032 it stands for (a match of 258 bytes
// takes at least two bits), so a file cannot hold more pixel data than that many times
// its own size.
constexpr std::uint64_t kMostDeflateRatio = 1032;

// The bytes of the pixels as the file's data stream holds them, without the filter byte
// of each row (for a colour type libpng refuses, as if it had one channel).
std::uint64_t PixelBytes(std::uint32_t width, std::uint32_t height, unsigned depth, unsigned colourType) {
  const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  return (std::uint64_t{width} * channels * depth + 7) / 8 * height;
}

// One file being read: the bytes, how far libpng has come, and its last error.
struct Reading {
  Reading(const unsigned char* data, std::size_t length) : bytes(data), size(length) {}
  ~Reading() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  const unsigned char* bytes;
  std::size_t size;
  std::size_t at = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[200] = {};
  char warning[200] = {};  // those about the header chunk
};

void ReadBytes(png_structp png, png_bytep out, std::size_t length) {
  Reading& reading = *static_cast<Reading*>(png_get_io_ptr(png));
  if (length > reading.size - reading.at) png_error(png, "the file is cut short");
  std::memcpy(out, reading.bytes + reading.at, length);
  reading.at += length;
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  Reading& reading = *static_cast<Reading*>(png_get_error_ptr(png));
  std::snprintf(reading.message, sizeof reading.message, "%s", message ? message : "");
  png_longjmp(png, 1);
}

// The signature and the header chunk: what libpng warns about up to there says what the
// error "Invalid IHDR data" that follows means (a wrong bit depth or colour type, say).
constexpr std::size_t kHeaderEnd = 8 + 25;

// Warnings about side chunks are left out; those about the header are kept for the error.
void OnWarning(png_structp png, png_const_charp message) {
  Reading& reading = *static_cast<Reading*>(png_get_error_ptr(png));
  if (reading.at > kHeaderEnd || !message) return;
  const std::size_t used = std::strlen(reading.warning);
  std::snprintf(reading.warning + used, sizeof reading.warning - used, "%s%s", used ? "; " : "", message);
}

// Reads the chunks up to the pixels and sets the transforms to 8-bit B, G, R, A from any
// layout (palette, grey, 16-bit, transparency chunk, interlacing). False on an error.
bool ReadLayout(Reading& reading) {
  png_structp png = reading.png;
  png_infop info = reading.info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const int colour = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (depth == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

// Decodes every row into place and reads on to the end chunk. False on an error.
bool ReadPixels(Reading& reading, png_bytepp rows) {
  if (setjmp(png_jmpbuf(reading.png))) return false;
  png_read_image(reading.png, rows);
  png_read_end(reading.png, nullptr);
  return true;
}

bool Fail(std::string& error, const Reading& reading) {
  std::string reason = reading.message[0] ? reading.message : "the file cannot be read";
  if (reading.warning[0]) reason += std::string(" (") + reading.warning + ")";
  return Refuse(error, "PNG", reason);
}

}  // namespace

bool IsPng(const unsigned char* bytes, std::size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

bool DecodePng(const unsigned char* bytes, std::size_t size, Image& image, std::string& error) {
  // The header chunk comes first (libpng refuses anything else): its size is checked
  // before libpng reads any chunk behind it.
  if (size >= 24 && std::memcmp(bytes + 12, "IHDR", 4) == 0) {
    const auto big32 = [](const unsigned char* p) {
      return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    };
    const std::uint32_t width = big32(bytes + 16);
    const std::uint32_t height = big32(bytes + 20);
    if (!CheckImageSize(width, height, error)) return Refuse(error, "PNG", error);
    // Nor is room made for pixels that the file is too short to hold.
    if (size >= 26 && PixelBytes(width, height, bytes[24], bytes[25]) / kMostDeflateRatio > size) {
      return Refuse(error, "PNG", MissingPixels(width, height));
    }
  }
  Reading reading(bytes, size);
  reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, OnError, OnWarning);
  if (reading.png) reading.info = png_create_info_struct(reading.png);
  if (!reading.info) return Refuse(error, "PNG", "out of memory");
  png_structp png = reading.png;
  png_set_read_fn(png, &reading, ReadBytes);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, kChunkLimit);
  png_set_chunk_cache_max(png, kSideChunkLimit);
  // The pixels need only the header, the palette, the transparency chunk and the data.
  // Every other chunk, known to libpng (texts, colour profiles, suggested palettes, Exif,
  // ...) or not, is passed over as it is read: the memory limit above does not bind
  // libpng's reading of a side chunk, which otherwise holds the whole chunk, and for a
  // text chunk a second copy too.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  // The checksums are not verified: the game's own pictures are read as fast as they can
  // be. Damage still shows as a broken data stream, missing pixels or a cut-short file.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);

  if (!ReadLayout(reading)) return Fail(error, reading);
  const png_uint_32 width = png_get_image_width(png, reading.info);
  const png_uint_32 height = png_get_image_height(png, reading.info);
  if (png_get_rowbytes(png, reading.info) != std::size_t{width} * 4) {
    return Refuse(error, "PNG", "unexpected decoded row size");
  }

  image.argb.resize(std::size_t{width} * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = reinterpret_cast<png_bytep>(image.argb.data() + std::size_t{y} * width);
  }
  if (!ReadPixels(reading, rows.data())) {
    image.argb.clear();
    return Fail(error, reading);
  }
  return Decoded(image, static_cast<int>(width), static_cast<int>(height));
}

}  // namespace ImageKinds
}  // namespace System
}  // namespace ORN
