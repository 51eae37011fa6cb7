#include "Engine/Render/RenderClipper.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "Engine/LowLevelEngine.h"
#include "Log/ErrorReport.h"
#include "lle/lle.h"

namespace ORN {
namespace {

std::deque<lleRect>& ClippingRects() {
  static std::deque<lleRect> rects;
  return rects;
}

// Clipping to the whole target.
const lleRect kWholeTarget(0.0f, 0.0f, 0.0f, 0.0f);

// Coordinates far beyond any target are held to this, so that rectangles a script gave
// with huge or infinite numbers convert to whole pixels soundly.
constexpr float kFarCoordinate = 16777216.0f;

float HeldCoordinate(float value) { return std::min(std::max(value, -kFarCoordinate), kFarCoordinate); }

void Apply(const lleRect& r, bool wholeTarget) {
  LLE* lle = GetLowLevelEngine();
  if (!lle) return;
  const bool numbers = !std::isnan(r.x1) && !std::isnan(r.y1) && !std::isnan(r.x2) && !std::isnan(r.y2);
  const float left = HeldCoordinate(std::min(r.x1, r.x2));
  const float top = HeldCoordinate(std::min(r.y1, r.y2));
  const int width = numbers ? static_cast<int>(HeldCoordinate(std::max(r.x1, r.x2)) - left) : 0;
  const int height = numbers ? static_cast<int>(HeldCoordinate(std::max(r.y1, r.y2)) - top) : 0;
  if (!wholeTarget && (width == 0 || height == 0)) {
    // An empty rectangle shows nothing; a zero width would mean the whole target to the
    // low-level engine, so ask for a rectangle that lies entirely off the target.
    lle->Gfx_SetClipping(-1, -1, 1, 1, false);
    return;
  }
  lle->Gfx_SetClipping(static_cast<int>(HeldCoordinate(r.x1)), static_cast<int>(HeldCoordinate(r.y1)), width, height,
                       false);
}

}  // namespace

void CRenderClipper::SetClippingRect(float x, float y, float w, float h) {
  clippingRect_ = lleRect(x, y, x + w, y + h);
  isSet_ = true;
}

void CRenderClipper::AssignClippingRect(const CRenderClipper* other) {
  ORN_ASSERT(other, "");
  if (!other) return;
  isSet_ = other->isSet_;
  clippingRect_ = other->clippingRect_;
}

void CRenderClipper::BeginClipping() {
  if (!isSet_) return;
  auto& rects = ClippingRects();
  if (rects.empty() || rects.back() != clippingRect_) Apply(clippingRect_, false);
  rects.push_back(clippingRect_);
}

void CRenderClipper::EndClipping() {
  if (!isSet_) return;
  auto& clippingRects = ClippingRects();
  ORN_ASSERT(!clippingRects.empty(), "");
  if (!clippingRects.empty()) clippingRects.pop_back();
  const bool wholeTarget = clippingRects.empty();
  const lleRect top = wholeTarget ? kWholeTarget : clippingRects.back();
  // An empty rectangle of our own was applied as "nothing", never as the whole target.
  const bool ownEmpty = clippingRect_.GetWidth() < 1.0f || clippingRect_.GetHeight() < 1.0f;
  if (top != clippingRect_ || (wholeTarget && ownEmpty)) Apply(top, wholeTarget);
}

std::size_t CRenderClipper::ClippingDepth() { return ClippingRects().size(); }

void CRenderClipper::RestoreClipping() {
  const auto& rects = ClippingRects();
  if (rects.empty()) {
    Apply(kWholeTarget, true);
  } else {
    Apply(rects.back(), false);
  }
}

}  // namespace ORN
