/*
 * Ties an invisible object to the mouse in both directions. Each update copies the mouse position
 * into the object, and a move from elsewhere is sent back to the engine. A flag raised during the
 * copy tells the two apart.
 */
#include "Engine/Object/MouseWrapperObject.h"

#include "Engine/Engine.h"
#include "Engine/Object/ObjectManager.h"

namespace ORN {

CMouseWrapperObject::CMouseWrapperObject() {
  visible_ = false;
  OnVisibilityChanged();
}

CMouseWrapperObject* CMouseWrapperObject::Create() {
  auto* wrapper = new CMouseWrapperObject();
  wrapper->SetName("MouseWrapper");
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(wrapper);
  return wrapper;
}

void CMouseWrapperObject::Update(float, SMouseHitContext&) {
  CEngine* engine = CEngine::Instance();
  if (!engine) return;
  // SetXY calls OnPositionChanged before it returns, so the flag needs to cover just that call.
  followingMouse_ = true;
  const lleVector mouse = engine->GetMousePosition();
  SetXY(mouse.x, mouse.y);
  followingMouse_ = false;
}

void CMouseWrapperObject::OnPositionChanged() {
  CObject::OnPositionChanged();
  if (followingMouse_) return;
  // Moved by a script or an effector: the mouse goes with it.
  if (CEngine* engine = CEngine::Instance()) engine->SetMousePosition(x_, y_);
}

}  // namespace ORN
