#pragma once
// What the widgets share when they draw their animations: alpha scaled by the widget's
// screen opacity for one draw, and frames stretched over rectangles.

#include <cstdint>

class lleRect;
class lleSprite;

namespace ORN {

// The colour with its alpha multiplied by the opacity, truncated toward zero (0 to 255).
std::uint32_t ScaleAlpha(std::uint32_t colour, float opacity);

// Scales the alpha of the sprite's four corner colours by the opacity while the scope
// lasts, then puts the colours back.
class CSpriteOpacityScope {
 public:
  CSpriteOpacityScope(lleSprite& sprite, float opacity);
  ~CSpriteOpacityScope();
  CSpriteOpacityScope(const CSpriteOpacityScope&) = delete;
  CSpriteOpacityScope& operator=(const CSpriteOpacityScope&) = delete;

 private:
  lleSprite& sprite_;
  std::uint32_t colours_[4];
};

// The sprite's current frame stretched over the rectangle (its corners top-left,
// top-right, bottom-right, bottom-left of the normalised rectangle), alpha scaled by the
// opacity.
void DrawStretched(lleSprite& sprite, const lleRect& rect, float opacity);

}  // namespace ORN
