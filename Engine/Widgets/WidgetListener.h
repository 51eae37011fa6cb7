#pragma once
// The listeners that widgets report to, in practice the screen that owns them: every
// widget tells its `IWidgetListener` just before and just after it calls its script
// action; buttons also tell their `IButtonListener` of presses, releases, entering and
// leaving. Screens implement both (`CScreenObject` with empty bodies, `CScriptedScreen`
// forwarding each call to the Lua method of the same name).
//
// A listener is not owned by the widget and may go first (a button made with a screen as
// its listener need not be that screen's child). Widgets therefore hold their listeners
// through `CListenerRef`, which answers null once a listener that is an engine object
// has been deleted.

#include <memory>
#include <string>

#include "Scripting/ScriptHandleTarget.h"

namespace ORN {

class IWidgetListener {
 public:
  virtual ~IWidgetListener() = default;
  // The widget's object name.
  virtual void OnBeforeSendWidgetAction(const std::string& /*widget*/) {}
  virtual void OnAfterSendWidgetAction(const std::string& /*widget*/) {}
};

// Virtually derived, so that a class implementing both interfaces has one widget-listener part.
class IButtonListener : public virtual IWidgetListener {
 public:
  // The button's object name.
  virtual void OnButtonPress(const std::string& /*button*/) {}
  virtual void OnButtonDepress(const std::string& /*button*/) {}
  virtual void OnButtonMouseEnter(const std::string& /*button*/) {}
  virtual void OnButtonMouseLeave(const std::string& /*button*/) {}
};

// A listener pointer that turns null when the listener, an engine object with script
// handles (a screen), is deleted. A listener that is no such object is kept as given.
template <class Listener>
class CListenerRef {
 public:
  CListenerRef() = default;
  explicit CListenerRef(Listener* listener) : listener_(listener) {
    if (const auto* target = dynamic_cast<const CScriptHandleTarget*>(listener)) {
      token_ = target->GetScriptHandleToken();
      guarded_ = true;
    }
  }

  // The listener, or null when there is none or it has gone.
  Listener* Get() const {
    if (guarded_ && token_.expired()) return nullptr;
    return listener_;
  }

 private:
  Listener* listener_ = nullptr;
  std::weak_ptr<const void> token_;
  bool guarded_ = false;
};

}  // namespace ORN
