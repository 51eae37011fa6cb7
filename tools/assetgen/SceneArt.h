#pragma once
// The scene backgrounds (1024 by 768) and the tiling background pattern.

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Canvas.h"

namespace ORN {
namespace AssetGen {

// A tile that repeats without seams in both directions.
void DrawBackgroundPattern(CCanvas& canvas, CAssetContext& context);
void DrawHarbourAtDusk(CCanvas& canvas, CAssetContext& context);
void DrawLighthouseRoom(CCanvas& canvas, CAssetContext& context);

}  // namespace AssetGen
}  // namespace ORN
