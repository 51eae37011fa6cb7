/*
 * Copies a mask's red channel into another texture's alpha byte while both textures are locked.
 * Sizes are checked before locking, and every path after a successful lock unlocks what it holds.
 */
#include "Graphic/AlphaMap.h"

#include <cstddef>
#include <cstdint>

#include "Log/ErrorReport.h"
#include "lle/lle.h"
#include "lle/lleReference.h"

namespace ORN {

void CreateAlphaMap(lleTexture target, lleTexture alphaMap) {
  if (!(target && alphaMap)) {
    ORN_ASSERT(target && alphaMap, "");
    return;
  }
  lleReference lle;
  const int tw = lle->Texture_GetWidth(target, false);
  const int th = lle->Texture_GetHeight(target, false);
  const int aw = lle->Texture_GetWidth(alphaMap, false);
  const int ah = lle->Texture_GetHeight(alphaMap, false);
  if (tw <= 0 || th <= 0 || aw <= 0 || ah <= 0) return;

  int targetPitch = 0;
  int maskPitch = 0;
  std::uint32_t* pixels = lle->Texture_Lock(target, false, 0, 0, 0, 0, &targetPitch);
  if (!pixels) return;
  const std::uint32_t* mask = lle->Texture_Lock(alphaMap, true, 0, 0, 0, 0, &maskPitch);
  if (!mask) {
    lle->Texture_Unlock(target);
    return;
  }

  // The mask pixel under each target pixel, in whole numbers so that a mask of the
  // target's own size maps every pixel onto itself, whatever the size.
  for (int y = 0; y < th; ++y) {
    // With 4 target rows and 2 mask rows, rows 0, 1, 2, 3 read mask rows 0, 0, 1, 1. The result
    // stays below ah, and the 64-bit product cannot overflow.
    const std::int64_t row = static_cast<std::int64_t>(y) * ah / th;
    // The pitch counts 32-bit pixels, not bytes, because it is added to a pixel pointer.
    const std::uint32_t* maskRow = mask + static_cast<std::ptrdiff_t>(row) * maskPitch;
    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * targetPitch;
    for (int x = 0; x < tw; ++x) {
      const std::int64_t column = static_cast<std::int64_t>(x) * aw / tw;
      const std::uint32_t red = (maskRow[column] >> 16) & 0xFFu;
      out[x] = (out[x] & 0x00FFFFFFu) | (red << 24);
    }
  }
  lle->Texture_Unlock(alphaMap);
  lle->Texture_Unlock(target);
}

}  // namespace ORN
