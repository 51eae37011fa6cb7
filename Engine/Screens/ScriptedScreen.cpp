/*
 * Drives a Lua instance from a native screen: loading creates the instance, and afterwards focus,
 * visibility, widget and frame events become method calls on it. Each frame runs the base update
 * first, then picks the object under the mouse, calls "OnUpdate" and finally delivers buttons and
 * wheel. A script call may destroy objects or the screen, so the registry is pruned and the
 * screen's state tested again after such calls. The object chosen by the mouse pass is shared with
 * the button and wheel steps through objectUnderMouse_.
 */
#include "Engine/Screens/ScriptedScreen.h"

#include <exception>

#include "Engine/LowLevelEngine.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Script/ValueTypesScriptApi.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "lle/lle.h"

namespace ORN {
namespace {

// Initial capacity for the two parallel vectors, not a limit: a larger registry simply
// reallocates.
constexpr std::size_t kReservedObjects = 256;

}  // namespace

CScriptedScreen::CScriptedScreen(const std::string& name, lua_State* L) : CScreenObject(name), L_(L) {
  objects_.reserve(kReservedObjects);
  tokens_.reserve(kReservedObjects);
}

CScriptedScreen::~CScriptedScreen() {
  // A destructor lets nothing out: a failing "OnDestroy" has been reported as a script
  // error, and the screen goes all the same.
  try {
    CallScript("OnDestroy");
  } catch (const std::exception& e) {
    CLog::Instance().Error(GetName() + " - \"OnDestroy\" failed: " + e.what());
  }
  // The reference is dropped before the collection. In the other order it would still hold the
  // instance, and the collection could not free it.
  scriptedObject_ = CLuaRef();
  if (L_) CollectScriptGarbage(L_);
}

// The screen reaches the object manager only after Load has succeeded. If Load throws, no instance
// has been stored yet, and the exception goes on to the caller after the deletion. Without a
// manager the screen is returned unregistered.
CScriptedScreen* CScriptedScreen::CreateScriptedScreen(lua_State* L, const std::string& className,
                                                       const std::string& scriptFile, bool pauseUpdatable) {
  auto* screen = new CScriptedScreen(className, L);
  screen->SetPauseUpdatable(pauseUpdatable);
  try {
    screen->Load(className, scriptFile);
  } catch (...) {
    // The failure has been reported; the screen is not registered yet and goes here.
    delete screen;
    throw;
  }
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(screen);
  return screen;
}

void CScriptedScreen::Load(const std::string& className, const std::string& scriptFile) {
  EnterWidgetList();
  if (className.empty()) ORN_REPORT_ERROR("Screen lua-class name shouldn't be empty!");
  if (scriptFile.empty()) ORN_REPORT_ERROR("Script file name shouldn't be empty!");
  screenClassName_ = className;
  scriptFileName_ = scriptFile;
  // The file runs first because it is expected to define the class that the next line calls by its
  // global name.
  CallLuaFunction(L_, "dofile", scriptFile);
  // The reference is assigned after the Lua constructor returns, so events raised while that
  // constructor runs do not reach the new instance.
  scriptedObject_ = CallLuaFunctionForObject(L_, className, static_cast<CObject*>(this));
}

// Skips the fade: the screen is hidden at once, and paused_ is not set here as it is at the end of
// a fade-out.
void CScriptedScreen::Hide() {
  hidden_ = true;
  OnVisibilityChanged();
  CallScript("OnHide");
}

// The base goes first, so the script already finds the screen visible and fading in when "OnShow"
// runs.
void CScriptedScreen::Show() {
  CScreenObject::Show();
  CallScript("OnShow");
}

void CScriptedScreen::OnGainFocus() {
  CScreenObject::OnGainFocus();
  CallScript("OnGainFocus");
}

// The base returns early for a screen that is closing, but the script is told of the lost focus in
// that case too.
void CScriptedScreen::OnLostFocus() {
  CScreenObject::OnLostFocus();
  CallScript("OnLostFocus");
}

void CScriptedScreen::OnBeforeSendWidgetAction(const std::string& widget) {
  CallScript("OnBeforeSendWidgetAction", widget);
}
void CScriptedScreen::OnAfterSendWidgetAction(const std::string& widget) {
  CallScript("OnAfterSendWidgetAction", widget);
}
void CScriptedScreen::OnButtonPress(const std::string& button) { CallScript("OnButtonPress", button); }
void CScriptedScreen::OnButtonDepress(const std::string& button) { CallScript("OnButtonDepress", button); }
void CScriptedScreen::OnButtonMouseEnter(const std::string& button) { CallScript("OnButtonMouseEnter", button); }
void CScriptedScreen::OnButtonMouseLeave(const std::string& button) { CallScript("OnButtonMouseLeave", button); }

void CScriptedScreen::Update(float seconds, SMouseHitContext& context) {
  CScreenObject::Update(seconds, context);
  // Tested after the base update, because a fade-out finishing there may have just paused or
  // destroyed the screen.
  if (!IsActive() || !IsAlive() || IsPaused()) return;

  // Asked once and kept for the whole frame. A false answer stops the mouse pass and the later
  // button and wheel reports, but "OnUpdate" still runs.
  const bool allowed = IsScriptedObjectValid() && CallLuaMethodFor<bool>(scriptedObject_, "MouseCallbacksAllowed");
  if (allowed) OnMouseMove(context);
  CallScript("OnUpdate", seconds);
  // "OnUpdate" may have destroyed the object under the mouse, so it is pruned before the pointer
  // is tested.
  PruneObjects();
  const bool overObject = objectUnderMouse_ != nullptr;
  // The pause and liveness tests are repeated because the script has run since. The test of
  // allowed is needed as well: with the mouse pass skipped, objectUnderMouse_ still holds an
  // earlier frame's choice. With the mouse over one of the screen's own buttons, overObject is
  // false but the owner test passes, so only the wheel is handled.
  if (!(overObject || IsOwnControl(context.inputOwner)) || IsPaused() || !allowed || !IsAlive()) return;

  LLE* lle = GetLowLevelEngine();
  if (!lle) return;
  if (overObject) {
    // When both a press and a release are reported in one frame, the press wins and the release is
    // not passed on.
    if (lle->Input_KeyDown(kLeftButton)) {
      OnMouseButton(true);
    } else if (lle->Input_KeyUp(kLeftButton)) {
      OnMouseButton(false);
    }
    if (lle->Input_KeyDown(kRightButton)) {
      OnRightMouseButton(true);
    } else if (lle->Input_KeyUp(kRightButton)) {
      OnRightMouseButton(false);
    }
  }
  // Over one of the screen's own controls the wheel still belongs to the screen: the
  // player turned it over the screen, which tells the script with no object under the
  // mouse, when its class listens for the wheel at all (a class that never expected the
  // wheel there is left alone). Over empty background it reaches nothing.
  const int wheel = lle->Input_GetMouseWheel();
  if (wheel != 0 && (overObject || HasLuaMethod(scriptedObject_, "OnMouseWheelRotate"))) OnMouseWheelRotate(wheel);
}

bool CScriptedScreen::IsOwnControl(const CObject* object) const {
  // The screen is compared separately from its descendants, and null counts as not its own.
  return object && (object == this || object->HasAncestor(this));
}

void CScriptedScreen::OnMouseMove(SMouseHitContext& context) {
  const lleVector mouse = GetFrameMousePosition();
  if (mouse.x != lastMousePosition_.x || mouse.y != lastMousePosition_.y) {
    CallScript("OnMouseMove", mouse, lastMousePosition_);
  }
  // Done before previous is taken, so the "leave" report below is never made for an object that
  // has already been destroyed.
  PruneObjects();
  CGameObject* previous = objectUnderMouse_;
  // A mouse already taken, or a screen in front with an object under it, leaves this screen none.
  // If neither holds but the screen refuses input, no branch runs and the earlier object is kept.
  if (context.inputOwner || IsMouseOverFrontScreen()) {
    objectUnderMouse_ = nullptr;
  } else if (IsAcceptUserInput()) {
    CGameObject* hit = FindObjectAt(mouse);
    // Only the topmost hit is considered. If it refuses input, the result is no object, not the
    // next one behind it.
    if (hit && hit->IsAcceptUserInput()) {
      objectUnderMouse_ = hit;
      // Claims the mouse for the rest of the frame, so that whatever is updated later with this
      // context finds it taken.
      context.inputOwner = hit;
    } else {
      objectUnderMouse_ = nullptr;
    }
  }
  if (objectUnderMouse_ != previous) {
    // Each report may change the registry: the objects are checked again before use.
    if (previous) CallScript("OnObjectMouseLeave", static_cast<CObject*>(previous));
    // Moving from A to B reports leaving A first. If that callback destroys B, pruning clears the
    // pointer and no "enter" follows.
    PruneObjects();
    if (objectUnderMouse_) CallScript("OnObjectMouseEnter", static_cast<CObject*>(objectUnderMouse_));
    PruneObjects();
    if (objectUnderMouse_) OnObjectMouseEntered(*objectUnderMouse_);
  }
  PruneObjects();
  if (objectUnderMouse_) CallScript("OnUpdateCursorOverObject", static_cast<CObject*>(objectUnderMouse_));
  // Stored last, so that "OnMouseMove" above could receive both the new and the previous position.
  lastMousePosition_ = mouse;
}

void CScriptedScreen::OnMouseButton(bool down) {
  PruneObjects();
  ORN_ASSERT(GetObjectUnderMouse(), "");
  // Passed as CObject*, the form in which CallScript expects scene objects.
  CallScript(down ? "OnObjectMouseDown" : "OnObjectMouseUp", static_cast<CObject*>(objectUnderMouse_));
}

void CScriptedScreen::OnRightMouseButton(bool down) {
  PruneObjects();
  ORN_ASSERT(GetObjectUnderMouse(), "");
  CallScript(down ? "OnObjectRightMouseDown" : "OnObjectRightMouseUp", static_cast<CObject*>(objectUnderMouse_));
}

void CScriptedScreen::OnMouseWheelRotate(int wheel) { CallScript("OnMouseWheelRotate", wheel); }

}  // namespace ORN
