/*
 * Encodes a described pixel layout as a PNG in memory through libpng. EncodePngLayout checks the
 * sample count, turns palette and colour key into libpng's types and builds the row pointers;
 * Write then makes the libpng calls in file order, and Append collects the bytes in a string. The
 * vectors and the string belong to EncodePngLayout, so they outlive an error jump out of libpng.
 */
#include "tests/support/PngLayouts.h"

#include <png.h>

#include <csetjmp>

namespace ORN {
namespace Test {
namespace {

void Append(png_structp png, png_bytep data, std::size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void Flush(png_structp) {}

// libpng leaves an error by a longjmp to the setjmp here: this frame and the ones it skips
// hold no object with a destructor.
bool Write(png_structp png, png_infop info, const SPngLayout& layout, png_colorp palette, int colours,
           png_bytep alphas, int alphaCount, png_color_16p key, png_bytepp rows) {
  // This comes before the other libpng calls here, because an error in one of them jumps back to
  // this point and makes the function return false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
               layout.bitDepth, layout.colourType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colours > 0) png_set_PLTE(png, info, palette, colours);
  if (alphaCount > 0 || key) png_set_tRNS(png, info, alphas, alphaCount, key);
  png_write_info(png, info);
  png_set_interlace_handling(png);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

std::size_t PngRowBytes(const SPngLayout& layout) {
  const int channels = layout.colourType == 2 ? 3 : layout.colourType == 4 ? 2 : layout.colourType == 6 ? 4 : 1;
  // Rounds up to whole bytes: 5 grey pixels of 1 bit take (5 + 7) / 8 = 1 byte, and 3 RGB pixels
  // of 16 bits take (144 + 7) / 8 = 18.
  return (static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(channels * layout.bitDepth) + 7) / 8;
}

std::string EncodePngLayout(const SPngLayout& layout) {
  const std::size_t rowBytes = PngRowBytes(layout);
  if (layout.width <= 0 || layout.height <= 0 || layout.samples.size() != rowBytes * static_cast<std::size_t>(layout.height)) {
    return {};
  }
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  for (const std::uint32_t argb : layout.palette) {
    colours.push_back({static_cast<png_byte>(argb >> 16), static_cast<png_byte>(argb >> 8), static_cast<png_byte>(argb)});
    // Opaque entries at the end are dropped below, since PNG takes palette entries beyond the
    // transparency chunk as opaque: alphas 0, 255, 128, 255 shrink to three, and an all-opaque
    // palette needs no chunk.
    alphas.push_back(static_cast<png_byte>(argb >> 24));
  }
  while (!alphas.empty() && alphas.back() == 255) alphas.pop_back();
  png_color_16 key{};
  const std::vector<std::uint16_t>& t = layout.transparentColour;
  if (t.size() == 1) key.gray = t[0];
  if (t.size() == 3) {
    key.red = t[0];
    key.green = t[1];
    key.blue = t[2];
  }
  // A copy, because libpng's row pointers are not const while the layout is.
  std::vector<std::uint8_t> samples = layout.samples;
  std::vector<png_bytep> rows;
  for (int y = 0; y < layout.height; ++y) rows.push_back(samples.data() + static_cast<std::size_t>(y) * rowBytes);

  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info) {
    png_set_write_fn(png, &out, Append, Flush);
    written = Write(png, info, layout, colours.data(), static_cast<int>(colours.size()), alphas.data(),
                    static_cast<int>(alphas.size()), t.empty() ? nullptr : &key, rows.data());
  }
  png_destroy_write_struct(&png, &info);
  // After an error the string may hold the start of a file, so it is dropped.
  return written ? out : std::string();
}

}  // namespace Test
}  // namespace ORN
