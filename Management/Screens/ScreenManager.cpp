#include "Management/Screens/ScreenManager.h"

#include <algorithm>

#include "Engine/Object/ObjectManager.h"
#include "Engine/Screens/ScreenObject.h"
#include "Log/ErrorReport.h"

namespace ORN {

CScreenManager::~CScreenManager() {
  for (CScreenObject* screen : screens_) screen->SetDestroyCallback(nullptr);
}

void CScreenManager::SetCurrentScreen(CScreenObject* screen) {
  if (screen == currentScreen_) return;
  if (screen && !screen->IsAlive()) {
    ORN_REPORT_ERROR("A destroyed screen cannot be made current - " + screen->GetName());
    return;
  }
  CObjectManager* objects = CObjectManager::Instance();
  if (currentScreen_ && objects) objects->RemoveFocus(currentScreen_);
  currentScreen_ = screen;
  if (!screen) return;
  if (screens_.empty() || screens_.back() != screen) screens_.push_back(screen);
  screen->SetDestroyCallback([this](CScreenObject* destroyed) { RemoveScreen(destroyed); });
  if (objects) objects->PushFocus(screen);
}

void CScreenManager::RemoveScreen(CScreenObject* screen) {
  screens_.erase(std::remove(screens_.begin(), screens_.end(), screen), screens_.end());
  screen->SetDestroyCallback(nullptr);
  screen->OnScreenRemoved();
  if (screen != currentScreen_) return;
  // Screens destroyed together (a screen with its parent) call back one after the other:
  // the next current screen is the last one still alive.
  const auto next = std::find_if(screens_.rbegin(), screens_.rend(),
                                 [](const CScreenObject* candidate) { return candidate->IsAlive(); });
  if (next == screens_.rend()) {
    // The removed screen stays in the focus stack until the object manager drops it.
    currentScreen_ = nullptr;
    return;
  }
  SetCurrentScreen(*next);
}

}  // namespace ORN
