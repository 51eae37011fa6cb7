#pragma once
// The decoder's three Y'CbCr planes packed into one word per pixel (luma in bits 16-23,
// Cb in 8-15, Cr in 0-7), row after row without gaps; the chroma planes are addressed by
// their real layout (4:2:0, 4:2:2 or 4:4:4).

#include <theora/codec.h>

#include <cstdint>

namespace ORN {

void PackYuvBlock(std::uint32_t* destination, const th_ycbcr_buffer planes, int width, int height);

}  // namespace ORN
