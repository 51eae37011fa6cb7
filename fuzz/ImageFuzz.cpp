// Pictures as the texture loader decodes them: PNG, JPEG, BMP, TGA and DDS, told apart by
// their contents. A picture is sound when it keeps within the sides and the pixel limit
// and holds its pixels; a refusal says why and leaves the image alone.

#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "System/Image.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PngLayouts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ORN::System::Image image;
  std::string error;
  if (ORN::System::DecodeImage(data, size, image, &error)) {
    const long long pixels = static_cast<long long>(image.width) * image.height;
    const bool sound = image.width > 0 && image.height > 0 && image.width <= ORN::System::kMaxImageSide &&
                       image.height <= ORN::System::kMaxImageSide && pixels <= ORN::System::kMaxImagePixels &&
                       image.argb.size() == static_cast<std::size_t>(pixels);
    if (!sound) __builtin_trap();
  } else if (error.empty() || !image.argb.empty()) {
    __builtin_trap();  // a refusal always says why and leaves the image alone
  }
  return 0;
}

namespace {

constexpr int kSide = 8;

std::vector<std::uint32_t> Pattern() {
  std::vector<std::uint32_t> argb;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      argb.push_back(static_cast<std::uint32_t>((x * 32) << 24 | (x * 30) << 16 | (y * 30) << 8 | ((x ^ y) * 16)));
  return argb;
}

// PNG layouts that stb_image_write does not make: grey, 16-bit, palette, interlaced.
std::string Png(int colourType, int bitDepth, bool interlaced) {
  ORN::Test::SPngLayout layout;
  layout.width = kSide;
  layout.height = kSide;
  layout.colourType = colourType;
  layout.bitDepth = bitDepth;
  layout.interlaced = interlaced;
  if (colourType == 3) layout.palette = {0x000000FFu, 0x803C00FFu, 0xFF7800FFu, 0xFFB400FFu};
  layout.samples.resize(ORN::Test::PngRowBytes(layout) * kSide);
  for (std::size_t i = 0; i < layout.samples.size(); ++i) layout.samples[i] = static_cast<std::uint8_t>(i * 37 % 251);
  if (colourType == 3) {
    for (std::uint8_t& p : layout.samples) p &= bitDepth == 8 ? 3 : 0x33;
  }
  return ORN::Test::EncodePngLayout(layout);
}

// JPEG layouts: chroma subsampling, grey, progressive.
std::string Jpeg(int subsampling, int flags) {
  const std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
  if (!handle) return {};
  std::vector<std::uint32_t> argb = Pattern();
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  if (tjCompress2(handle.get(), reinterpret_cast<const unsigned char*>(argb.data()), kSide, kSide * 4, kSide, TJPF_BGRA,
                  &bytes, &length, subsampling, 90, flags) != 0) {
    return {};
  }
  std::string out(reinterpret_cast<const char*>(bytes), length);
  tjFree(bytes);
  return out;
}

// A TGA of raw pixels (types 2 and 3), which stb_image_write does not make.
std::string RawTga(int type, int bits) {
  std::string tga(18, '\0');
  tga[2] = static_cast<char>(type);
  tga[12] = kSide;
  tga[14] = kSide;
  tga[16] = static_cast<char>(bits);
  tga[17] = 0x20;
  for (int i = 0; i < kSide * kSide * bits / 8; ++i) tga += static_cast<char>(i * 13);
  return tga;
}

}  // namespace

void ORN::Fuzz::WriteSeeds(CSeedWriter& writer) {
  const std::vector<std::uint32_t> argb = Pattern();
  // Every seed is a picture: one that an encoder could not make is left out, and said so.
  struct {
    CSeedWriter& writer;
    void Add(const std::string& name, const std::string& bytes) {
      if (bytes.empty()) {
        std::fprintf(stderr, "fuzz_image: the seed %s could not be made\n", name.c_str());
        return;
      }
      writer.Add(name, bytes);
    }
  } seeds{writer};
  seeds.Add("rgba.png", ORN::Test::EncodePng(kSide, kSide, argb));
  seeds.Add("rgb.png", Png(2, 8, false));
  seeds.Add("grey16.png", Png(0, 16, false));
  seeds.Add("grey-alpha.png", Png(4, 8, false));
  seeds.Add("palette.png", Png(3, 8, false));
  seeds.Add("palette2.png", Png(3, 2, false));
  seeds.Add("rgba16.png", Png(6, 16, false));
  seeds.Add("interlaced.png", Png(6, 8, true));
  seeds.Add("444.jpg", Jpeg(TJSAMP_444, 0));
  seeds.Add("420.jpg", Jpeg(TJSAMP_420, 0));
  seeds.Add("grey.jpg", Jpeg(TJSAMP_GRAY, 0));
  seeds.Add("progressive.jpg", Jpeg(TJSAMP_422, TJFLAG_PROGRESSIVE));
  seeds.Add("picture.bmp", ORN::Test::EncodeBmp(kSide, kSide, argb));
  seeds.Add("run-length.tga", ORN::Test::EncodeTga(kSide, kSide, argb));
  seeds.Add("raw32.tga", RawTga(2, 32));
  seeds.Add("raw16.tga", RawTga(2, 16));
  seeds.Add("grey.tga", RawTga(3, 8));
  seeds.Add("dxt1.dds", ORN::Test::DdsHeader(8, 8, "DXT1") + std::string(32, '\x5A'));
  seeds.Add("dxt5.dds", ORN::Test::DdsHeader(4, 4, "DXT5") + std::string(16, '\xA5'));
  seeds.Add("argb.dds", ORN::Test::DdsHeader(2, 2, "") + std::string(16, '\x7F'));
  seeds.Add("rgb565.dds", ORN::Test::DdsHeader(2, 2, "", 16, 0xF800, 0x07E0, 0x001F, 0) + std::string(8, '\x3C'));
}
