// Tells the kinds of picture apart by their contents and hands each to its decoder.

#include <string>
#include <utility>

#include "System/Image.h"
#include "System/ImageKinds.h"

namespace ORN {
namespace System {
namespace ImageKinds {

// The side test runs before the product through short-circuiting, so width * height is computed
// only for sides of at most 16384 and cannot overflow. The pixel limit is inclusive: 16384x4096 is
// exactly 67108864 pixels and passes, 16384x4097 does not.
bool CheckImageSize(long long width, long long height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "declares no pixels (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
    error = "declares " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels, more than a picture may have (sides up to " + std::to_string(kMaxImageSide) + ", " +
            std::to_string(kMaxImagePixels / (1024 * 1024)) + " megapixels in all)";
    return false;
  }
  return true;
}

// The reason may be the very string that error refers to, as in DecodeJpeg: the joined text is
// built in a temporary before it is assigned.
bool Refuse(std::string& error, const char* kind, const std::string& reason) {
  error = std::string(kind) + ": " + reason;
  return false;
}

std::string MissingPixels(long long width, long long height) {
  return "the file ends before the " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels its header declares";
}

bool Decoded(Image& image, int width, int height) {
  image.width = width;
  image.height = height;
  image.format = ImageFormat::A8R8G8B8;
  return true;
}

// Each pixel's four bytes are read before its word is written over them, so no pixel still to come
// is touched. The bytes 11 22 33 44 (hexadecimal) become the word 0x44112233.
void RgbaBytesToArgb(std::uint32_t* pixels, std::size_t count) {
  unsigned char* bytes = reinterpret_cast<unsigned char*>(pixels);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = bytes + 4 * i;
    pixels[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
}

}  // namespace ImageKinds

// Works on a local image that is moved out only on success, which is what leaves the caller's
// image alone on failure.
bool DecodeImage(const unsigned char* bytes, std::size_t size, Image& image, std::string* error) {
  using namespace ImageKinds;
  std::string reason;
  Image decoded;
  bool ok = false;
  if (!bytes || size == 0) {
    reason = "the file is empty";
  } else if (IsPng(bytes, size)) {
    ok = DecodePng(bytes, size, decoded, reason);
  } else if (IsJpeg(bytes, size)) {
    ok = DecodeJpeg(bytes, size, decoded, reason);
  } else if (IsDds(bytes, size)) {
    ok = DecodeDds(bytes, size, decoded, &reason);
  } else if (IsBmp(bytes, size)) {
    ok = DecodeBmp(bytes, size, decoded, reason);
  } else {
    // TGA comes last because it has no signature at its start to test for, so it takes whatever
    // the others did not claim.
    ok = DecodeTga(bytes, size, decoded, reason);
    if (!ok && reason.empty()) reason = "not a picture of a kind read here (PNG, JPEG, BMP, TGA, DDS)";
  }
  if (!ok) {
    if (error) *error = reason;
    return false;
  }
  if (error) error->clear();
  image = std::move(decoded);
  return true;
}

}  // namespace System
}  // namespace ORN
