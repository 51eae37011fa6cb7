/*
 * Turns the frame's queued key events into edits of one string and draws that string fitted to the
 * rectangle. Update drains the queue, passing each key to HandleKey first and to AddCharacter when
 * it is not a command, then restarts or advances the caret timer. Render sets up the font, shrinks
 * it through FitFontScale and places the text. The input owner in the shared context decides
 * whether the box may read keys at all.
 */
#include "Engine/Widgets/EditTextObject.h"

#include <algorithm>
#include <cmath>

#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Widgets/WidgetDrawing.h"
#include "Engine/Widgets/WidgetFont.h"
#include "Font/Font.h"
#include "Font/FontStateGuard.h"
#include "Helpers/StringUtilities.h"
#include "lle/lle.h"

namespace ORN {

CEditTextObject::CEditTextObject(const std::string& name) : CWidgetObject(nullptr) {
  SetName(name.empty() ? "TextObject" : name);
}

CEditTextObject::~CEditTextObject() = default;

CEditTextObject* CEditTextObject::Create(const std::string& fontFileName) {
  auto* box = new CEditTextObject(std::string());
  box->Init();
  box->font_ = GetWidgetFont(fontFileName);
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(box);
  return box;
}

void CEditTextObject::SetFont(const std::string& fontFileName) { font_ = GetWidgetFont(fontFileName); }

void CEditTextObject::SetColor(const std::string& hexDigits) { color_ = ParseHexString(hexDigits); }

void CEditTextObject::EnableAutoScaling(float width, float height) {
  autoScaleWidth_ = width;
  autoScaleHeight_ = height;
}

void CEditTextObject::Update(float seconds, SMouseHitContext& context) {
  CWidgetObject::Update(seconds, context);
  if (!IsAlive() || !editable_) return;
  if (context.inputOwner && context.inputOwner != this) return;
  LLE* lle = GetLowLevelEngine();
  if (!lle) return;

  const std::string before = text_;
  lleInputEvent event;
  while (lle->Input_GetEvent(&event)) {
    if (event.type != lleInputEventType::KeyDown) continue;
    // Commands come first, so a Backspace or Enter event that also carries a character is not
    // offered to the text as well.
    if (!HandleKey(event.key, context) && event.chr != 0) AddCharacter(static_cast<unsigned char>(event.chr));
    // Enter runs the action, which may destroy the box or make it read-only: the rest of
    // the queue is then left for others.
    if (!IsAlive() || !editable_) break;
  }
  // The contents are compared, not the events: deleting a letter and retyping it within one frame
  // leaves the caret's cycle running.
  caretTimer_ = text_ != before ? 0.01f : caretTimer_ + seconds;
  // Shown in the first half of each period, from every change on.
  caretVisible_ = caretBlinkPeriod_ > 0.0f && std::fmod(2.0f * caretTimer_ / caretBlinkPeriod_, 2.0f) < 1.0f;
}

bool CEditTextObject::HandleKey(int key, SMouseHitContext& context) {
  switch (key) {
    case kBackspaceKey:
      if (!text_.empty()) text_.pop_back();
      return true;
    case kEnterKey:
      SendAction();
      // Claims the input after the action, so that a widget checking the same context later, as
      // the list box does, leaves the keys alone.
      if (IsAlive() && IsAcceptUserInput()) context.inputOwner = this;
      return true;
    default:
      return false;
  }
}

void CEditTextObject::AddCharacter(unsigned char character) {
  // The limit counts bytes, and 0 refuses all typing. A longer text from SetText stays whole but
  // cannot grow by typing.
  if (maxLength_ >= 0 && text_.size() >= static_cast<std::size_t>(maxLength_)) return;
  if (IsEditTextCharacterAccepted(character, accepted_)) text_ += static_cast<char>(character);
}

// The font must already be set to the given scale, since both sizes are measured with it. At scale
// 1, a text 200 wide under a limit of 100 gives 0.5; if it is also 50 high under a limit of 20,
// the smaller 0.4 wins. Text within the limits is not enlarged.
float CEditTextObject::FitFontScale(float scale) const {
  float fitted = scale;
  if (autoScaleWidth_ > 0.0f) {
    const float width = font_->GetStringWidth(text_, true);
    if (width > autoScaleWidth_) fitted = autoScaleWidth_ * scale / width;
  }
  if (autoScaleHeight_ > 0.0f) {
    const float height = font_->GetStringHeight(text_);
    if (height > autoScaleHeight_) fitted = std::min(fitted, autoScaleHeight_ * scale / height);
  }
  return fitted;
}

void CEditTextObject::Render() {
  if (!font_) return;
  CFont& font = *font_;
  const CFontStateGuard look(font);
  if (tracking_) font.SetTracking(*tracking_);
  const float scale = GetScreenScale() * font.GetScale();
  font.SetScale(scale);
  font.SetColor(ScaleAlpha(color_, GetScreenOpacity()));
  font.SetScale(FitFontScale(scale));

  const lleRect& rect = GetRect();
  const float cx = (rect.x1 + rect.x2) * 0.5f;
  const float cy = (rect.y1 + rect.y2) * 0.5f;
  const float y = cy - 0.5f * font.GetHeight() * font.GetScale();
  if (editable_) {
    // Measured without the caret, so the text stays centred while the caret blinks. The
    // width is measured at the drawing scale, which holds the screen scale already.
    const float half = std::trunc(0.5f * font.GetStringWidth(text_, true));
    font.Render(cx - half, y, lleAlign::Left, caretVisible_ ? text_ + "|" : text_);
  } else {
    font.Render(cx, y, lleAlign::Center, text_);
  }
}

}  // namespace ORN
