// TGA pictures: the header is checked and, for run-length pictures, the packets walked
// here, so that stb_image only ever reads a file that holds every pixel its header declares.

#include <cstdint>

#include "System/ImageKinds.h"

namespace ORN {
namespace System {
namespace ImageKinds {
namespace {

constexpr std::size_t kHeaderSize = 18;


std::uint64_t BytesPerPixel(unsigned bits) { return (bits + 7) / 8; }

bool Fail(std::string& error, const std::string& reason) { return Refuse(error, "TGA", reason); }

// The end of the pixel packets that cover `pixels` pixels from `at`; 0 when the file ends
// before them.
std::uint64_t EndOfPackets(const unsigned char* bytes, std::size_t size, std::uint64_t at, std::uint64_t pixels,
                           std::uint64_t pixelBytes) {
  while (pixels > 0) {
    if (at >= size) return 0;
    const unsigned header = bytes[at++];
    const std::uint64_t count = (header & 0x7Fu) + 1;
    at += (header & 0x80u) ? pixelBytes : count * pixelBytes;  // one value repeated, or count values
    if (at > size) return 0;
    pixels -= count < pixels ? count : pixels;
  }
  return at;
}

}  // namespace

bool DecodeTga(const unsigned char* bytes, std::size_t size, Image& image, std::string& error) {
  // TGA has no signature: a header of known values is taken for one; anything else is no
  // TGA and answers with no reason.
  error.clear();
  if (size < kHeaderSize) return false;
  const unsigned identifierLength = bytes[0];
  const unsigned colourMapType = bytes[1];
  const unsigned type = bytes[2];
  const std::uint32_t mapFirst = ReadLe16(bytes + 3);
  const std::uint32_t mapLength = ReadLe16(bytes + 5);
  const unsigned mapBits = bytes[7];
  const long long width = ReadLe16(bytes + 12);
  const long long height = ReadLe16(bytes + 14);
  const unsigned bits = bytes[16];
  const bool indexed = type == 1 || type == 9;
  const bool runLength = type >= 9;
  if (colourMapType > 1 || (colourMapType == 1) != indexed) return false;
  if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return false;
  if (indexed && mapBits != 8 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return false;
  if (indexed ? (bits != 8 && bits != 16) : (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32)) {
    return false;
  }

  if (!CheckImageSize(width, height, error)) return Fail(error, error);
  if (indexed && mapLength == 0) return Fail(error, "a colour map without colours");
  // stb_image skips as many bytes as the index of the first colour before the map.
  const std::uint64_t mapBytes = indexed ? mapFirst + mapLength * BytesPerPixel(mapBits) : 0;
  const std::uint64_t start = kHeaderSize + identifierLength + mapBytes;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  const std::uint64_t end = runLength ? EndOfPackets(bytes, size, start, pixels, BytesPerPixel(bits))
                                      : start + pixels * BytesPerPixel(bits);
  if (end == 0 || end > size) return Fail(error, MissingPixels(width, height));
  return DecodeWithStb("TGA", bytes, size, image, error);
}

}  // namespace ImageKinds
}  // namespace System
}  // namespace ORN
