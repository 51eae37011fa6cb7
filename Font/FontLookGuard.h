#pragma once
// Fonts are shared: whoever changes a font's look for one measure or draw puts it back.

#include <cstdint>

#include "lle/lleFont.h"

namespace ORN {

// Keeps a font's scale, tracking, colour and blend mode and puts them back when the
// scope ends.
class CFontLookGuard {
 public:
  explicit CFontLookGuard(lleFont& font)
      : font_(font),
        scale_(font.GetScale()),
        tracking_(font.GetTracking()),
        colour_(font.GetColor()),
        blend_(font.GetBlendMode()) {}
  ~CFontLookGuard() {
    font_.SetBlendMode(blend_);
    font_.SetScale(scale_);
    font_.SetTracking(tracking_);
    font_.SetColor(colour_);
  }
  CFontLookGuard(const CFontLookGuard&) = delete;
  CFontLookGuard& operator=(const CFontLookGuard&) = delete;

 private:
  lleFont& font_;
  float scale_;
  float tracking_;
  std::uint32_t colour_;
  int blend_;
};

}  // namespace ORN
