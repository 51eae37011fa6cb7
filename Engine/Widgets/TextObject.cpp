/*
 * Holds a text with its font, colours, background animation and layout limits, and measures
 * strings as the object would show them. The font comes from the shared resource manager, so
 * measuring changes its scale and spacing only under a guard that puts them back. Without a font,
 * the measuring methods report it and give 0. Hovering switches the current colour between the
 * base and the highlight colour.
 */
#include "Engine/Widgets/TextObject.h"

#include <cmath>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/SharedResources.h"
#include "Font/Font.h"
#include "Font/FontStateGuard.h"
#include "Helpers/PathText.h"
#include "Helpers/StringUtilities.h"
#include "Log/ErrorReport.h"
#include "Management/ResourceManagement/ResourceManager.h"

namespace ORN {
namespace {

// Gives an empty pointer when there is no resource manager, so callers test the result before
// reading the font's colour.
FontPtr SharedFont(const std::string& fontFileName) {
  CResourceManager* resources = GetSharedResources();
  if (!resources) {
    ORN_ASSERT(resources, "no resource manager for the font " + fontFileName);
    return FontPtr();
  }
  return resources->GetFont(FS::FromAnsi(fontFileName));
}

}  // namespace

CTextObject::CTextObject(const std::string& name) : CWidgetObject(nullptr) {
  name_ = name.empty() ? kDefaultName : name;
  SetIgnoreHitTest(true);
}

CTextObject::~CTextObject() {
  ReleaseAnimation(backgroundAnimation_);
  backgroundAnimation_ = nullptr;
}

CTextObject* CTextObject::Create(const std::string& fontFileName, const std::string& text) {
  auto* object = new CTextObject(std::string());
  object->Init();
  object->font_ = SharedFont(fontFileName);
  if (object->font_) object->color_ = object->font_->GetColor();
  object->SetText(text);
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(object);
  return object;
}

void CTextObject::SetFont(const std::string& fontFileName) { SetFont(SharedFont(fontFileName)); }

// A new font overwrites all three colours with its own, so colours of the caller's choice have to
// be set after it. An empty pointer leaves the colours alone.
void CTextObject::SetFont(const FontPtr& font) {
  font_ = font;
  if (!font_) return;
  color_ = highlightColor_ = currentColor_ = font_->GetColor();
}

void CTextObject::SetText(const std::string& text) { text_ = PrepareText(text); }

void CTextObject::SetColor(std::uint32_t colour) { color_ = currentColor_ = colour; }

std::uint32_t CTextObject::ParseColor(const std::string& colour) { return ParseHexString(colour); }

void CTextObject::SetBackgroundAnimation(CAnimation* animation) {
  // The animation already held is not released, which would destroy the one about to be used; it
  // only starts again from its first frame below.
  if (animation != backgroundAnimation_) {
    ReleaseAnimation(backgroundAnimation_);
    backgroundAnimation_ = AdoptAnimation(animation, GetFullName());
  }
  if (!backgroundAnimation_) {
    backgroundWidth_ = backgroundHeight_ = 0.0f;
    return;
  }
  backgroundAnimation_->SetMode(llePlayMode::Loop);
  backgroundAnimation_->SetFrame(0);
  backgroundWidth_ = backgroundAnimation_->GetWidth();
  backgroundHeight_ = backgroundAnimation_->GetHeight();
  backgroundAnimation_->Play();
}

void CTextObject::AdjustBackgroundAnimation(float scaleX, float scaleY, float offsetX, float offsetY) {
  backgroundScaleX_ = scaleX;
  backgroundScaleY_ = scaleY;
  backgroundOffsetX_ = offsetX;
  backgroundOffsetY_ = offsetY;
}

// The parent's position is added once, at the call: with the parent at (100, 50), the point (10,
// 5) becomes (110, 55). If the parent moves later, this has to be called again.
void CTextObject::EnableClipping(float x, float y, float width, float height) {
  const float parentX = parent_ ? parent_->GetScreenX() : 0.0f;
  const float parentY = parent_ ? parent_->GetScreenY() : 0.0f;
  SetClippingRect(parentX + x, parentY + y, width, height);
}

void CTextObject::EnableAutoScaling(float maxWidth, float maxHeight) {
  maxWidth_ = maxWidth;
  maxHeight_ = maxHeight;
}

void CTextObject::SetBorderSize(float width, float height) {
  borderWidth_ = width;
  borderHeight_ = height;
}

// Exactly -1 in either size means no box; a size of 0 still counts as one.
bool CTextObject::HasBorderBox() const { return borderWidth_ != -1.0f && borderHeight_ != -1.0f; }

void CTextObject::Update(float seconds, SMouseHitContext& context) {
  CWidgetObject::Update(seconds, context);
  // A hidden object's background stands still and goes on from the same frame when shown again.
  if (backgroundAnimation_ && IsVisible()) backgroundAnimation_->Update(seconds);
}

void CTextObject::OnMouseOver(bool over) {
  if (IsPaused()) return;
  currentColor_ = over ? highlightColor_ : color_;
}

CFont* CTextObject::FontForMeasuring() const {
  ORN_ASSERT(font_, "");
  return font_.get();
}

float CTextObject::GetMeasuringScale() const {
  return font_ ? GetScreenScale() * font_->GetScale() * scale_ : 0.0f;
}

void CTextObject::SetMeasuringState(CFont& font) const {
  // The measuring scale contains the font's current scale, so this may run only once per guard.
  // With screen scale 1.5, font scale 0.8 and factor 2 it sets 2.4; a second run would start from
  // 2.4 instead of 0.8.
  font.SetScale(GetMeasuringScale());
  if (spacing_) font.SetLineSpacing(*spacing_);
}

// Multiplies by the scale instead of setting it on the font, so no guard is needed; line spacing
// plays no part.
float CTextObject::GetOneLineHeight() const {
  const CFont* font = FontForMeasuring();
  return font ? font->GetHeight() * GetMeasuringScale() : 0.0f;
}

float CTextObject::GetHeight(const std::string& text) const {
  CFont* font = FontForMeasuring();
  if (!font) return 0.0f;
  const CFontStateGuard guard(*font);
  SetMeasuringState(*font);
  return font->GetStringHeight(text);
}

float CTextObject::GetWidth(const std::string& text) const {
  CFont* font = FontForMeasuring();
  if (!font) return 0.0f;
  const CFontStateGuard guard(*font);
  SetMeasuringState(*font);
  return font->GetStringWidth(text, true);
}

float CTextObject::GetSpacing() const {
  // A spacing set on the object wins, even 0, and needs no font.
  if (spacing_) return *spacing_;
  const CFont* font = FontForMeasuring();
  return font ? font->GetLineSpacing() : 0.0f;
}

}  // namespace ORN
