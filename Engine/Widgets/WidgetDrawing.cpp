#include "Engine/Widgets/WidgetDrawing.h"

#include "lle/lleRect.h"
#include "lle/lleSprite.h"

namespace ORN {

std::uint32_t ScaleAlpha(std::uint32_t colour, float opacity) {
  float alpha = static_cast<float>(colour >> 24) * opacity;
  if (!(alpha > 0.0f)) alpha = 0.0f;  // NaN too
  if (alpha > 255.0f) alpha = 255.0f;
  return (colour & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
}

CSpriteOpacityScope::CSpriteOpacityScope(lleSprite& sprite, float opacity) : sprite_(sprite) {
  for (int corner = 0; corner < 4; ++corner) {
    colours_[corner] = sprite.GetColor(corner);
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
