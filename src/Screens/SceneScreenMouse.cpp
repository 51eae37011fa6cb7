// The scene screen's contact with the player: which of its objects is under the mouse
// (the task panel and the inventory come first), clicks with and without a held item,
// the item itself, and the console trace of the object under the mouse.

#include <cstdio>

#include "Engine/Console/Console.h"
#include "Engine/Object/GameObject.h"
#include "Log/ErrorReport.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"

namespace {

bool g_trackObjectUnderMouse = false;

// The screen takes part in the mouse this frame: active, alive and not paused.
bool IsRunning(const ORN::CObject& screen) { return screen.IsActive() && screen.IsAlive() && !screen.IsPaused(); }

}  // namespace

void CSceneScreen::SetTrackObjectUnderMouse(bool track) { g_trackObjectUnderMouse = track; }

bool CSceneScreen::IsTrackObjectUnderMouse() { return g_trackObjectUnderMouse; }

bool CSceneScreen::IsMouseOverFrontScreen() {
  CPanel* panel = GetPanel();
  if (panel && IsRunning(*panel) && panel->GetObjectUnderMouse()) return true;
  ORN::CScriptedScreen* inventory = GetInventory();
  if (inventory && IsRunning(*inventory)) {
    // With an item held, only the item's own object in the inventory keeps the mouse.
    ORN::CGameObject* object = inventory->GetObjectUnderMouse();
    if (object && (item_.empty() || object->GetName() == item_)) return true;
  }
  return false;
}

void CSceneScreen::OnObjectMouseEntered(ORN::CGameObject& object) {
  if (!g_trackObjectUnderMouse) return;
  ORN::CConsole* console = ORN::CConsole::Instance();
  if (!console) return;
  char depth[32];
  std::snprintf(depth, sizeof depth, "%.*g", 9, static_cast<double>(object.GetScreenZ()));
  console->AddOutput("Obj under mouse: " + object.GetName() + " z = " + depth);
}

void CSceneScreen::OnMouseButton(bool down) {
  ORN::CGameObject* object = GetObjectUnderMouse();
  ORN_ASSERT(GetObjectUnderMouse(), "");
  if (!down) {
    CallScript("OnObjectMouseUp", static_cast<ORN::CObject*>(object));
  } else if (!item_.empty()) {
    // A copy: the script may change the item while it hears of it.
    const std::string item = item_;
    CallScript("OnItemApply", item, static_cast<ORN::CObject*>(object));
  } else {
    CallScript("OnObjectMouseDown", static_cast<ORN::CObject*>(object));
  }
}

void CSceneScreen::SetItem(const std::string& item) {
  item_ = item;
  if (item.empty()) return;
  ORN::CObject* object = nullptr;
  if (ORN::CScriptedScreen* inventory = GetInventory()) {
    object = ORN::CallLuaMethodFor<ORN::CObject*>(inventory->GetScriptedObject(), "GetItemObjectByItemName", item);
  }
  if (object) object->AttachTo(this);
  CallScript("OnSetItem", item);
}
