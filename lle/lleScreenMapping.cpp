/*
 * Converts points, viewports and mouse speed between window, full-screen and logical sizes. Each
 * size setter refreshes the cached ratios and letterbox values, and the const conversions only
 * read them, so they always match the sizes last set. The letterbox maps a screen position to a
 * logical one as scale * position + offset, and the reverse conversion undoes that.
 */
#include "lle/lleScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace {

// Drops the fraction towards zero: at a ratio of 0.5, 3 becomes 1 and -3 becomes -1.
int Scale(int value, float ratio) { return static_cast<int>(static_cast<float>(value) * ratio); }

// A zero divisor gives 1, so a size of zero never leads to a division by zero here.
float Ratio(int a, int b) { return b != 0 ? static_cast<float>(a) / static_cast<float>(b) : 1.0f; }

}  // namespace

void lleScreenMapping::SetWindowSize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  // The aspect does not depend on the window, so it need not be computed again.
  Recompute();
}

void lleScreenMapping::SetFullScreenSize(int width, int height) {
  fullScreenWidth_ = width;
  fullScreenHeight_ = height;
  // Must run before Recompute, which picks the side of the bars from aspect_.
  RecomputeAspect();
  Recompute();
}

void lleScreenMapping::SetLogicalSize(int width, int height) {
  logicalWidth_ = width;
  logicalHeight_ = height;
  RecomputeAspect();
  Recompute();
}

void lleScreenMapping::RecomputeAspect() {
  const float quotient = Ratio(logicalWidth_, logicalHeight_) / Ratio(fullScreenWidth_, fullScreenHeight_);
  // Cutting to thousandths lets nearly equal shapes count as equal, but only from above: 1.0004
  // becomes 1, while 0.9996 becomes 0.999 and still gets side bars.
  aspect_ = std::trunc(1000.0f * quotient) / 1000.0f;
}

void lleScreenMapping::Recompute() {
  logicalPerWindowX_ = Ratio(logicalWidth_, windowWidth_);
  logicalPerWindowY_ = Ratio(logicalHeight_, windowHeight_);
  windowPerLogicalX_ = Ratio(windowWidth_, logicalWidth_);
  windowPerLogicalY_ = Ratio(windowHeight_, logicalHeight_);
  logicalPerFullScreenX_ = Ratio(logicalWidth_, fullScreenWidth_);
  logicalPerFullScreenY_ = Ratio(logicalHeight_, fullScreenHeight_);
  fullScreenPerLogicalX_ = Ratio(fullScreenWidth_, logicalWidth_);
  fullScreenPerLogicalY_ = Ratio(fullScreenHeight_, logicalHeight_);

  const float lw = static_cast<float>(logicalWidth_);
  const float lh = static_cast<float>(logicalHeight_);
  const float fw = static_cast<float>(fullScreenWidth_);
  const float fh = static_cast<float>(fullScreenHeight_);
  if (aspect_ < 1.0f) {
    // Bars left and right.
    const float pictureWidth = lh != 0.0f ? lw * fh / lh : fw;
    // Logical units per screen pixel. For 1024x768 on a 1920x1080 screen the picture is 1440 wide
    // and the scale about 0.711.
    letterboxScale_ = pictureWidth != 0.0f ? lw / pictureWidth : 1.0f;
    // One bar's width in logical units, negated, so that the picture's left edge maps to 0: in
    // that example the bar is 240 pixels and the offset about -170.7.
    letterboxOffsetX_ = -letterboxScale_ * (fw - pictureWidth) * 0.5f;
    letterboxOffsetY_ = 0.0f;
  } else {
    // Bars above and below, or none.
    const float pictureHeight = lw != 0.0f ? lh * fw / lw : fh;
    // For 1024x768 on 1280x1024 the picture is 960 high, the scale 0.8 and the offset -25.6, which
    // puts screen row 32 at logical row 0.
    letterboxScale_ = pictureHeight != 0.0f ? lh / pictureHeight : 1.0f;
    letterboxOffsetY_ = -letterboxScale_ * (fh - pictureHeight) * 0.5f;
    letterboxOffsetX_ = 0.0f;
  }
}

void lleScreenMapping::WindowToGame(int& x, int& y) const {
  x = Scale(x, logicalPerWindowX_);
  y = Scale(y, logicalPerWindowY_);
}

