#pragma once
// The base of every control the player can point at or press (text object, button, check
// box, slider, edit box, list box, progress bar) and of every screen. It adds to the scene
// object a hit rectangle that follows the object, an enabled flag, an ignore-hit-test
// counter, a hover state with its sound, left and right button tracking, a keyboard
// shortcut with an exact modifier mask, and one script action sent to the widget's
// listener and then to Lua.
//
// Hover: every initialised widget is in one list (`GetAllWidgets`, in the order of
// `Init`). Each frame a widget under the mouse compares itself with every other listed
// widget under the mouse that is neither paused nor invisible: a greater layer, or the
// same layer and a greater screen z, covers it. The topmost one becomes the hovered
// widget and takes the hover from the others. The object manager's per-pass record
// (`SMouseHitContext`) makes the first widget that takes the mouse or fires a shortcut
// the input owner: widgets updated after it in the pass leave the mouse alone.
//
// For authors of widget kinds:
// - Construct with the listener (or null), then the factory calls `Init` (which enters
//   the list) and registers the widget with the object manager. A widget leaves the list
//   when it is destroyed.
// - Override `Update` only to add to it: call `CWidgetObject::Update` first (shortcut,
//   hover, buttons), then do the kind's own work unless the widget is no longer alive.
// - React to the mouse in the virtual hooks: `OnMouseOver` (over/not over; call
//   `SetMouseOver` with the new state to keep the flag and play the hover sound),
//   `OnLeftButton` (down, then up; the base sends the action on an up over the widget,
//   so call it when the kind wants that) and `OnRightButton`. Kinds with their own input
//   handling call `SendAction` themselves.
// - Override `HitTest` for a finer test than the rectangle (a button's opaque pixels),
//   and `IsWidgetEnabled` to add conditions (a button's pressed delay).
// - Every hook may run Lua, which may destroy this widget, its parent, its screen, or
//   create and destroy other widgets: nothing is deleted before the object manager's next
//   removal phase, but after a hook returns check `IsAlive()` before going on.
// - Reach the listener through `GetListener()` (null when there is none, or when it was
//   an engine object that has been deleted).

#include <memory>
#include <string>
#include <vector>

#include "Engine/Object/Object.h"
#include "Engine/Widgets/WidgetListener.h"
#include "System/KeyMap.h"
#include "lle/lleRect.h"

struct lua_State;

namespace ORN {

struct SScriptHandler;

// Bits of a shortcut's modifier mask.
struct EKeyModifier {
  enum enum_type { Shift = 1, Ctrl = 2, Alt = 4 };
};

class CWidgetObject : public CObject {
 public:
  // Virtual keys the widgets read.
  static constexpr int kLeftButton = System::VirtualKey::LeftButton;
  static constexpr int kRightButton = System::VirtualKey::RightButton;
  static constexpr int kShiftKey = System::VirtualKey::Shift;
  static constexpr int kCtrlKey = System::VirtualKey::Control;
  static constexpr int kAltKey = System::VirtualKey::Menu;

  // The listener may be null; it is not owned.
  explicit CWidgetObject(IWidgetListener* listener);
  // Leaves the widget list (if still in it).
  ~CWidgetObject() override;

  // Enters the widget list (once).
  void Init() override;
  // Moves the hit rectangle by the change of the screen position.
  void OnPositionChanged() override;
  // Leaves the widget list, then destroys the object and its subtree.
  void Destroy() override;
  // The shortcut, else the mouse: hover and buttons.
  void Update(float seconds, SMouseHitContext& context) override;

  // The widget's own virtual operations.
  // Becomes (true) or stops being (false) the hovered widget. Empty here.
  virtual void OnMouseOver(bool over);
  // The left button went down on the hovered widget (true) or was released (false); on a
  // release over the enabled, unpaused widget the action is sent.
  virtual void OnLeftButton(bool down);
  virtual void OnRightButton(bool down);
  // Active, alive, unpaused (with its ancestors), enabled and not ignoring hit tests.
  virtual bool IsWidgetEnabled() const;
  // The point (screen coordinates) in the rectangle, edges included, corners in any
  // order; never while the rectangle is clean or hit tests are ignored.
  virtual bool HitTest(float x, float y) const;

