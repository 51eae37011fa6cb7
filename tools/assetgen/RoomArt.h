#pragma once
// The parts of the lighthouse keeper's room that stand in front of its hidden things: the
// front of the bookcase, the sea chart on the wall, the table, the oil lamp on it and the
// sea chest. Each is a scene piece (ScenePiece.h), so that the scene places it, above the
// things, exactly over the room's background.

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ScenePiece.h"

namespace ORN {
namespace AssetGen {

inline constexpr SScenePiece kBookcasePiece{32, 132, 316, 296};
inline constexpr SScenePiece kChartPiece{726, 104, 230, 194};
inline constexpr SScenePiece kTablePiece{596, 446, 340, 208};
inline constexpr SScenePiece kLampPiece{650, 330, 84, 126};
inline constexpr SScenePiece kChestPiece{62, 528, 220, 128};

void DrawBookcaseFront(CCanvas& canvas, CAssetContext& context);
void DrawSeaChart(CCanvas& canvas, CAssetContext& context);
void DrawRoomTable(CCanvas& canvas, CAssetContext& context);
void DrawOilLamp(CCanvas& canvas, CAssetContext& context);
void DrawSeaChest(CCanvas& canvas, CAssetContext& context);

// The bookcase's back wall and the books standing at the back of its two shelves, with
// the gaps where things lie; drawn into the room's background.
void DrawBookcaseBack(CCanvas& room);

}  // namespace AssetGen
}  // namespace ORN
