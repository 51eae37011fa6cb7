/*
 * Keeps a checked flag and two held animations, and lets the flag choose which one Render draws.
 * Both setters go through SetAnimation, which releases the former animation before it adopts the
 * next.
 */
#include "Engine/Widgets/CheckBox.h"

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Widgets/WidgetDrawing.h"

namespace ORN {

CCheckBox::CCheckBox() : CWidgetObject(nullptr) {}

CCheckBox::~CCheckBox() {
  ReleaseAnimation(offAnimation_);
  offAnimation_ = nullptr;
  ReleaseAnimation(onAnimation_);
  onAnimation_ = nullptr;
}

CCheckBox* CCheckBox::Create() {
  auto* box = new CCheckBox();
  box->Init();
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(box);
  return box;
}

void CCheckBox::SetAnimation(CAnimation*& field, CAnimation* animation) {
  // Setting the held animation again must stop here, or the release below would give up the very
  // object that is then adopted.
  if (animation == field) return;
  CAnimation* old = field;
  field = nullptr;
  ReleaseAnimation(old);
  field = AdoptAnimation(animation, GetFullName());
}

void CCheckBox::OnLeftButton(bool down) {
  if (IsPaused() || !IsEnabled()) return;
  if (!down) {
    const lleVector mouse = GetFrameMousePosition();
    // The hit test uses the mouse position of this frame, so letting go outside the box leaves the
    // state as it was.
    if (HitTest(mouse.x, mouse.y)) checked_ = !checked_;
  }
  CWidgetObject::OnLeftButton(down);
}

void CCheckBox::Render() {
  if (checked_ && onAnimation_) {
    const float factor = IsEnabled() ? 1.0f : kDisabledAlpha;
    const std::uint32_t own = onAnimation_->GetColor(0);
    const CSpriteColorScope colour(*onAnimation_, ScaleAlpha(own, GetScreenOpacity() * factor));
    onAnimation_->Render(GetScreenX(), GetScreenY());
  } else if (offAnimation_) {
    offAnimation_->Render(GetScreenX(), GetScreenY());
  }
}

}  // namespace ORN
