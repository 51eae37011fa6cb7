#pragma once
// Pictures for effects: the particle sprite, the frame-animation sheet, and the framed
// picture kept as a JPEG with a separate mask.

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Canvas.h"

namespace ORN {
namespace AssetGen {

// A soft round white sprite, opaque in the middle and fading to nothing at its rim.
void DrawParticleGlow(CCanvas& canvas, CAssetContext& context);
// A gull beating its wings: 8 frames of 64 by 64, 4 to a row, left to right and top
// to bottom.
void DrawGullSheet(CCanvas& canvas, CAssetContext& context);
// A ship at sea (the colour picture) and the oval that shows it (the mask).
void DrawPortraitPicture(CCanvas& canvas, CAssetContext& context);
void DrawPortraitMask(CCanvas& canvas, CAssetContext& context);

}  // namespace AssetGen
}  // namespace ORN
