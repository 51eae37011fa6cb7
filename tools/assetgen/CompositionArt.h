#pragma once
// The layers of the sample game's sailing boat, drawn one picture per layer: the hull,
// the sail (its mast's foot at the bottom middle) and a pennant that flutters over four
// frames.

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Canvas.h"

namespace ORN {
namespace AssetGen {

// The frames of the pennant, side by side.
constexpr int kPennantFrames = 4;

void DrawBoatHull(CCanvas& canvas, CAssetContext& context);
void DrawBoatSail(CCanvas& canvas, CAssetContext& context);
void DrawBoatPennant(CCanvas& canvas, CAssetContext& context);

}  // namespace AssetGen
}  // namespace ORN
