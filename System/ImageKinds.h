#pragma once
// The decoders behind DecodeImage, one per kind of file. Each fills the image or gives the
// reason it cannot; none reads outside the bytes it is given.

#include <cstddef>
#include <cstdint>
#include <string>

#include "System/Image.h"

namespace ORN {
namespace System {
namespace ImageKinds {

bool IsPng(const unsigned char* bytes, std::size_t size);
bool IsJpeg(const unsigned char* bytes, std::size_t size);
bool IsBmp(const unsigned char* bytes, std::size_t size);

bool DecodePng(const unsigned char* bytes, std::size_t size, Image& image, std::string& error);
bool DecodeJpeg(const unsigned char* bytes, std::size_t size, Image& image, std::string& error);
// BMP and TGA are read by stb_image once their headers are known to describe pixels that
// the file holds. A file that is no TGA at all answers false with an empty error.
bool DecodeBmp(const unsigned char* bytes, std::size_t size, Image& image, std::string& error);
bool DecodeTga(const unsigned char* bytes, std::size_t size, Image& image, std::string& error);

// stb_image over a BMP or TGA (the kind names it in a refusal) whose pixels are known to
// be in the file.
bool DecodeWithStb(const char* kind, const unsigned char* bytes, std::size_t size, Image& image, std::string& error);

// False, with the reason, for a size the engine does not take (kMaxImageSide, kMaxImagePixels).
bool CheckImageSize(long long width, long long height, std::string& error);
// False, with the error "<kind>: <reason>".
bool Refuse(std::string& error, const char* kind, const std::string& reason);
// The reason given for a file that ends before the pixels its header declares.
std::string MissingPixels(long long width, long long height);
// Completes an image whose ARGB pixels are in place; true.
bool Decoded(Image& image, int width, int height);

// Little-endian numbers of a file's header.
inline std::uint32_t ReadLe16(const unsigned char* p) { return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8); }
inline std::uint32_t ReadLe32(const unsigned char* p) { return ReadLe16(p) | (ReadLe16(p + 2) << 16); }

// Turns pixels held as the bytes R, G, B, A into ARGB words, in place.
void RgbaBytesToArgb(std::uint32_t* pixels, std::size_t count);

}  // namespace ImageKinds
}  // namespace System
}  // namespace ORN
