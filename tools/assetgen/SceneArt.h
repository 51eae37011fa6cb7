#pragma once
// The scene backgrounds (1024 by 768), the tiling background pattern, and the harbour's
// pier: a scene piece (ScenePiece.h) that the title places above the boats, so that they
// sail behind it; the harbour's background has open water where it stands.

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ScenePiece.h"

namespace ORN {
namespace AssetGen {

// A tile that repeats without seams in both directions.
void DrawBackgroundPattern(CCanvas& canvas, CAssetContext& context);
void DrawHarbourAtDusk(CCanvas& canvas, CAssetContext& context);
inline constexpr SScenePiece kPierPiece{0, 504, 352, 112};
void DrawHarbourPier(CCanvas& canvas, CAssetContext& context);
void DrawLighthouseRoom(CCanvas& canvas, CAssetContext& context);

}  // namespace AssetGen
}  // namespace ORN
