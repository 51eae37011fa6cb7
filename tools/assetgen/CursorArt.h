#pragma once
// Cursor pictures, 32 x 32 each: the sample game's cursor animations and the program's
// own system cursors are drawn from these. Sheets hold their frames side by side.

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Canvas.h"

namespace ORN {
namespace AssetGen {

constexpr int kCursorSize = 32;
constexpr int kGearFrames = 4;
// Left, right, up, down, left-up, left-down, right-up, right-down.
constexpr int kDirectionFrames = 8;

// Arrow with its tip at (2, 2).
void DrawArrowCursor(CCanvas& canvas, CAssetContext& context);
// Magnifying glass, its lens centre at (13, 13).
void DrawSearchCursor(CCanvas& canvas, CAssetContext& context);
// Pointing hand, the finger tip at (12, 2).
void DrawHandCursor(CCanvas& canvas, CAssetContext& context);
// Closed hand holding on, its middle at (16, 16).
void DrawHoldCursor(CCanvas& canvas, CAssetContext& context);
// A barred circle, its middle at (16, 16).
void DrawClosedCursor(CCanvas& canvas, CAssetContext& context);
// A speech bubble, its tail's tip at (5, 29).
void DrawDialogCursor(CCanvas& canvas, CAssetContext& context);
// kGearFrames frames of a turning gear, each centred on (16, 16) of its frame.
void DrawGearsCursor(CCanvas& canvas, CAssetContext& context);
// kDirectionFrames arrows, each centred on (16, 16) of its frame.
void DrawDirectionCursors(CCanvas& canvas, CAssetContext& context);

}  // namespace AssetGen
}  // namespace ORN
