#pragma once
// The frames of the sample clips.

#include "tools/assetgen/Canvas.h"

namespace ORN {
namespace AssetGen {

// The harbour at dusk in motion: a boat crossing, the sun going down, the lighthouse
// beam turning. Any canvas size; 30 frames make the whole clip.
void DrawHarbourClipFrame(int frame, CCanvas& canvas);
constexpr int kHarbourClipFrames = 30;

// A turning, pulsing sparkle for a clip with alpha: the colour picture in the left half
// of the canvas, its opacity as grey in the right half.
void DrawSparkleAlphaFrame(int frame, CCanvas& canvas);
constexpr int kSparkleClipFrames = 15;

}  // namespace AssetGen
}  // namespace ORN
