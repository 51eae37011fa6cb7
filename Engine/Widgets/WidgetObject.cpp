/*
 * Keeps one process-wide list of widgets and runs each widget's frame of input. Update tries the
 * keyboard shortcut first and otherwise lets TrackMouse compare the widget with the rest of the
 * list, move the hover flag between widgets and turn button changes into the virtual hooks. A left
 * release over the hovered widget reaches SendAction, which plays the sound and calls the listener
 * and the Lua record. Hooks and actions can run scripts, so scans work on snapshots and the code
 * tests IsAlive or listed_ before going on.
 */
#include "Engine/Widgets/WidgetObject.h"

#include <algorithm>

#include <boost/container/small_vector.hpp>

#include "Engine/LowLevelEngine.h"
#include "Engine/Widgets/WidgetSound.h"
#include "Graphic/DrawingUtilities.h"
#include "Scripting/ScriptHandler.h"
#include "lle/lle.h"

namespace ORN {
namespace {

// Never destroyed: widgets may outlive the statics of the program's end.
std::vector<CWidgetObject*>& AllWidgets() {
  static auto* widgets = new std::vector<CWidgetObject*>();
  return *widgets;
}

// A copy of the list for one scan: the hooks a scan calls may run scripts that make and
// destroy widgets. Entries that leave the list meanwhile are skipped (they are only
// deleted in the object manager's next removal phase, never during a pass).
using WidgetSnapshot = boost::container::small_vector<CWidgetObject*, 64>;

WidgetSnapshot Snapshot() {
  const std::vector<CWidgetObject*>& widgets = AllWidgets();
  return WidgetSnapshot(widgets.begin(), widgets.end());
}

}  // namespace

CWidgetObject::CWidgetObject(IWidgetListener* listener) : listener_(listener) {}

CWidgetObject::~CWidgetObject() { LeaveWidgetList(); }

const std::vector<CWidgetObject*>& CWidgetObject::GetAllWidgets() { return AllWidgets(); }

void CWidgetObject::Init() { EnterWidgetList(); }

void CWidgetObject::EnterWidgetList() {
  // The alive test keeps a destroyed widget from coming back into the list, and listed_ makes a
  // second Init harmless.
  if (listed_ || !IsAlive()) return;
  AllWidgets().push_back(this);
  listed_ = true;
}

void CWidgetObject::LeaveWidgetList() {
  if (!listed_) return;
  std::vector<CWidgetObject*>& widgets = AllWidgets();
  const auto found = std::find(widgets.begin(), widgets.end(), this);
  if (found != widgets.end()) widgets.erase(found);
  listed_ = false;
}

void CWidgetObject::Destroy() {
  // Leaving first clears listed_, so a scan already running over a snapshot skips this widget, and
  // the destructor's later call finds nothing to do.
  LeaveWidgetList();
  CObject::Destroy();
}

void CWidgetObject::OnPositionChanged() {
  CObject::OnPositionChanged();
  const float x = GetScreenX();
  const float y = GetScreenY();
  // A clean rectangle has no place to move from, but the position is still stored below. Otherwise
  // only the change is applied: going from screen x 100 to 130 turns an x range of 90 to 150 into
  // 120 to 180.
  if (!rect_.clean) rect_ = OffsetRect(rect_, x - lastScreenX_, y - lastScreenY_);
  lastScreenX_ = x;
  lastScreenY_ = y;
}

void CWidgetObject::SetRect(float x, float y, float w, float h) {
  rect_ = lleRect(x, y, x + w, y + h);
  lastScreenX_ = GetScreenX();
  lastScreenY_ = GetScreenY();
}

void CWidgetObject::SetAction(lua_State* L, const std::string& functionName) {
  // The old record is let go before the new one is built, so if building throws, the widget has no
  // action rather than the previous one.
  action_.reset();
  action_ = std::make_shared<const SScriptHandler>(L, functionName);
}

void CWidgetObject::SetAction(lua_State* L, const std::string& functionName, const CLuaRef& object) {
  action_.reset();
  action_ = std::make_shared<const SScriptHandler>(L, functionName, object);
}

// Requests nest: true, true, false leaves 1 and the widget is still ignored. Stopping at 0 keeps a
// surplus false from cancelling a later true.
void CWidgetObject::SetIgnoreHitTest(bool ignore) { ignoreHitTest_ = std::max(0, ignoreHitTest_ + (ignore ? 1 : -1)); }

bool CWidgetObject::IsWidgetEnabled() const {
  return IsActive() && IsAlive() && !IsPaused() && enabled_ && ignoreHitTest_ == 0;
}

bool CWidgetObject::HitTest(float x, float y) const { return ignoreHitTest_ == 0 && rect_.TestPoint(x, y); }

bool CWidgetObject::IsKeyShortcutPressed() const {
  LLE* lle = GetLowLevelEngine();
  if (!lle || keyShortcut_ == 0 || !lle->Input_KeyDown(keyShortcut_)) return false;
  // With a mask of Ctrl (2), holding Ctrl and Shift gives 3 and the shortcut does not fire.
  const int held = (lle->Input_GetKeyState(kShiftKey) ? EKeyModifier::Shift : 0) |
                   (lle->Input_GetKeyState(kCtrlKey) ? EKeyModifier::Ctrl : 0) |
                   (lle->Input_GetKeyState(kAltKey) ? EKeyModifier::Alt : 0);
  // Exact: every modifier of the mask held, every other one not (mask 0: none held).
  return held == (keyShortcutModifier_ & (EKeyModifier::Shift | EKeyModifier::Ctrl | EKeyModifier::Alt));
}

void CWidgetObject::SendAction() {
  // Pause and visibility are not tested here; OnLeftButton and Update test what they need before
  // calling. Without an action the sound still plays, but the listener hears nothing.
  if (!enabled_ || ignoreHitTest_ != 0) return;
  if (!actionSound_.empty()) PlaySoundFromStart(actionSound_);
  if (!action_) return;
  // The script may replace or clear the action while it runs: the record stays alive here.
  const std::shared_ptr<const SScriptHandler> action = action_;
  // A copy, so both listener calls get the same name even if the script renames the widget.
  const std::string name = GetName();
  if (IWidgetListener* listener = GetListener()) listener->OnBeforeSendWidgetAction(name);
  DispatchAction(*action, this);
  // Fetched again because the script may have removed the listener that was there before the call.
  if (IWidgetListener* listener = GetListener()) listener->OnAfterSendWidgetAction(name);
}

void CWidgetObject::DispatchAction(const SScriptHandler& action, CWidgetObject* widget) {
  action.Call(static_cast<CObject*>(widget));
}

void CWidgetObject::FireEvent(const SScriptHandler& handler) { handler.Call(); }

void CWidgetObject::SetMouseOver(bool over) {
  if (over == mouseOver_) return;
  mouseOver_ = over;
  if (!mouseOverSound_.empty()) PlaySoundFromStart(mouseOverSound_);
}

void CWidgetObject::PlaySoundFromStart(const std::string& name) const { PlayWidgetSound(name); }

void CWidgetObject::OnMouseOver(bool) {}

void CWidgetObject::OnLeftButton(bool down) {
  // Relies on TrackReleases clearing leftPressed_ only after this hook. A press dragged off the
  // widget has already lost mouseOver_, so its release sends nothing.
  if (!down && !IsPaused() && enabled_ && leftPressed_ && mouseOver_) SendAction();
}

void CWidgetObject::OnRightButton(bool) {}

void CWidgetObject::EndHoverWithin(const CObject& root) {
  for (CWidgetObject* widget : Snapshot()) {
    if (!widget->listed_ || !widget->mouseOver_) continue;
    // Climbs the parents until the root or null; null means the widget lies outside the subtree
    // and keeps its hover.
    const CObject* object = widget;
    while (object && object != &root) object = object->GetParent();
    if (object) widget->EndHover();
  }
}

void CWidgetObject::EndHover() {
  if (!mouseOver_) return;
  // The hook runs while mouseOver_ is still true. If the hook calls SetMouseOver itself, the next
  // line sees no change and the sound is not played twice.
  OnMouseOver(false);
  SetMouseOver(false);
}

void CWidgetObject::Update(float, SMouseHitContext& context) {
  // A disabled widget claims no shortcut and a hidden one fires none.
  if (!context.shortcutHandled && enabled_ && ignoreHitTest_ == 0 && IsVisible() && IsKeyShortcutPressed()) {
    SendAction();
    // A widget that does not accept user input fires without claiming the key, so a later widget
    // with the same shortcut can fire in the same pass.
    if (IsAcceptUserInput()) {
      context.shortcutHandled = true;
      context.inputOwner = this;
    }
    return;
  }
  if (context.inputOwner && context.inputOwner != this) return;
  TrackMouse(context);
  if (mouseOver_ && IsAlive() && IsAcceptUserInput()) context.inputOwner = this;
}

bool CWidgetObject::CoversThis(const CWidgetObject& other) const {
  const float layer = GetLayer();
  const float otherLayer = other.GetLayer();
  // Layer outranks z: layer 2 at z 0 covers layer 1 at z 9. Equal layer and z means neither covers
  // the other.
  return otherLayer > layer || (otherLayer == layer && other.GetScreenZ() > GetScreenZ());
}

void CWidgetObject::TrackMouse(SMouseHitContext& context) {
  const lleVector mouse = GetFrameMousePosition();
  const bool takenElsewhere = context.inputOwner && context.inputOwner != this;
  if (takenElsewhere || !HitTest(mouse.x, mouse.y)) {
    EndHover();
    // Releases are followed off the widget too, or leftPressed_ would stay set after a drag away
    // and block the next press.
    if (IsAlive()) TrackReleases();
    return;
  }

  // Is another widget under the mouse above this one? Those below lose their hover.
  for (CWidgetObject* other : Snapshot()) {
    if (other == this || !other->listed_) continue;
    if (!other->HitTest(mouse.x, mouse.y) || other->IsPaused() || !other->IsVisible()) continue;
    if (CoversThis(*other)) {
      EndHover();
      return;
    }
    other->EndHover();
    // Another widget's hover hook may have destroyed this one.
    if (!IsAlive()) return;
  }

  // Also clears widgets no longer under the mouse that have not updated yet this frame, so the old
  // hover ends before the new one begins. A fresh snapshot is needed because the hooks above may
  // have changed the list.
  if (!mouseOver_) {
    for (CWidgetObject* other : Snapshot()) {
      if (other == this || !other->listed_) continue;
      if (other->mouseOver_ && !other->IsPaused() && other->IsVisible()) other->EndHover();
    }
    if (!IsAlive()) return;
    OnMouseOver(true);
    SetMouseOver(true);
    if (!IsAlive()) return;
    if (IsAcceptUserInput()) context.inputOwner = this;
  }

  LLE* lle = GetLowLevelEngine();
  if (lle && !leftPressed_ && lle->Input_KeyDown(kLeftButton)) {
    OnLeftButton(true);
    leftPressed_ = true;
    // Ownership is taken before the alive test, so a press that destroys this widget does not also
    // reach a widget updated later in the pass.
    if (IsAcceptUserInput()) context.inputOwner = this;
    if (!IsAlive()) return;
  }
  if (lle && !rightPressed_ && lle->Input_KeyDown(kRightButton)) {
    OnRightButton(true);
    rightPressed_ = true;
    if (IsAcceptUserInput()) context.inputOwner = this;
    if (!IsAlive()) return;
  }
  TrackReleases();
}

void CWidgetObject::TrackReleases() {
  LLE* lle = GetLowLevelEngine();
  if (!lle) return;
  // The key state test catches a release whose key-up frame was missed, for example while another
  // widget owned the input.
  if (leftPressed_ && (lle->Input_KeyUp(kLeftButton) || !lle->Input_GetKeyState(kLeftButton))) {
    OnLeftButton(false);
    leftPressed_ = false;
    if (!IsAlive()) return;
  }
  if (rightPressed_ && (lle->Input_KeyUp(kRightButton) || !lle->Input_GetKeyState(kRightButton))) {
    OnRightButton(false);
    rightPressed_ = false;
  }
}

}  // namespace ORN
