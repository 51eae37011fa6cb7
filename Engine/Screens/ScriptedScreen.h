#pragma once
// A screen whose behaviour is a Lua class. `Load` runs the class's script file and makes
// one instance of the class with the screen as its argument; from then on the screen
// reports what happens to it by calling methods of that instance by fixed names (each
// call only while the instance is neither nil nor false; a missing method is a script
// error of that call):
//
//   "OnShow", "OnHide", "OnGainFocus", "OnLostFocus"            the screen's own changes
//   "MouseCallbacksAllowed"() -> boolean (nil counts as false)   asked once a frame
//   "OnUpdate"(seconds)                                          every frame
//   "OnMouseMove"(position, previous position)                   when the mouse moved
//   "OnObjectMouseLeave"(object), "OnObjectMouseEnter"(object)   the object under the mouse changed
//   "OnUpdateCursorOverObject"(object)                           every mouse pass over an object
//   "OnObjectMouseDown"/"OnObjectMouseUp"(object)                the left button on it
//   "OnObjectRightMouseDown"/"OnObjectRightMouseUp"(object)      the right button on it
//   "OnMouseWheelRotate"(wheel)                                  the wheel over an object or a control
//   "OnButtonPress", "OnButtonDepress", "OnButtonMouseEnter",
//   "OnButtonMouseLeave", "OnBeforeSendWidgetAction",
//   "OnAfterSendWidgetAction" (name)                             from widgets this screen listens to
//   "OnDestroy"                                                  when the screen is deleted
//
// Mouse routing (while "MouseCallbacksAllowed" answers true): the object under the mouse
// is the topmost of the screen's registered game objects at the mouse position (a
// pixel-exact test), unless a widget or object updated earlier in the frame took the
// mouse; the screen then reports the change, the buttons and the wheel on that object.
// When one of the screen's own widgets (the screen or a descendant) took the mouse, the
// screen has no object under it but still reports the wheel: a wheel turned over a
// button of the screen is the player's input to the screen.
//
// The registry: the game objects the scripts create on the screen ("CreateObject",
// "CloneObject", "DeleteObject", ...), found by name. The screen does not own them: they
// are its children (or children of registered objects) and die with the scene tree. The
// registry forgets objects that were destroyed by other means (a script's `Destroy`, or
// with a parent) before it hands anything out or walks it.
//
// Derived screens (the hidden-object scene) override `Load`, the mouse operations and
// `OnScreenRemoved`, add their own callbacks with `CallScript`, and may give screens in
// front of them the mouse first (`IsMouseOverFrontScreen`).

#include <memory>
#include <string>
#include <vector>

#include "Engine/Screens/ScreenObject.h"
#include "Scripting/LuaRef.h"
#include "Scripting/ScriptManager.h"
#include "lle/lleVector.h"

struct lua_State;

namespace ORN {

class CAnimation;
class CGameObject;

class CScriptedScreen : public CScreenObject {
 public:
  // L: the scripts' state, where the class lives.
  CScriptedScreen(const std::string& name, lua_State* L);
  // "OnDestroy" (a script error there is logged and goes no further), then a full
  // garbage collection of the scripts' state.
  ~CScriptedScreen() override;

  // A new screen named after the class, loaded and registered with the object manager.
  static CScriptedScreen* CreateScriptedScreen(lua_State* L, const std::string& className,
                                               const std::string& scriptFile, bool pauseUpdatable);

  // Hides at once, then "OnHide".
  void Hide() override;
  // The fade-in start, then "OnShow".
  void Show() override;
  void OnGainFocus() override;
  void OnLostFocus() override;
  void Update(float seconds, SMouseHitContext& context) override;

  // The screen's own virtual operations.
  // Enters the widget list, runs the script file and makes the instance of the class.
  virtual void Load(const std::string& className, const std::string& scriptFile);
  // Chooses the object under the mouse and reports the change.
  virtual void OnMouseMove(SMouseHitContext& context);
  // The left (right) button went down or up on the object under the mouse.
  virtual void OnMouseButton(bool down);
  virtual void OnRightMouseButton(bool down);
  virtual void OnMouseWheelRotate(int wheel);

