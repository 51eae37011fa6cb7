#pragma once
// Interface pictures: buttons (normal, hover and pressed frames side by side), the check
// box (unchecked and checked frames side by side) and the logos that the credits show.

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
void DrawCompanyLogo(CCanvas& canvas, CAssetContext& context);
void DrawGameLogo(CCanvas& canvas, CAssetContext& context);
void DrawEditionBadge(CCanvas& canvas, CAssetContext& context);

}  // namespace AssetGen
}  // namespace ORN
