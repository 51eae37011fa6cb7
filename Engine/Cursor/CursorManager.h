#pragma once
// The game's mouse cursors: the fifteen named cursors the scripts make at start-up, the
// current one and the mode it is shown in, changes at once or after a delay, the plain
// system arrow while the mouse is outside the window, the streaming service's cursor
// rule, and the drawing of the custom cursor after the scene. Scripts reach it through
// the global "CursorManager".

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Cursor/Cursor.h"
#include "Engine/Cursor/CursorMode.h"
#include "Helpers/ObjectsTracker.h"

struct lua_State;
class LLE;

namespace ORN {

class CAnimation;
class CScriptManager;

class CCursorManager : private CObjectsTracker<CCursorManager> {
 public:
  // The program's resource id of a cursor name (0 when it has none).
  using ResourceIdLookup = std::function<int(const std::string& name)>;

  static constexpr int kCursorCount = 15;
  // The cursor names, in the order they are made.
  static const char* const kCursorNames[kCursorCount];
  // The first ones of kCursorNames take the system's own cursors; the others the program's.
  static constexpr int kSystemCursorCount = 4;

  CCursorManager();
  virtual ~CCursorManager();
  CCursorManager(const CCursorManager&) = delete;
  CCursorManager& operator=(const CCursorManager&) = delete;

  // In streaming mode the service decides: custom cursor only when it forces one.
  void SetStreamingRule(bool streamingMode, bool forceCustomCursor);

  // Sets the script global "CursorManager", calls the scripts' "RegisterCursors", then
  // makes every named cursor with the picture the scripts' "CreateCursorAnimation"
  // returns for its name and the system cursor of its resource id. Ends with
  // "CursorDefault" current. A Lua error is thrown on.
  void RegisterCursors(CScriptManager& scripts, const ResourceIdLookup& resourceIdByName);

  // Makes the named cursor current. A name never registered is reported once and
  // leaves no current cursor.
  void SetCustomCursor(const std::string& name);
  // The same after the delay has passed in updates; a later call replaces a change
  // still pending.
  void SetCustomCursor(const std::string& name, float delay);
  // Modes outside 0..3 are refused with an error report.
  void SetCursorMode(int mode);
  int GetCursorMode() const { return cursorMode_; }
  void SetTrackMouseNotOverWindow(bool track) { trackMouseNotOverWindow_ = track; }
  // The engine hides the custom cursor while the application has no focus.
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool IsCursorVisible() const { return cursorVisible_; }

  // Once a frame: the delayed change, the current cursor's animation, the mouse leaving
  // and entering the window.
  void Update(float seconds);
  // Draws the custom cursor at the mouse position (logical coordinates).
  void Render(float x, float y);
  // Hides the system cursor over the window when it is shown.
  void EnsureSystemCursorHidden();

  // Null when no cursor is current.
  const CCursor* GetCurrentCursor() const { return currentCursor_; }
  // Null for a name without a cursor.
  const CCursor* FindCursor(const std::string& name) const;
  bool HasPendingCursor() const { return !pendingCursorName_.empty(); }

  static void RegisterScriptApi(lua_State* L);
  // Sets the script global "CursorManager" to this manager.
  void PublishToScripts(lua_State* L);

 private:
  void SetCursorMode(int mode, bool reapply);
  void SetCurrentCursor(CCursor* cursor);
  // The system side of a mode: the system cursor shown or hidden, and which one.
  void ApplyModeSettings(int mode);
  void CheckMouseOverWindow();
  void ShowSystemArrow();
  // The picture the scripts make for the cursor name, started; null when they make none.
  static std::unique_ptr<CAnimation> CreateCursorAnimation(CScriptManager& scripts, const std::string& name);

  std::string pendingCursorName_;
  // A name entered without a cursor was asked for but never registered.
  std::unordered_map<std::string, std::unique_ptr<CCursor>> cursors_;
  CCursor* currentCursor_ = nullptr;
  int cursorMode_ = ECursorMode::Custom;
  float pendingDelay_ = 0.0f;
  bool cursorVisible_ = true;
  bool trackMouseNotOverWindow_ = true;
  bool mouseOutsideWindow_ = false;
  int modeBeforeLeaving_ = ECursorMode::Custom;
  bool systemArrowShown_ = false;  // while the mouse is outside
  bool streamingMode_ = false;
  bool forceCustomCursor_ = false;
};

}  // namespace ORN
