#pragma once
// The game manager: the script application manager's loading at start-up, the screen
// stack (it is the run's screen manager), and (later) the players, their profiles and
// settings.

#include "Management/Screens/ScreenManager.h"

struct lua_State;

namespace ORN {

class CGameManager : public CScreenManager {
 public:
  CGameManager() = default;

  // Publishes "GM", runs "ApplicationManager.lua" and hands the engine the object that
  // "GetScriptApplicationManager" returns.
  void Init() override;

  void SetSnapshotsEnabled(bool enabled) { saveSnapshots_ = enabled; }
  bool AreSnapshotsEnabled() const { return saveSnapshots_; }

  // Switches the display mode and records it in the settings (and the current player).
  void SetFullScreen(bool fullScreen);
  // After every display-mode toggle: the current player's full-screen setting follows.
  void OnFullScreenChanged(bool fullScreen);

  static void RegisterScriptApi(lua_State* L);

 private:
  bool saveSnapshots_ = false;
};

// Sets the script global "GM".
void PublishToScripts(lua_State* L, CGameManager* manager);

}  // namespace ORN
