#pragma once
// The stack of screens and the current screen. Making a screen current moves the
// keyboard and mouse focus to it through the object manager's focus stack; a screen made
// current calls back when it is destroyed, which takes it off the stack and makes the
// screen below it current (and focused) again. The game manager is the one screen manager
// of the run ("GM" in the scripts).
//
// The stack does not own its screens; one screen may stand on it more than once.

#include <vector>

struct lua_State;

namespace ORN {

class CScreenObject;

class CScreenManager {
 public:
  CScreenManager() = default;
  // Clears the destroy callback of every screen on the stack: screens destroyed later do
  // not call back into a manager that no longer exists.
  virtual ~CScreenManager();
  CScreenManager(const CScreenManager&) = delete;
  CScreenManager& operator=(const CScreenManager&) = delete;

  virtual void Init() {}
  // Erases every entry of the screen from the stack, clears its destroy callback, tells
  // it (`OnScreenRemoved`) and, when it was current, makes the last screen of the stack
  // that is still alive current (none when there is no such screen).
  virtual void RemoveScreen(CScreenObject* screen);

  // Nothing when the screen is current already. The current screen leaves the focus
  // stack; the new one (unless null) goes on top of the screen stack (unless it is its
  // last entry already), gets the destroy callback and the focus. A destroyed screen is
  // refused (reported).
  void SetCurrentScreen(CScreenObject* screen);
  CScreenObject* GetCurrentScreen() const { return currentScreen_; }
  const std::vector<CScreenObject*>& GetScreens() const { return screens_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  std::vector<CScreenObject*> screens_;
  CScreenObject* currentScreen_ = nullptr;
};

}  // namespace ORN
