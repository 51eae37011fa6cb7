/*
 * Shows a column of named items from the first one down, without scrolling, and lets the player
 * choose one by mouse or arrow keys. The selected index links the parts: OnLeftButton and Update
 * change it through Pick and then send the widget action, while SetSelectedPos changes it
 * silently. Render draws the other visible items in the item font, then the selected one in the
 * select font with its animation on top. Fonts are fetched on first use, and the animation's width
 * can follow the selected name.
 */
#include "Engine/Widgets/ListboxObject.h"

#include <cmath>

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Widgets/WidgetDrawing.h"
#include "Engine/Widgets/WidgetFont.h"
#include "Font/Font.h"
#include "Font/FontStateGuard.h"
#include "Log/ErrorReport.h"
#include "lle/lle.h"

namespace ORN {

CListboxObject::CListboxObject() : CWidgetObject(nullptr) { SetName("ListBox"); }

CListboxObject::~CListboxObject() {
  RemoveAllItems();
  ReleaseAnimation(selectAnimation_);
  selectAnimation_ = nullptr;
}

CListboxObject* CListboxObject::Create() {
  auto* list = new CListboxObject();
  list->Init();
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(list);
  return list;
}

// Centres the rectangle on the screen position: at (200, 100) a size of 80 by 40 starts at (160,
// 80). OnLeftButton counts lines from the rectangle's top and ItemTextY from the position minus
// half the height, so clicks match the drawn lines while the two share a centre.
void CListboxObject::SetRectSize(float width, float height) {
  const float x = GetScreenX();
  const float y = GetScreenY();
  SetRect(x - width * 0.5f, y - height * 0.5f, width, height);
}

// Overwrites the select font's name too, so a different select font has to be set after this call.
void CListboxObject::SetFontName(const std::string& fileName) {
  fontName_ = fileName;
  selectFontName_ = fileName;
  itemFont_.reset();
  selectFont_.reset();
}

void CListboxObject::SetSelectFontName(const std::string& fileName) {
  selectFontName_ = fileName;
  selectFont_.reset();
}

// Fetched on first use after a name change. A failed fetch leaves the pointer empty, so the next
// call tries again.
CFont* CListboxObject::ItemFont() const {
  if (!itemFont_) itemFont_ = GetWidgetFont(fontName_);
  return itemFont_.get();
}

CFont* CListboxObject::SelectFont() const {
  if (selectFontName_.empty()) return ItemFont();
  if (!selectFont_) selectFont_ = GetWidgetFont(selectFontName_);
  return selectFont_.get();
}

void CListboxObject::SetLineHeight(float height) {
  ORN_ASSERT(height > 0, "");
  lineHeight_ = height;
}

float CListboxObject::GetLineHeight() const {
  ORN_ASSERT(lineHeight_ > 0, "");
  return lineHeight_;
}

// Items with an empty name are dropped silently; repeated names and ids are accepted.
void CListboxObject::AddItem(const std::string& name, std::uint32_t id) {
  if (!name.empty()) items_.push_back(SItem{id, name});
}

void CListboxObject::RemoveAllItems() {
  selectedPos_ = kNoSelection;
  items_.clear();
}

// An index past the end keeps the former selection. Unlike a choice by the player, this neither
// plays the animation nor sends the action.
void CListboxObject::SetSelectedPos(std::size_t index) {
  if (index < items_.size()) selectedPos_ = static_cast<std::uint32_t>(index);
  UpdateAdaptiveScale();
}

std::string CListboxObject::GetSelectedName() const {
  return selectedPos_ < items_.size() ? items_[selectedPos_].name : std::string();
}

// The comparison is strict: a height of 110 with lines of 20 gives 5.5 and room for five items,
// while a height of exactly 100 gives four. The negated test also catches a line height that is
// not a number.
std::size_t CListboxObject::GetVisibleItemCount() const {
  if (!(lineHeight_ > 0.0f)) return 0;
  const float lines = GetRect().GetHeight() / lineHeight_;
  std::size_t count = 0;
  while (count < items_.size() && static_cast<float>(count + 1) < lines) ++count;
  return count;
}

void CListboxObject::SetSelectAnimation(CAnimation* animation) {
  ReplaceHeldAnimation(selectAnimation_, animation, GetFullName());
  if (!selectAnimation_) return;
  selectAnimation_->SetAllColors(0xFFFFFFFFu);
  selectAnimation_->SetMode(llePlayMode::Forward);  // direction 1, first frame
  selectAnimation_->SetFrame(0);
}

void CListboxObject::AdjustSelectAnimation(float scaleX, float scaleY, float offsetX, float offsetY) {
  selectScaleX_ = scaleX;
  selectScaleY_ = scaleY;
  selectOffsetX_ = offsetX;
  selectOffsetY_ = offsetY;
}

void CListboxObject::EnableAdaptiveSelectAnimationScale(float minWidth, float normalizedWidth, float maxWidth) {
  ORN_ASSERT(minWidth > 0, "");
  ORN_ASSERT(minWidth <= normalizedWidth, "");
  ORN_ASSERT(normalizedWidth <= maxWidth, "");
  minWidth_ = minWidth;
  normalizedWidth_ = normalizedWidth;
  maxWidth_ = maxWidth;
  adaptiveScaleEnabled_ = true;
  UpdateAdaptiveScale();
}

void CListboxObject::EnableAdaptiveSelectAnimationScale(const std::string& minText, const std::string& normalizedText,
                                                        const std::string& maxText) {
  // The texts are measured once, with the select font and the scales of this moment, so set those
  // first. Without a font the widths are 0 and fail the check on the minimum.
  EnableAdaptiveSelectAnimationScale(MeasureTextWidth(minText), MeasureTextWidth(normalizedText),
                                     MeasureTextWidth(maxText));
}

// Clamps the selected name's width, then divides by the normal width. With limits 50, 100 and 200,
// a name 150 wide gives 1.5 and one 300 wide gives 2. Without an animation or a valid selection
// the former scale stays.
void CListboxObject::UpdateAdaptiveScale() {
  if (!selectAnimation_ || selectedPos_ >= items_.size()) return;
  float width = MeasureTextWidth(items_[selectedPos_].name);
  if (width < minWidth_) width = minWidth_;
  if (width > maxWidth_) width = maxWidth_;
  if (normalizedWidth_ != 0.0f) adaptiveScale_ = width / normalizedWidth_;  // reported when set
}

// Contains the font's current scale, so applying the result twice compounds it: 0.5 with a screen
// scale of 2 and a list scale of 1.5 gives 1.5, and a second pass would give 4.5.
float CListboxObject::ListFontScale(const CFont& font) const { return font.GetScale() * GetScreenScale() * fontScale_; }

float CListboxObject::MeasureTextWidth(const std::string& text) const {
  CFont* font = SelectFont();
  if (!font) return 0.0f;
  const CFontStateGuard look(*font);
  font->SetScale(ListFontScale(*font));
  return font->GetStringWidth(text, true);
}

float CListboxObject::ItemTextY(const CFont& font, std::size_t line, const std::string& name) const {
  const float top = GetScreenY() - GetRect().GetHeight() * 0.5f;
  return top + static_cast<float>(line) * lineHeight_ + lineHeight_ * 0.5f - font.GetStringHeight(name) * 0.5f;
}

void CListboxObject::Render() {
  if (items_.empty()) return;
  CFont* font = ItemFont();
  if (!font) {
    ORN_ASSERT(font, "");
    return;
  }
  const CFontStateGuard itemLook(*font);
  const std::uint32_t colour = ScaleAlpha(0xFFFFFFFFu, GetScreenOpacity());
  font->SetScale(ListFontScale(*font));
  font->SetColor(colour);

  const float x = GetScreenX();
  const std::size_t shown = GetVisibleItemCount();
  for (std::size_t line = 0; line < shown; ++line) {
    if (line == selectedPos_) continue;
    const std::string& name = items_[line].name;
    font->Render(x, ItemTextY(*font, line, name), lleAlign::Center, name);
  }
  // A selection below the last visible line is kept but not drawn.
  if (selectedPos_ >= shown) return;

  CFont* selectFont = SelectFont();
  if (!selectFont) {
    ORN_ASSERT(selectFont, "");
    return;
  }
  // Its own scale stays: it has the list's scale only when it is the item font.
  const CFontStateGuard selectLook(*selectFont);
  selectFont->SetColor(colour);
  const std::string& name = items_[selectedPos_].name;
  const float top = ItemTextY(*selectFont, selectedPos_, name);
  selectFont->Render(x, top, lleAlign::Center, name);
  if (selectAnimation_) {
    selectAnimation_->SetAllColors(colour);
    // The adaptive factor stretches the width alone; the height keeps the scale from
    // AdjustSelectAnimation.
    const float scaleX = selectScaleX_ * (adaptiveScaleEnabled_ ? adaptiveScale_ : 1.0f);
    selectAnimation_->RenderEx(x + selectOffsetX_, top + selectFont->GetStringHeight(name) * 0.5f + selectOffsetY_,
                               0.0f, scaleX, selectScaleY_);
  }
}

// Does not check the index, so callers must pass one that exists. Sending the action is also left
// to them.
void CListboxObject::Pick(std::size_t index) {
  selectedPos_ = static_cast<std::uint32_t>(index);
  if (selectAnimation_) selectAnimation_->Play();
  UpdateAdaptiveScale();
}

void CListboxObject::OnLeftButton(bool down) {
  if (!down) return;
  const float offset = GetFrameMousePosition().y - GetRect().GetMinY();
  if (lineHeight_ > 0.0f && offset >= 0.0f) {
    const float line = std::floor(offset / lineHeight_);
    if (line < static_cast<float>(GetVisibleItemCount())) {
      const auto index = static_cast<std::size_t>(line);
      if (index != selectedPos_) Pick(index);
    }
  }
  // Sent on each press, even when it hits the selected line or no item.
  SendAction();
}

void CListboxObject::Update(float seconds, SMouseHitContext& context) {
  CWidgetObject::Update(seconds, context);
  if (!IsAlive()) return;
  // Runs before the input check, so the animation keeps moving while another widget holds the
  // input.
  if (selectAnimation_) selectAnimation_->Update(seconds);
  if (context.inputOwner && context.inputOwner != this) return;
  LLE* lle = GetLowLevelEngine();
  if (!lle) return;
  // No selection counts as the line before the first.
  const std::size_t below = selectedPos_ == kNoSelection ? 0 : std::size_t{selectedPos_} + 1;
  // The bound is the full item count, so the keys can select items below the visible lines. If
  // both keys are down, Down wins unless the last item is selected.
  if (lle->Input_KeyDown(kDownKey) && below < items_.size()) {
    Pick(below);
  } else if (lle->Input_KeyDown(kUpKey) && selectedPos_ != kNoSelection && selectedPos_ > 0) {
    Pick(selectedPos_ - 1);
  } else {
    // No move means no action, unlike a mouse press.
    return;
  }
  SendAction();
}

}  // namespace ORN
