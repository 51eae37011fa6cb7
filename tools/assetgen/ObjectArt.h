#pragma once
// The hidden objects of the sample scenes: small pictures with transparent edges, drawn
// on a 128 by 128 canvas.

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Canvas.h"

namespace ORN {
namespace AssetGen {

void DrawKey(CCanvas& canvas, CAssetContext& context);
void DrawAnchor(CCanvas& canvas, CAssetContext& context);
void DrawShell(CCanvas& canvas, CAssetContext& context);
void DrawLantern(CCanvas& canvas, CAssetContext& context);
void DrawCoin(CCanvas& canvas, CAssetContext& context);
void DrawBottle(CCanvas& canvas, CAssetContext& context);
void DrawRope(CCanvas& canvas, CAssetContext& context);
void DrawCompass(CCanvas& canvas, CAssetContext& context);
void DrawMap(CCanvas& canvas, CAssetContext& context);
void DrawFish(CCanvas& canvas, CAssetContext& context);
void DrawHat(CCanvas& canvas, CAssetContext& context);
void DrawBell(CCanvas& canvas, CAssetContext& context);
// Things of the room that are on no task list.
void DrawCup(CCanvas& canvas, CAssetContext& context);
void DrawSpyglass(CCanvas& canvas, CAssetContext& context);

}  // namespace AssetGen
}  // namespace ORN
