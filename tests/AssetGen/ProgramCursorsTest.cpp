// The cursors the game's program carries itself: one for each of the game's cursor
// resource ids, each a picture of its own with its hot spot inside it.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tools/assetgen/CursorArt.h"
#include "tools/assetgen/ProgramCursors.h"

namespace ORN {
namespace Test {
namespace {

TEST(ProgramCursorsTest, OnePictureOfItsOwnForEachOfTheGamesCursorIds) {
  AssetGen::CAssetContext context;
  // The game's ids of the cursors the system has no shape for (103 is none of them).
  const std::set<int> gameIds = {102, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113};
  std::set<int> ids;
  std::vector<std::vector<std::uint32_t>> pictures;
  constexpr int kSize = AssetGen::kCursorSize;
  for (const AssetGen::SProgramCursor& cursor : AssetGen::ProgramCursors()) {
    SCOPED_TRACE(cursor.id);
    EXPECT_TRUE(ids.insert(cursor.id).second) << "listed once";
    EXPECT_GE(cursor.hotX, 0);
    EXPECT_LT(cursor.hotX, kSize);
    EXPECT_GE(cursor.hotY, 0);
    EXPECT_LT(cursor.hotY, kSize);
    const std::vector<std::uint32_t> argb = AssetGen::ProgramCursorPixels(cursor, context);
    ASSERT_EQ(argb.size(), static_cast<std::size_t>(kSize * kSize));
    int opaque = 0;
    for (const std::uint32_t pixel : argb) opaque += (pixel >> 24) == 0xFF ? 1 : 0;
    EXPECT_GT(opaque, 50);
    EXPECT_EQ(argb[0] >> 24, 0u) << "transparent corner";
    for (const auto& other : pictures) EXPECT_NE(argb, other);
    pictures.push_back(argb);
  }
  EXPECT_EQ(ids, gameIds);
}

}  // namespace
}  // namespace Test
}  // namespace ORN
