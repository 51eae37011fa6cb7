#pragma once
// Interface pictures: buttons (normal, hover and pressed frames side by side), the check
// box (unchecked and checked frames side by side), the scene's task panel with its hint
// gauge, and the logos that the credits show.

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Canvas.h"

namespace ORN {
namespace AssetGen {

// Three frames across the canvas: normal, hover, pressed.
void DrawMenuButton(CCanvas& canvas, CAssetContext& context);
void DrawCloseButton(CCanvas& canvas, CAssetContext& context);
// Two square frames across the canvas: an empty box, then the box with a tick that
// reaches out of it.
void DrawCheckBox(CCanvas& canvas, CAssetContext& context);
// The options panel: a dark, slightly see-through board with a golden edge.
void DrawOptionsPanel(CCanvas& canvas, CAssetContext& context);
// A slider's track and its fill, the width of the canvas, a bar across its middle.
void DrawSliderTrack(CCanvas& canvas, CAssetContext& context);
void DrawSliderFill(CCanvas& canvas, CAssetContext& context);
// The slider's thumb as a button: normal, hover and pressed frames side by side.
void DrawSliderThumb(CCanvas& canvas, CAssetContext& context);
// The field behind an edit box.
void DrawEditField(CCanvas& canvas, CAssetContext& context);
// The hidden-object scene's task panel: a strip across the bottom of the screen with a
// frame for the task list on the left and one for the inventory on the right; clear
// corners at the top.
void DrawTaskPanel(CCanvas& canvas, CAssetContext& context);
// A slot of the scene's inventory, where a picked-up thing waits.
void DrawInventorySlot(CCanvas& canvas, CAssetContext& context);
// The banner behind a message across the middle of a scene.
void DrawBanner(CCanvas& canvas, CAssetContext& context);
// The hint button's charge: two frames one above the other, the empty gauge and the full
// one.
void DrawChargeGauge(CCanvas& canvas, CAssetContext& context);
void DrawCompanyLogo(CCanvas& canvas, CAssetContext& context);
void DrawGameLogo(CCanvas& canvas, CAssetContext& context);
void DrawEditionBadge(CCanvas& canvas, CAssetContext& context);

}  // namespace AssetGen
}  // namespace ORN
