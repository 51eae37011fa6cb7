#pragma once
// Writes a decoded frame of packed Y'CbCr words into the movie's textures as ARGB: the
// picture region only, row by row; a run of equal words is converted once.

#include <cstdint>

#include "System/Video/TheoraPictureConverter.h"
#include "lle/lleTypes.h"

namespace ORN {

// The picture into the texture's top-left corner.
void WriteMovieFrame(const std::uint32_t* packed, const TheoraPictureRegion& region, lleTexture texture);

// A clip with its opacity beside the picture: the left half of the picture goes into the
// colour texture and the right half into the alpha texture (an odd last column is left
// out); then the alpha texture's red channel becomes the colour texture's alpha.
void WriteMovieFrameWithAlpha(const std::uint32_t* packed, const TheoraPictureRegion& region, lleTexture colour,
                              lleTexture alpha);

}  // namespace ORN
