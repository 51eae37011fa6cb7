#pragma once
// Fonts are shared by everyone who draws with the same file, so a user that draws or
// measures differently (another scale, colour, blend mode, tracking or line spacing)
// changes the shared font for the length of one call and puts it back. The guard saves
// those five values when it is made and restores them when it goes, however the scope
// ends.

#include <cstdint>

#include "lle/lleFont.h"

namespace ORN {

class CFontStateGuard {
 public:
  explicit CFontStateGuard(lleFont& font)
      : font_(font),
        scale_(font.GetScale()),
        tracking_(font.GetTracking()),
        lineSpacing_(font.GetLineSpacing()),
        colour_(font.GetColor()),
        blend_(font.GetBlendMode()) {}
  ~CFontStateGuard() {
    font_.SetBlendMode(blend_);
    font_.SetScale(scale_);
    font_.SetColor(colour_);
    font_.SetTracking(tracking_);
    font_.SetLineSpacing(lineSpacing_);
  }
  CFontStateGuard(const CFontStateGuard&) = delete;
  CFontStateGuard& operator=(const CFontStateGuard&) = delete;

  // The values as they were when the guard was made.
  float GetSavedScale() const { return scale_; }
  std::uint32_t GetSavedColor() const { return colour_; }

 private:
  lleFont& font_;
  float scale_;
  float tracking_;
  float lineSpacing_;
  std::uint32_t colour_;
  int blend_;
};

}  // namespace ORN
