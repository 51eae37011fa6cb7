/*
 * Draws a sprite stretched over a rectangle at a passing opacity: each corner's alpha is scaled
 * for that one draw, and the scope's destructor then restores the four saved colours.
 */
#include "Engine/Widgets/WidgetDrawing.h"

#include "lle/lleRect.h"

namespace ORN {

CSpriteOpacityScope::CSpriteOpacityScope(lleSprite& sprite, float opacity) : sprite_(sprite) {
  for (int corner = 0; corner < 4; ++corner) {
    colours_[corner] = sprite.GetColor(corner);
    // Only alpha changes: 200 at opacity 0.5 becomes 100.
    sprite.SetCornerColor(corner, ScaleAlpha(colours_[corner], opacity));
  }
}

CSpriteOpacityScope::~CSpriteOpacityScope() {
  for (int corner = 0; corner < 4; ++corner) sprite_.SetCornerColor(corner, colours_[corner]);
}

void DrawStretched(lleSprite& sprite, const lleRect& rect, float opacity) {
  const CSpriteOpacityScope alpha(sprite, opacity);
  sprite.RenderInRect(rect.GetMinX(), rect.GetMinY(), rect.GetMaxX(), rect.GetMaxY());
}

}  // namespace ORN
