#pragma once
// What the widgets share to draw their animations in a colour of the moment: the
// animation's corner colours are changed for one draw and put back afterwards.

#include <cstdint>

#include "lle/lleNumbers.h"
#include "lle/lleSprite.h"

namespace ORN {

// The colour with its alpha multiplied by the factor, truncated toward zero and kept in
// 0..255 (a factor that is not a number gives 0).
inline std::uint32_t ScaleAlpha(std::uint32_t colour, float factor) {
  int alpha = lleTruncToInt(static_cast<float>(colour >> 24) * factor);
  if (alpha < 0) alpha = 0;
  if (alpha > 255) alpha = 255;
  return (colour & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24);
}

// Red, green and blue all equal to the grey level, with the alpha given.
inline std::uint32_t GreyWithAlpha(std::uint32_t grey, std::uint32_t alphaFrom) {
  return (alphaFrom & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
}

// Gives the sprite's four corners one colour while it lives; afterwards all four take the
// colour that the first corner had before.
class CSpriteColorScope {
 public:
  CSpriteColorScope(lleSprite& sprite, std::uint32_t colour) : sprite_(sprite), saved_(sprite.GetColor(0)) {
    sprite_.SetAllColors(colour);
  }
  ~CSpriteColorScope() { sprite_.SetAllColors(saved_); }
  CSpriteColorScope(const CSpriteColorScope&) = delete;
  CSpriteColorScope& operator=(const CSpriteColorScope&) = delete;

  // The first corner's colour before the scope.
  std::uint32_t GetSaved() const { return saved_; }

 private:
  lleSprite& sprite_;
  std::uint32_t saved_;
};

}  // namespace ORN