void lleScreenMapping::GameToWindow(int& x, int& y) const {
  x = Scale(x, windowPerLogicalX_);
  y = Scale(y, windowPerLogicalY_);
}

void lleScreenMapping::FullScreenToGame(int& x, int& y) const {
  x = Scale(x, logicalPerFullScreenX_);
  y = Scale(y, logicalPerFullScreenY_);
}

void lleScreenMapping::GameToFullScreen(int& x, int& y) const {
  x = Scale(x, fullScreenPerLogicalX_);
  y = Scale(y, fullScreenPerLogicalY_);
}

void lleScreenMapping::LetterboxedToGame(int& x, int& y) const {
  const float gx = letterboxScale_ * static_cast<float>(x) + letterboxOffsetX_;
  const float gy = letterboxScale_ * static_cast<float>(y) + letterboxOffsetY_;
  // A point on a bar lands on the nearest edge of the game area. The logical size must be at least
  // 1, since std::clamp needs its lower bound not to exceed the upper.
  x = static_cast<int>(std::clamp(gx, 0.0f, static_cast<float>(logicalWidth_ - 1)));
  y = static_cast<int>(std::clamp(gy, 0.0f, static_cast<float>(logicalHeight_ - 1)));
}

void lleScreenMapping::GameToLetterboxed(int& x, int& y) const {
  // Solves the mapping of LetterboxedToGame for the screen position, so the offset comes off
  // before the division by the scale.
  const float sx = (static_cast<float>(x) - letterboxOffsetX_) / letterboxScale_;
  const float sy = (static_cast<float>(y) - letterboxOffsetY_) / letterboxScale_;
  x = static_cast<int>(std::clamp(sx, 0.0f, static_cast<float>(fullScreenWidth_ - 1)));
  y = static_cast<int>(std::clamp(sy, 0.0f, static_cast<float>(fullScreenHeight_ - 1)));
}

void lleScreenMapping::LetterboxViewport(int& x, int& y, int& width, int& height) const {
  // Through the picture's own size on the screen, the one the pointer is mapped through:
  // the bands come out even, and the picture lies where the pointer finds it.
  const float lw = static_cast<float>(logicalWidth_);
  const float lh = static_cast<float>(logicalHeight_);
  const float fw = static_cast<float>(fullScreenWidth_);
  const float fh = static_cast<float>(fullScreenHeight_);
  // Both edges are placed and the size taken between them, so that neighbouring viewports
  // meet without a gap.
  const auto squeeze = [](int& start, int& size, float band, float share) {
    // With a band of 240 and a share of 0.75, a viewport at 0 of width 960 becomes 240 to 960, and
    // its right-hand neighbour starts at 960.
    const int first = static_cast<int>(band + share * static_cast<float>(start));
    const int last = static_cast<int>(band + share * (static_cast<float>(start) + static_cast<float>(size)));
    start = first;
    size = last - first;
  };
  // Only the axis with the bars changes; an aspect of exactly 1 leaves the viewport as it came.
  if (aspect_ < 1.0f && lh != 0.0f && fw != 0.0f) {
    const float pictureWidth = lw * fh / lh;
    squeeze(x, width, (fw - pictureWidth) * 0.5f, pictureWidth / fw);
  } else if (aspect_ > 1.0f && lw != 0.0f && fh != 0.0f) {
    const float pictureHeight = lh * fw / lw;
    squeeze(y, height, (fh - pictureHeight) * 0.5f, pictureHeight / fh);
  }
}

float lleScreenMapping::MouseSpeedFactor() const {
  const float byWidth = Ratio(fullScreenWidth_, logicalWidth_);
  const float byHeight = Ratio(fullScreenHeight_, logicalHeight_);
  // 1024x768 on 1920x1080 gives 1.875 by width and about 1.406 by height, so height is taken.
  return std::fabs(byWidth - 1.0f) < std::fabs(byHeight - 1.0f) ? byWidth : byHeight;
}

int lleScreenMapping::ClampMouseSpeed(int speed) { return std::clamp(speed, 1, 20); }

int lleScreenMapping::ScaledMouseSpeed(int savedSpeed) const {
  // Adding 0.5 rounds to the nearest step before the clamp: at a factor of 1.406 a saved 10
  // becomes 14, and 15 would be 21 but stops at 20.
  return ClampMouseSpeed(static_cast<int>(static_cast<float>(savedSpeed) * MouseSpeedFactor() + 0.5f));
}
