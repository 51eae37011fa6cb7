// The pixel work of the self-decoding movie: the integer BT.601 conversion, the packing of
// the decoder's planes in each chroma layout, and the frame pool's use counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Movie/MovieFramePool.h"
#include "Engine/Movie/MovieYuvBlock.h"
#include "System/Video/YuvToArgb.h"
#include "tests/support/LogCapture.h"

namespace ORN {
namespace {

TEST(MoviePixels, YuvToArgbIsTheIntegerBt601Conversion) {
  const struct {
    int y, cb, cr;
    std::uint32_t argb;
  } cases[] = {
      {16, 128, 128, 0xFF000000u},   // black
      {235, 128, 128, 0xFFFFFFFFu},  // white
      {81, 90, 240, 0xFFFF0000u},    // red
      {145, 54, 34, 0xFF00FF01u},    // green
      {41, 240, 110, 0xFF0000FFu},   // blue
      {0, 0, 0, 0xFF008700u},        // below the studio range: clamped channel by channel
      {255, 128, 128, 0xFFFFFFFFu},  // above it
      {16, 128, 255, 0xFFCB0000u},
      {126, 128, 128, 0xFF808080u},  // middle grey
  };
  for (const auto& c : cases) {
    EXPECT_EQ(YuvToArgb(c.y, c.cb, c.cr), c.argb) << c.y << "," << c.cb << "," << c.cr;
    const std::uint32_t packed = static_cast<std::uint32_t>(c.y << 16 | c.cb << 8 | c.cr);
    EXPECT_EQ(YuvToArgb(packed), c.argb);
  }
}

TEST(MoviePixels, PlanesArePackedWithTheirRealChromaLayout) {
  // A 4x4 frame whose samples tell where they came from; rows are padded, as the
  // decoder's are.
  const struct {
    const char* name;
    int chromaWidth, chromaHeight;
  } layouts[] = {{"4:2:0", 2, 2}, {"4:2:2", 2, 4}, {"4:4:4", 4, 4}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const int stride = 8;
    std::vector<unsigned char> y(4 * stride), cb(static_cast<std::size_t>(layout.chromaHeight) * stride),
        cr(cb.size());
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) y[static_cast<std::size_t>(row * stride + column)] = 16 * row + column;
    }
    for (int row = 0; row < layout.chromaHeight; ++row) {
      for (int column = 0; column < layout.chromaWidth; ++column) {
        cb[static_cast<std::size_t>(row * stride + column)] = static_cast<unsigned char>(100 + 10 * row + column);
        cr[static_cast<std::size_t>(row * stride + column)] = static_cast<unsigned char>(200 + 10 * row + column);
      }
    }
    th_ycbcr_buffer planes;
    planes[0] = th_img_plane{4, 4, stride, y.data()};
    planes[1] = th_img_plane{layout.chromaWidth, layout.chromaHeight, stride, cb.data()};
    planes[2] = th_img_plane{layout.chromaWidth, layout.chromaHeight, stride, cr.data()};
    std::vector<std::uint32_t> words(16);
    PackYuvBlock(words.data(), planes, 4, 4);
    const int xShift = layout.chromaWidth < 4 ? 1 : 0;
    const int yShift = layout.chromaHeight < 4 ? 1 : 0;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        const int chroma = 10 * (row >> yShift) + (column >> xShift);
        const std::uint32_t expected = static_cast<std::uint32_t>((16 * row + column) << 16 | (100 + chroma) << 8 |
                                                                  (200 + chroma));
        EXPECT_EQ(words[static_cast<std::size_t>(row * 4 + column)], expected) << column << "," << row;
      }
    }
  }
}

TEST(FramePool, ChunksAreHandedOutByUseCount) {
  ORN::Test::CLogCapture log;
  int& failures = log.failures;
  CMovieFramePool pool;
  EXPECT_EQ(pool.AllocateFrame(), nullptr) << "an empty pool has nothing to give";
  EXPECT_EQ(failures, 1);
  failures = 0;

  pool.Allocate(2, 16);
  ASSERT_EQ(pool.GetChunkCount(), 2);
  const SMovieFrame first{pool.AllocateFrame(), 0};
  const SMovieFrame second{pool.AllocateFrame(), 1};
  ASSERT_NE(first.data, nullptr);
  ASSERT_NE(second.data, nullptr);
  EXPECT_NE(first.data, second.data);
  EXPECT_EQ(first.data->size(), 16u);
  EXPECT_EQ(pool.GetUseCount(0), 1);
  EXPECT_EQ(pool.GetUseCount(1), 1);

  // Exhausted: reported, and the last chunk is shared as it is.
  EXPECT_EQ(pool.AllocateFrame(), second.data);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(log.Has("): No free memory chunks were found in Memory Pool."));
  EXPECT_EQ(pool.GetUseCount(1), 1);

  // A duplicate frame shares the chunk: it is free again only when both are released.
  pool.AddRef(first);
  EXPECT_EQ(pool.GetUseCount(0), 2);
  pool.Release(first);
  pool.Release(first);
  pool.Release(first);  // never below 0
  EXPECT_EQ(pool.GetUseCount(0), 0);
  EXPECT_EQ(pool.AllocateFrame(), first.data);

  // The same size again keeps the chunks; another size makes new ones.
  pool.Allocate(2, 16);
  EXPECT_EQ(pool.GetUseCount(0), 1);
  pool.Allocate(1, 16);
  EXPECT_EQ(pool.GetChunkCount(), 1);
  EXPECT_EQ(pool.GetUseCount(0), 0);
  pool.Clear();
  EXPECT_EQ(pool.GetChunkCount(), 0);
}

}  // namespace
}  // namespace ORN