  // Plays the action sound, then tells the listener and calls the action (see above).
  void SendAction();
  // Stores the hover state; when it changes, the hover sound plays from its start.
  void SetMouseOver(bool over);
  bool IsMouseOver() const { return mouseOver_; }
  // The shortcut key went down this frame with exactly the modifiers of the mask held.
  bool IsKeyShortcutPressed() const;

  // The rectangle (x, y, x + w, y + h) in screen coordinates of now; it follows the
  // widget from now on.
  void SetRect(float x, float y, float w, float h);
  const lleRect& GetRect() const { return rect_; }
  // The action: the global Lua function of the name, called with the widget.
  void SetAction(lua_State* L, const std::string& functionName);
  // The action: the method of the name of the Lua object (a global function when the
  // object is nil or false), called with the object and the widget.
  void SetAction(lua_State* L, const std::string& functionName, const CLuaRef& object);
  bool HasAction() const { return action_ != nullptr; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  // True adds 1 to the counter, false takes 1 (never below 0).
  void SetIgnoreHitTest(bool ignore);
  bool IsHitTestIgnored() const { return ignoreHitTest_ != 0; }
  void SetActionSound(const std::string& name) { actionSound_ = name; }
  const std::string& GetActionSound() const { return actionSound_; }
  void SetMouseOverSound(const std::string& name) { mouseOverSound_ = name; }
  const std::string& GetMouseOverSound() const { return mouseOverSound_; }
  // A virtual key (0: none); the modifier mask stays.
  void SetKeyShortcut(int key) { keyShortcut_ = key; }
  // A virtual key and a mask of `EKeyModifier` bits.
  void SetKeyShortcut(int key, int modifiers) {
    keyShortcut_ = key;
    keyShortcutModifier_ = modifiers;
  }
  int GetKeyShortcut() const { return keyShortcut_; }
  int GetKeyShortcutModifier() const { return keyShortcutModifier_; }
  bool IsLeftPressed() const { return leftPressed_; }
  bool IsRightPressed() const { return rightPressed_; }

  IWidgetListener* GetListener() const { return listener_.Get(); }

  // Calls the record with the widget as its argument: the object's method when the record
  // has an object that is neither nil nor false, else the global function.
  static void DispatchAction(const SScriptHandler& action, CWidgetObject* widget);
  // Calls the record without arguments, in the same way.
  static void FireEvent(const SScriptHandler& handler);

  // Every initialised, undestroyed widget, in the order they were initialised.
  static const std::vector<CWidgetObject*>& GetAllWidgets();
  // Every hovered widget of the root's subtree (the root included) stops being hovered:
  // `OnMouseOver` (false), then the flag. Their own tracking gives the hover back.
  static void EndHoverWithin(const CObject& root);

  static void RegisterScriptApi(lua_State* L);

 protected:
  // Enters the widget list unless the widget is in it already.
  void EnterWidgetList();
  void LeaveWidgetList();

 private:
  // Hover and buttons for this frame.
  void TrackMouse(SMouseHitContext& context);
  // Ends this widget's hover (the hook, then the flag) when it has one.
  void EndHover();
  bool CoversThis(const CWidgetObject& other) const;
  void TrackReleases();
  void PlaySoundFromStart(const std::string& name) const;

  std::string actionSound_;
  std::string mouseOverSound_;
  lleRect rect_;
  CListenerRef<IWidgetListener> listener_;
  // Shared so that a running action keeps its record while the script replaces it.
  std::shared_ptr<const SScriptHandler> action_;
  float lastScreenX_ = 0.0f;
  float lastScreenY_ = 0.0f;
  int keyShortcut_ = 0;
  int keyShortcutModifier_ = 0;
  int ignoreHitTest_ = 0;
  bool enabled_ = true;
  bool mouseOver_ = false;
  bool leftPressed_ = false;
  bool rightPressed_ = false;
  bool listed_ = false;
};

}  // namespace ORN