  // Listener calls, each forwarded to the Lua method of the same name.
  void OnBeforeSendWidgetAction(const std::string& widget) override;
  void OnAfterSendWidgetAction(const std::string& widget) override;
  void OnButtonPress(const std::string& button) override;
  void OnButtonDepress(const std::string& button) override;
  void OnButtonMouseEnter(const std::string& button) override;
  void OnButtonMouseLeave(const std::string& button) override;

  const std::string& GetScriptFileName() const { return scriptFileName_; }
  const std::string& GetScreenClassName() const { return screenClassName_; }
  const CLuaRef& GetScriptedObject() const { return scriptedObject_; }
  // The instance is neither nil nor false.
  bool IsScriptedObjectValid() const { return scriptedObject_.IsTrue(); }
  // The registered object under the mouse (null when none, or when it has been destroyed).
  CGameObject* GetObjectUnderMouse();

  // The registry.
  // The first registered object of the name; null (reported) when there is none.
  CGameObject* GetObject(const std::string& name);
  bool HasObject(const std::string& name);
  std::vector<std::string> GetObjectNames();
  // A new game object of the name on the screen, registered; for a name registered
  // already, that object moved, shown and returned (the animation is deleted, unless
  // another holder has it).
  CGameObject* CreateObject(const std::string& name, CAnimation* animation, float x, float y, float z, float angle,
                            float scaleX, float scaleY);
  // A copy of a registered object (its animation copied) under a new name, beside it.
  CGameObject* CloneObject(const std::string& sourceName, const std::string& newName);
  // Unregisters the object and its registered descendants (deepest first) and destroys it.
  void DeleteObject(const std::string& name);
  // Appends the object; one registered already is reported and not appended again.
  void RegisterObject(CGameObject* object);
  // Forgets the object (telling the script when it was under the mouse) and detaches it;
  // it is not destroyed.
  void UnregisterObject(const std::string& name);
  // Raises (true) or lowers (false) the ignore-hit-test counter of each named object.
  void AdjustObjectsCounter(const std::vector<std::string>& names, bool ignore);
  // The greatest and least screen depth over the registry; 0 (reported) when it is empty.
  float GetMaxObjectZ();
  float GetMinObjectZ();
  // The topmost registered object at the point, whatever the screen's input flags.
  CGameObject* GetObjectInPosition(float x, float y);
  // The registered objects that are still alive, in registration order.
  const std::vector<CGameObject*>& GetObjects();

  // Calls the method of the name of the instance with the arguments (scene objects as
  // `CObject*`), when the instance is neither nil nor false.
  template <class... Args>
  void CallScript(const std::string& method, const Args&... args) {
    CallLuaMethod(scriptedObject_, method, args...);
  }

  static void RegisterScriptApi(lua_State* L);

 protected:
  lua_State* GetLuaState() const { return L_; }
  // Sets the object under the mouse to null, without telling the script.
  void ForgetObjectUnderMouse() { objectUnderMouse_ = nullptr; }
  // Asked by `OnMouseMove` before the screen looks for its own object under the mouse:
  // true when another screen in front of this one has an object under the mouse this
  // frame, which leaves this screen none.
  virtual bool IsMouseOverFrontScreen() { return false; }
  // Called by `OnMouseMove` right after "OnObjectMouseEnter" told the script of the new
  // object under the mouse (which is alive).
  virtual void OnObjectMouseEntered(CGameObject& /*object*/) {}

 private:
  // The object is this screen or one of its descendants.
  bool IsOwnControl(const CObject* object) const;
  // Drops the entries of objects that were destroyed (and the object under the mouse,
  // when it was one of them).
  void PruneObjects();
  CGameObject* FindObject(const std::string& name) const;
  CGameObject* FindObjectAt(const lleVector& point) const;
  void Unregister(CGameObject* object);
  void DeleteRegistered(CGameObject* object);

  lua_State* L_;
  std::string scriptFileName_;
  std::string screenClassName_;
  CLuaRef scriptedObject_;
  std::vector<CGameObject*> objects_;
  // The liveness tokens of the objects (see "Scripting/ScriptHandleTarget.h"), one each.
  std::vector<std::weak_ptr<const void>> tokens_;
  lleVector lastMousePosition_;
  CGameObject* objectUnderMouse_ = nullptr;
};

}  // namespace ORN
