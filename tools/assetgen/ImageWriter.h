#pragma once
// Encodes pictures as PNG and JPEG files (bytes in memory).

#include <string>

#include "tools/assetgen/Image.h"

namespace ORN {
namespace AssetGen {

// 8-bit RGBA PNG with straight alpha.
std::string EncodePng(const CImage& image);
// Baseline colour JPEG of the picture laid over an opaque backdrop.
std::string EncodeJpegColor(const CImage& image, const SColor& backdrop, int quality);
// JPEG of the picture's opacity as grey (red, green and blue equal): the mask of a
// ".rgb.jpg" colour picture, whose red channel the engine takes as opacity.
std::string EncodeJpegMask(const CImage& image, int quality);

}  // namespace AssetGen
}  // namespace ORN
