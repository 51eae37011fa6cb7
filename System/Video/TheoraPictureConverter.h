#pragma once
// Turns a decoded Y'CbCr picture into the 32-bit pixels of an output mode, with the
// chroma planes addressed by their real layout (4:2:0, 4:2:2 or 4:4:4).

#include <theora/codec.h>

#include <cstdint>

#include "System/Video/TheoraOutputMode.h"

struct TheoraPictureRegion {
  int codedWidth = 0;
  int codedHeight = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The size of the frames an output mode delivers for the region.
int TheoraOutputWidth(TheoraOutputMode mode, const TheoraPictureRegion& region);
int TheoraOutputHeight(TheoraOutputMode mode, const TheoraPictureRegion& region);

// Writes TheoraOutputWidth x TheoraOutputHeight pixels, rows `stride` pixels apart.
void ConvertTheoraPicture(const th_ycbcr_buffer planes, const TheoraPictureRegion& region, TheoraOutputMode mode,
                          std::uint32_t* out, int stride);
