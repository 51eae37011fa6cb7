#include "Graphic/AlphaMap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Log/ErrorReport.h"
#include "lle/lle.h"
#include "lle/lleReference.h"

namespace ORN {
namespace {

}  // namespace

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

  const float du = 1.0f / static_cast<float>(tw);
  const float dv = 1.0f / static_cast<float>(th);
  float v = 0.0f;
  for (int y = 0; y < th; ++y) {
    // The sums of the steps may round up to the mask's edge; the last pixel is the limit.
    const int row = std::min(static_cast<int>(v * static_cast<float>(ah)), ah - 1);
    const std::uint32_t* maskRow = mask + static_cast<std::ptrdiff_t>(row) * maskPitch;
    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * targetPitch;
    float u = 0.0f;
    for (int x = 0; x < tw; ++x) {
      const int column = std::min(static_cast<int>(u * static_cast<float>(aw)), aw - 1);
      const std::uint32_t red = (maskRow[column] >> 16) & 0xFFu;
      out[x] = (out[x] & 0x00FFFFFFu) | (red << 24);
      u += du;
    }
    v += dv;
  }
  lle->Texture_Unlock(alphaMap);
  lle->Texture_Unlock(target);
}

}  // namespace ORN
