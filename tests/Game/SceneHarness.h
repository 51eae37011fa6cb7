#pragma once
// What the hidden-object scene tests share: the widget harness (the real low-level engine
// on SDL's offscreen driver, input pushed through the real event path, drawing read back,
// the test font "grid.fnt" as the global FONT) with a real game manager over the test's
// folder, the game's script classes, and recording script classes for the scene, its
// panel and its inventory. The global "GetHOFontName" answers FONT.
//
// The recording classes ("Recorder" in Lua) note every callback as
// "<class>:<method>(<arguments>)" (objects by name, vectors as "x,y", numbers with %g),
// except the per-frame ones; a method's answer comes from the class's `answers` table
// (a value, or a function called with the same arguments). The scene class "LScene" runs
// the find flow from its "OnObjectMouseDown" as a game's scene does: a task object is
// found through the screen's "OnHoTaskObjectFound".

#include <filesystem>
#include <memory>
#include <string>

#include "Management/Screens/GameManager.h"
#include "Strings/StringManager.h"
#include "src/Screens/SceneServices.h"
#include "tests/Engine/Widgets/WidgetHarness.h"

class CSceneScreen;
class CPanel;

namespace ORN {
namespace Test {

class SceneHarness : public WidgetHarness {
 protected:
  SceneHarness();
  ~SceneHarness() override;

  // A player of the name, made current (a cheat name turns cheat mode on).
  void AddPlayer(const std::string& name, int difficulty = 1);
  // "LoadScene"("LScene", the scene file) after the script has defined the scene's setup
  // (`SceneSetup(screen)`, run by the class's constructor); the scene screen.
  CSceneScreen* LoadTestScene(const std::string& setup);
  CSceneScreen* Scene() const;
  CPanel* Panel() const;
  // The record since the last `ClearRecord`, each entry on its own.
  std::string Record() const { return JoinedEvents(); }
  void ClearRecord() { Events().clear(); }
  // A click at the point through the event path: move, press, a frame, release, a frame.
  void Click(int x, int y);

  std::filesystem::path scriptsFolder;
  CStringManager strings;
  std::unique_ptr<CGameManager> manager;
  SSceneServices services;
};

}  // namespace Test
}  // namespace ORN
