#include "Engine/Movie/MovieYuvBlock.h"

#include <cstddef>

namespace ORN {

void PackYuvBlock(std::uint32_t* destination, const th_ycbcr_buffer planes, int width, int height) {
  // Each chroma plane is as large as the luma plane, or half of it, in each direction.
  const int xShift = planes[1].width < planes[0].width ? 1 : 0;
  const int yShift = planes[1].height < planes[0].height ? 1 : 0;
  for (int i = 0; i < height; ++i) {
    const unsigned char* y = planes[0].data + static_cast<std::ptrdiff_t>(i) * planes[0].stride;
    const unsigned char* cb = planes[1].data + static_cast<std::ptrdiff_t>(i >> yShift) * planes[1].stride;
    const unsigned char* cr = planes[2].data + static_cast<std::ptrdiff_t>(i >> yShift) * planes[2].stride;
    for (int j = 0; j < width; ++j) {
      *destination++ = static_cast<std::uint32_t>(y[j]) << 16 | static_cast<std::uint32_t>(cb[j >> xShift]) << 8 |
                       static_cast<std::uint32_t>(cr[j >> xShift]);
    }
  }
}

}  // namespace ORN
