// Drawing the text: the font takes this object's look for the draw, the text is placed by
// its alignment at the object's position or in its border box, and the font's look is
// put back.

#include <cmath>

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Widgets/TextObject.h"
#include "Engine/Widgets/WidgetDrawing.h"
#include "Font/Font.h"
#include "Font/FontStateGuard.h"
#include "Log/ErrorReport.h"
#include "lle/lle.h"

namespace ORN {
namespace {

constexpr float kPi = 3.1415927f;

// The adaptive scale of one axis of the background: the text's extent over the
// background's. A background of no extent is not stretched (no infinite scale).
float StretchOf(float text, float background) {
  const float scale = text / background;
  return std::isfinite(scale) ? scale : 1.0f;
}

// Puts the view transform back to the identity when the draw set one, however it ends.
class CTransformScope {
 public:
  CTransformScope() = default;
  ~CTransformScope() {
    if (lle_) lle_->Gfx_SetTransform(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  CTransformScope(const CTransformScope&) = delete;
  CTransformScope& operator=(const CTransformScope&) = delete;

  // Rotation (radians) about (0, 0), then the move to (x, y).
  void Set(float x, float y, float rotation) {
    lle_ = GetLowLevelEngine();
    if (lle_) lle_->Gfx_SetTransform(0.0f, 0.0f, x, y, rotation, 1.0f, 1.0f);
  }

 private:
  LLE* lle_ = nullptr;
};

}  // namespace

void CTextObject::Render() {
  if (text_.empty() || !font_) return;
  CFont& font = *font_;
  const CFontStateGuard guard(font);
  font.SetScale(GetScreenScale() * guard.GetSavedScale() * scale_);
  if (spacing_) font.SetLineSpacing(*spacing_);
  const float opacity = GetScreenOpacity();
  font.SetColor(ScaleAlpha(currentColor_, opacity));
  font.SetBlendMode(blendMode_);
  if (HasBorderBox()) {
    RenderInBorderBox(font, opacity);
  } else {
    RenderFree(font, opacity);
  }
}

void CTextObject::RenderInBorderBox(CFont& font, float) {
  if (maxWidth_ != 0.0f) ORN_REPORT_ERROR("AutoScaling allowed only if border size not set.");
  const float halfTracking = font.GetTracking() * font.GetScale() * 0.5f;
  float x = GetScreenX() + halfTracking;
  const float y = GetScreenY();
  const float width = GetScreenScaleX() * borderWidth_;
  const float height = GetScreenScaleY() * borderHeight_;
  // A centred text is centred on the object's position.
  if (alignment_ & ETextAlignment::ALIGN_CENTER) x -= width * 0.5f;
  font.RenderInBox(x, y, width, height, alignment_, text_);
}

void CTextObject::RenderFree(CFont& font, float opacity) {
  if (alignment_ & ETextAlignment::ALIGN_JUSTIFY) ORN_REPORT_ERROR("ALIGN_JUSTIFY allowed only if border size was set");
  ApplyAutoScaling(font);
  const float halfTracking = font.GetTracking() * font.GetScale() * 0.5f;
  float x = GetScreenX() + halfTracking;
  float y = GetScreenY();
  CTransformScope transform;
  const float angle = GetScreenAngle();
  if (angle != 0.0f) {
    // The text turns about its position, the way sprites turn at the same angle.
    transform.Set(x, y, -angle * kPi / 180.0f);
    x = y = 0.0f;
  }
  const int vertical = alignment_ & ETextAlignment::VERTICAL_MASK;
  const float height = font.GetStringHeight(text_);
  if (vertical == ETextAlignment::ALIGN_VCENTER) {
    y -= height * 0.5f;
  } else if (vertical == ETextAlignment::ALIGN_BOTTOM) {
    y -= height;
  }
  if (backgroundAnimation_) RenderBackground(x, y, halfTracking, opacity, font);
  font.Render(x, y, alignment_, text_);
}

void CTextObject::RenderBackground(float x, float y, float halfTracking, float opacity, const CFont& font) {
  CAnimation& background = *backgroundAnimation_;
  const CSpriteColorScope colour(background, ScaleAlpha(currentColor_, opacity));
  const float textHeight = font.GetStringHeight(text_);
  const float textWidth = font.GetStringWidth(text_, true);
  const int horizontal = alignment_ & ETextAlignment::HORIZONTAL_MASK;
  float bx = -halfTracking;
  if (horizontal == ETextAlignment::ALIGN_LEFT) {
    bx += textWidth * 0.5f;
  } else if (horizontal == ETextAlignment::ALIGN_RIGHT) {
    bx -= textWidth * 0.5f;
  }
  bx += backgroundOffsetX_;
  const float by = textHeight * 0.5f + backgroundOffsetY_;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  if (adaptiveBackgroundScale_) {
    scaleX = StretchOf(textWidth, backgroundWidth_);
    scaleY = StretchOf(textHeight, backgroundHeight_);
  }
  background.RenderEx(x + bx, y + by, 0.0f, backgroundScaleX_ * scaleX, backgroundScaleY_ * scaleY);
}

void CTextObject::ApplyAutoScaling(CFont& font) const {
  const float scale = font.GetScale();
  float widthScale = scale;
  if (maxWidth_ > 0.0f) {
    const float width = font.GetStringWidth(text_, true);
    if (width > maxWidth_) widthScale = maxWidth_ * scale / width;
  }
  if (maxHeight_ > 0.0f) {
    const float height = font.GetStringHeight(text_);
    if (height > maxHeight_) {
      const float heightScale = maxHeight_ * scale / height;
      font.SetScale(widthScale < heightScale ? widthScale : heightScale);
      return;
    }
  }
  font.SetScale(widthScale);
}

}  // namespace ORN
