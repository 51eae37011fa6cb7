#pragma once

namespace ORN {

class CObject;

// Made zeroed by the object manager once per update pass and handed to the Update of
// every object of that pass, front-most first. Widgets and screens use it so that one key
// shortcut fires one widget per pass and only the widget holding the input (or any
// widget when none holds it) tracks the mouse. CObject itself never touches it.
struct SMouseHitContext {
  // The widget holding the input in this pass: the one whose shortcut fired, or the one
  // that is pressed.
  CObject* inputOwner = nullptr;
  // A key shortcut has been handled in this pass.
  bool shortcutHandled = false;
};

}  // namespace ORN
