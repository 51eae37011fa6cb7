/*
 * Converts a decoded picture row by row: RowAt finds where a row's three planes start, and
 * SRow::At combines one luma sample with its chroma samples into a pixel. The plain mode copies
 * the coded frame from its top-left corner, while the side-by-side mode joins two halves of the
 * picture region into one image with alpha.
 */
#include "System/Video/TheoraPictureConverter.h"

#include <algorithm>
#include <cstddef>

#include "System/Video/YuvToArgb.h"

namespace {

// One row of the picture: where its luma and chroma samples start, and how far the
// chroma is halved horizontally.
struct SRow {
  const unsigned char* y;
  const unsigned char* cb;
  const unsigned char* cr;
  int chromaShift;

  std::uint32_t At(int x) const { return ORN::YuvToArgb(y[x], cb[x >> chromaShift], cr[x >> chromaShift]); }
};

// Compares plane sizes: a luma width of 640 with chroma 320 gives shift 1, and with chroma 640
// gives 0.
int Shift(const th_img_plane& luma, const th_img_plane& chroma, bool horizontal) {
  const int full = horizontal ? luma.width : luma.height;
  const int part = horizontal ? chroma.width : chroma.height;
  return part < full ? 1 : 0;
}

SRow RowAt(const th_ycbcr_buffer planes, int row) {
  const int yShift = Shift(planes[0], planes[1], false);
  const int chromaRow = row >> yShift;
  return SRow{planes[0].data + static_cast<std::ptrdiff_t>(row) * planes[0].stride,
              planes[1].data + static_cast<std::ptrdiff_t>(chromaRow) * planes[1].stride,
              planes[2].data + static_cast<std::ptrdiff_t>(chromaRow) * planes[2].stride,
              Shift(planes[0], planes[1], true)};
}

}  // namespace

int TheoraOutputWidth(TheoraOutputMode mode, const TheoraPictureRegion& region) {
  return mode == TH_OUTPUT_BGRA_SIDE_BY_SIDE ? region.codedWidth / 2 : region.codedWidth;
}

int TheoraOutputHeight(TheoraOutputMode, const TheoraPictureRegion& region) { return region.codedHeight; }

void ConvertTheoraPicture(const th_ycbcr_buffer planes, const TheoraPictureRegion& region, TheoraOutputMode mode,
                          std::uint32_t* out, int stride) {
  // Limits the loops to the luma plane, so a region larger than the decoded planes reads nothing
  // past them.
  const int width = std::min(TheoraOutputWidth(mode, region), planes[0].width);
  const int height = std::min(TheoraOutputHeight(mode, region), planes[0].height);
  if (mode != TH_OUTPUT_BGRA_SIDE_BY_SIDE) {
    for (int row = 0; row < height; ++row) {
      const SRow in = RowAt(planes, row);
      std::uint32_t* line = out + static_cast<std::ptrdiff_t>(row) * stride;
      for (int x = 0; x < width; ++x) line[x] = in.At(x);
    }
    return;
  }
  // Colour from the left half of the picture region, opacity from the right half.
  const int half = region.width / 2;
  // With a coded width of 656 and a picture 640 wide, the output is 328 wide and half is 320, so
  // columns 320 to 327 are cleared below.
  const int shown = std::min(half, width);
  for (int row = 0; row < height; ++row) {
    std::uint32_t* line = out + static_cast<std::ptrdiff_t>(row) * stride;
    int x = 0;
    if (row < region.height) {
      const SRow in = RowAt(planes, region.y + row);
      for (; x < shown; ++x) {
        const std::uint32_t colour = in.At(region.x + x);
        const std::uint32_t grey = in.At(region.x + half + x);
        // The shift moves the red byte into the alpha byte: a grey of 0x808080 gives alpha 0x80.
        line[x] = (colour & 0x00FFFFFFu) | (grey & 0x00FF0000u) << 8;
      }
    }
    // Rows below the picture region arrive with x at 0 and are cleared whole.
    std::fill(line + x, line + width, 0u);
  }
}
