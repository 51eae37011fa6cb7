// BMP pictures: the header is checked here, so that stb_image only ever reads a file that
// holds every row its header declares.

#include <cstdint>
#include <cstdlib>

#include "System/ImageKinds.h"

namespace ORN {
namespace System {
namespace ImageKinds {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

bool Fail(std::string& error, const std::string& reason) { return Refuse(error, "BMP", reason); }

}  // namespace

bool IsBmp(const unsigned char* bytes, std::size_t size) { return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

bool DecodeBmp(const unsigned char* bytes, std::size_t size, Image& image, std::string& error) {
  if (size < kFileHeaderSize + 4) return Fail(error, "the file ends inside its header");
  const std::uint32_t offset = ReadLe32(bytes + 10);
  const std::uint32_t headerSize = ReadLe32(bytes + 14);
  if (headerSize != 12 && headerSize != 40 && headerSize != 56 && headerSize != 108 && headerSize != 124) {
    return Fail(error, "a header of " + std::to_string(headerSize) + " bytes is not read here");
  }
  if (size < kFileHeaderSize + headerSize) return Fail(error, "the file ends inside its header");
  const unsigned char* info = bytes + kFileHeaderSize;
  long long width = 0;
  long long height = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = 0;
  if (headerSize == 12) {
    width = ReadLe16(info + 4);
    height = ReadLe16(info + 6);
    bits = ReadLe16(info + 10);
  } else {
    width = static_cast<std::int32_t>(ReadLe32(info + 4));
    height = std::llabs(static_cast<std::int32_t>(ReadLe32(info + 8)));  // negative: top row first
    bits = ReadLe16(info + 14);
    compression = ReadLe32(info + 16);
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail(error, std::to_string(bits) + " bits a pixel are not read here");
  }
  // Plain rows, or rows of 16 or 32 bits with channel masks; run-length and embedded
  // pictures are not read.
  if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32))) {
    return Fail(error, "compression " + std::to_string(compression) + " is not read here");
  }
  if (!CheckImageSize(width, height, error)) return Fail(error, error);

  // The masks of a 40- or 56-byte header follow it; the palette lies before the pixels.
  const std::uint64_t masks = compression == 3 && (headerSize == 40 || headerSize == 56) ? 12 : 0;
  if (offset < kFileHeaderSize + headerSize + masks) return Fail(error, "the pixels begin inside the header");
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  if (std::uint64_t{offset} + rowBytes * static_cast<std::uint64_t>(height) > size) {
    return Fail(error, MissingPixels(width, height));
  }
  return DecodeWithStb("BMP", bytes, size, image, error);
}

}  // namespace ImageKinds
}  // namespace System
}  // namespace ORN
