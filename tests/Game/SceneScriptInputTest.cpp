// Scene scripts that pull the ground from under the scene screen: callbacks of the find
// flow, the panel and the inventory that destroy the scene, load the next one or delete
// what the screen is working on; find animations of no length; classes that are missing;
// nil where the screen wants a task or an object. The scene runs on or ends soundly, and
// a missing class fails the load with a Lua error.

#include <ostream>
#include <string>

#include "tests/Game/SceneHarness.h"

namespace {

// The coin and the key make one task, the shell another; each thing is 40 x 40.
const char kHarbour[] = R"lua(
  screen:CreateObject('bg', CreateTestAnimation(640, 480), 0, 0, 0, 0, 1, 1)
  screen:CreateObject('coin', CreateTestAnimation(40, 40), 100, 100, 5, 0, 1, 1)
  screen:CreateObject('key', CreateTestAnimation(40, 40), 200, 100, 5, 0, 1, 1)
  screen:CreateObject('shell', CreateTestAnimation(40, 40), 300, 100, 5, 0, 1, 1)
  local money = CreateHoTaskObject('MONEY')
  money:AddHoTaskObject('coin'); money:AddHoTaskObject('key'); money:SetHoTaskMaxObjectsNumber(2)
  local shells = CreateHoTaskObject('SHELL')
  shells:AddHoTaskObject('shell')
  screen:AddHoTask(money); screen:AddHoTask(shells)
)lua";

struct SCase {
  const char* name;
  const char* script;     // run before the scene loads
  bool loadFails;         // "LoadScene" raises a Lua error
  const char* check;      // an expression, after the player clicked every thing
  const char* expected;   // its value
};

const SCase kCases[] = {
    {"the scene destroys itself at a find",
     "LScene.answers.OnHoTaskObjectFound = function(self) self.screen:DestroySelf() end", false,
     "GM:GetCurrentScreen() == nil", "true"},
    {"the next scene loads at a find",
     "LScene.answers.OnHoTaskObjectFound = function() if not loaded then loaded = true; "
     "LoadScene('LScene', SCENE_FILE) end end",
     false, "GM:GetCurrentScreen() == scene_screen", "true"},
    {"the last find ends the scene and loads the next",
     "LScene.answers.OnAllHoTaskObjectsFound = function(self) if not loaded then loaded = true; "
     "self.screen:DestroySelf(); LoadScene('LScene', SCENE_FILE) end end",
     false, "loaded and scene_screen:HasHoTaskObjects()", "true"},
    {"the scene ends while its find animations play",
     "LScene.answers.OnLastHoTaskObjectFound = function(self) self.screen:DestroySelf() end", false,
     "GM:GetCurrentScreen() == nil", "true"},
    {"each found thing is deleted by its find callback",
     "LScene.answers.OnHoTaskObjectFound = function(self, thing) self.screen:DeleteObject(thing:GetName()) end",
     false, "scene_screen:HasHoTaskObjects()", "false"},
    {"find animations whose length is no number",
     "PlayHoTaskFindAnimation = function() return 0/0 end; "
     "LScene.answers.OnAllHoTaskObjectsFound = function() allFound = true end",
     false, "allFound", "true"},
    {"find animations of minus infinite length",
     "PlayHoTaskFindAnimation = function() return -1/0 end; "
     "LScene.answers.OnAllHoTaskObjectsFound = function() allFound = true end",
     false, "allFound", "true"},
    {"the panel's charge callback destroys the scene",
     "LPanel.answers.UpdateFilling = function() scene_screen:DestroySelf() end; "
     "LScene.answers.OnLoaded = function(self) self.screen:GetPanel():SetPanelMode(1); "
     "self.screen:GetPanel():SetDelayTimer(5, 1) end",
     false, "GM:GetCurrentScreen() == nil", "true"},
    {"the inventory hands over the scene itself as the held item",
     "LInventory.answers.GetItemObjectByItemName = function() return scene_screen end; "
     "LScene.answers.OnLoaded = function(self) self.screen:SetItem('lamp') end",
     false, "scene_screen:GetItem()", "lamp"},
    {"nil where the screen wants a task or an object",
     "LScene.answers.OnLoaded = function(self) local s = self.screen; s:AddHoTask(nil); s:AddReservedHoTask(nil); "
     "s:OnHoTaskObjectFound(nil); s:SetHoTaskObjectActionState(nil, true); s:SetIgnoreHoTaskObjectsHitTest(nil, true) "
     "end",
     false, "scene_screen:GetActiveHoTasksNumber()", "2"},
    {"the panel's class is missing", "LPanel = nil", true, "scene_screen:GetPanel() == nil", "true"},
    {"the scene's class fails", "LScene.setup = function() error('broken scene') end", true,
     "scene_screen:GetPanel() ~= nil", "true"},
};

void PrintTo(const SCase& c, std::ostream* out) { *out << c.name; }

class SceneScriptInput : public ORN::Test::SceneHarness, public ::testing::WithParamInterface<SCase> {};

TEST_P(SceneScriptInput, TheGameGoesOnSoundly) {
  const SCase& c = GetParam();
  AddPlayer("Ann");
  Run("SCENE_FILE = [[" + Script("Scenes/Test.lua", "-- the class is the harness's\n") + "]]");
  Run(std::string("LScene.setup = function(self, screen) ") + kHarbour + " end");
  Run(c.script);
  const std::string loaded = Eval("(function() LoadScene('LScene', SCENE_FILE) return 'loaded' end)()");
  EXPECT_EQ(loaded.rfind("error: ", 0) == 0, c.loadFails) << loaded;
  Frame(2);
  for (const int x : {120, 220, 320}) {
    Click(x, 120);
    Frame(12);
  }
  Draw();
  EXPECT_EQ(Eval(c.check), c.expected) << Log();
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneScriptInput, ::testing::ValuesIn(kCases));

}  // namespace
