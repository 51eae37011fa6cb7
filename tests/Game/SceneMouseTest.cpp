// The scene screen with the player: which object is under the mouse when the panel, the
// inventory or a widget in front has the mouse, clicks with a held item, the area tints,
// the developer keys of cheat mode, the console trace of the object under the mouse and
// the console lines of task names the string tables lack.
// Mouse and keys go through the real event path.

#include <SDL.h>

#include <string>

#include "Engine/Animation/Animation.h"
#include "Engine/Console/Console.h"
#include "Engine/Object/GameObject.h"
#include "src/Screens/HoTask.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"
#include "tests/Game/SceneHarness.h"

namespace {

using ORN::CConsole;

// A background, a coin of the task "MONEY" and a key of the task "KEYS"; the panel has a
// button in front of the scene, the inventory a key and a rope.
const char kScene[] = R"lua(
  screen:CreateObject('bg', CreateTestAnimation(640, 480), 0, 0, 0, 0, 1, 1)
  screen:CreateObject('coin', CreateTestAnimation(40, 40), 100, 100, 5, 0, 1, 1)
  screen:CreateObject('key', CreateTestAnimation(40, 40), 200, 100, 5, 0, 1, 1)
  money = CreateHoTaskObject('MONEY'); money:AddHoTaskObject('coin'); screen:AddHoTask(money)
  keys = CreateHoTaskObject('KEYS'); keys:AddHoTaskObject('key'); screen:AddHoTask(keys)
)lua";

const char kFrontScreens[] = R"lua(
  LPanel.setup = function(self, screen)
    screen:SetZ(1)
    screen:CreateObject('button', CreateTestAnimation(40, 40), 400, 300, 1, 0, 1, 1)
  end
  LInventory.setup = function(self, screen)
    screen:SetZ(2)
    screen:CreateObject('key', CreateTestAnimation(40, 40), 500, 300, 1, 0, 1, 1)
    screen:CreateObject('rope', CreateTestAnimation(40, 40), 560, 300, 1, 0, 1, 1)
  end
  LInventory.answers.GetItemObjectByItemName = function(self, name)
    return self.screen:HasObject(name) and self.screen:GetObject(name) or nil
  end
  -- Per-frame calls are counted.
  CURSOR_OVER = 0
  LScene.answers.OnUpdateCursorOverObject = function(self, object) CURSOR_OVER = CURSOR_OVER + 1 end
)lua";

class SceneMouse : public ORN::Test::SceneHarness {
 protected:
  void SetUp() override {
    Run(kFrontScreens);
    LoadTestScene(kScene);
    Frame();
  }
  // The entries of the record that hold the text.
  static std::string Matching(const std::string& part) {
    std::string record;
    for (const std::string& event : ORN::Test::Events()) {
      if (event.find(part) != std::string::npos) record += (record.empty() ? "" : " | ") + event;
    }
    return record;
  }
  static std::string SceneRecord() { return Matching("scene:"); }
  void Tap(SDL_Keycode key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }
  void TapWithCtrl(SDL_Keycode key) {
    Key(SDLK_LCTRL, true);
    Frame();
    Tap(key);
    Key(SDLK_LCTRL, false);
    Frame();
  }
  CConsole* MakeConsole() {
    CConsole::SContext context;
    context.scripts = &scripts;
    context.resources = &resources;
    context.userDataPath = dir.Path();
    context.screenWidth = kWidth;
    return CConsole::Create(context);
  }
  std::string ConsoleLine() {
    const CConsole* console = CConsole::Existing();
    return console && !console->GetOutputLines().empty() ? console->GetOutputLines().front() : "";
  }
};

TEST_F(SceneMouse, ThePanelTheInventoryAndWidgetsInFrontComeFirst) {
  MoveMouse(120, 120);
  Frame();
  ClearRecord();

  // The panel's button: the scene has nothing under the mouse, though the background is there.
  MoveMouse(420, 320);
  Frame(2);
  EXPECT_EQ(SceneRecord(), "scene:OnObjectMouseLeave(coin)");
  // Also when the panel keeps its object without taking the mouse this frame.
  Run("scene_screen:GetPanel():SetAcceptUserInput(false)");
  Frame(2);
  EXPECT_EQ(SceneRecord(), "scene:OnObjectMouseLeave(coin)");
  Run("scene_screen:GetPanel():SetAcceptUserInput(true)");

  // The inventory keeps the mouse for its object of the held item, not for another one.
  Run("scene_screen:SetItem('key')");
  MoveMouse(580, 320);
  Frame(2);
  Run("scene_screen:GetInventory():SetAcceptUserInput(false)");
  ClearRecord();
  Frame(2);
  EXPECT_EQ(SceneRecord(), "scene:OnObjectMouseEnter(bg)") << "the rope is not the item";
  Run("scene_screen:SetItem('rope')");
  ClearRecord();
  Frame(2);
  EXPECT_EQ(SceneRecord(), "scene:OnObjectMouseLeave(bg)");
  Run("scene_screen:GetInventory():SetAcceptUserInput(true); scene_screen:SetItem('')");

  // A widget updated before the scene took the mouse.
  Run("widget = CreateTestWidget('front', 0, 0, 640, 480); widget:SetZ(50)");
  MoveMouse(120, 120);
  ClearRecord();
  Frame(2);
  EXPECT_EQ(SceneRecord(), "");
  EXPECT_EQ(Eval("scene_screen:GetObjectUnderMouse()"), "nil");
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(SceneMouse, AScreenThatTakesNoInputKeepsItsObjectUnderTheMouse) {
  MoveMouse(120, 120);
  Frame();
  Run("scene_screen:SetAcceptUserInput(false); CURSOR_OVER = 0");
  ClearRecord();
  MoveMouse(220, 120);
  Frame(3);
  EXPECT_EQ(SceneRecord(), "");
  EXPECT_EQ(Eval("scene_screen:GetObjectUnderMouse():GetName()"), "coin");
  EXPECT_EQ(Eval("CURSOR_OVER"), "3");
}

TEST_F(SceneMouse, AHeldItemIsAppliedInsteadOfAClick) {
  ClearRecord();
  Run("scene_screen:SetItem('')");
  EXPECT_EQ(Record(), "") << "clearing the item calls nothing";
  Run("scene_screen:SetItem('ghost')");
  EXPECT_EQ(Record(), "inventory:GetItemObjectByItemName(ghost) | scene:OnSetItem(ghost)");
  Run("scene_screen:SetItem('rope')");
  EXPECT_EQ(Eval("scene_screen:GetItem()"), "rope");
  EXPECT_EQ(Eval("scene_screen:GetInventory():GetObject('rope'):GetParent() == scene_screen"), "true")
      << "the item's object is carried by the scene";
  ClearRecord();
  Click(120, 120);
  EXPECT_EQ(SceneRecord(),
            "scene:OnObjectMouseLeave(bg) | scene:OnObjectMouseEnter(coin) | scene:OnItemApply(rope, coin) | "
            "scene:OnObjectMouseUp(coin)");
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(SceneMouse, AreaTintsFollowTheNamePrefixes) {
  AddPlayer("BoldFox01");
  Run(R"lua(
    for _, name in ipairs({'area_zoom2', 'area_scenery', 'area_x', 'areal', 'area_click1', 'area_get', 'thing'}) do
      scene_screen:CreateObject(name, CreateTestAnimation(4, 4), 600, 10, 1, 0, 1, 1)
    end
  )lua");
  CSceneScreen* scene = Scene();
  scene->GetObject("thing")->GetAnimation()->SetAllColors(0xFF123456u);
  const auto colour = [&](const std::string& name) { return scene->GetObject(name)->GetAnimation()->GetColor(0); };
  const auto blend = [&](const std::string& name) { return scene->GetObject(name)->GetAnimation()->GetBlendMode(); };
  scene->ShowActiveAreas(true);
  const struct {
    const char* name;
    std::uint32_t shown;
  } cases[] = {{"area_zoom2", 0x5100FFFFu},  {"area_scenery", 0x510000FFu}, {"area_x", 0x51FF0000u},
               {"areal", 0x51FF0000u},       {"area_click1", 0x51FF00FFu},  {"area_get", 0x51FFFF00u},
               {"thing", 0xFF123456u},       {"coin", 0xFF008888u}};
  for (const auto& c : cases) EXPECT_EQ(colour(c.name), c.shown) << c.name;
  EXPECT_EQ(blend("coin"), 3);
  scene->ShowActiveAreas(false);
  for (const char* name : {"area_zoom2", "area_scenery", "area_x", "areal"}) EXPECT_EQ(colour(name), 0x01FFFFFFu) << name;
  EXPECT_EQ(colour("coin"), 0xFFFFFFFFu);
  EXPECT_EQ(blend("coin"), 2);
  EXPECT_EQ(colour("thing"), 0xFF123456u);
  EXPECT_EQ(failures, 0) << Log();

  // Tab shows them, in cheat mode; without a cheat player the key does nothing.
  Tap(SDLK_TAB);
  EXPECT_EQ(colour("area_x"), 0x51FF0000u);
  EXPECT_TRUE(manager->IsShowActiveAreas());
  Tap(SDLK_TAB);
  EXPECT_EQ(colour("area_x"), 0x01FFFFFFu);
  AddPlayer("Ann");
  Tap(SDLK_TAB);
  EXPECT_EQ(colour("area_x"), 0x01FFFFFFu);
  scene->ShowActiveAreas(true);
  EXPECT_TRUE(Reported("Assertion failed: (_GAME_MANAGER->IsCheatMode()) "));
}

TEST_F(SceneMouse, DeveloperKeysWorkInCheatModeOnly) {
  MakeConsole();
  CPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  Run("scene_screen:GetPanel():SetPanelMode(2); scene_screen:GetPanel():SetDelayTimer(10, 2)");

  // Outside cheat mode nothing happens.
  AddPlayer("Ann");
  ClearRecord();
  for (SDL_Keycode key : {SDLK_h, SDLK_g, SDLK_SPACE, SDLK_RETURN}) Tap(key);
  TapWithCtrl(SDLK_p);
  EXPECT_EQ(SceneRecord() + Matching("Hint"), "");
  EXPECT_GT(panel->GetDelayTimer(), 5.0f);
  EXPECT_EQ(ConsoleLine(), "");

  AddPlayer("BoldFox01", 1);
  // H completes the charge; G and Ctrl+H ask for a hint in the hint modes.
  Tap(SDLK_h);
  EXPECT_EQ(panel->GetDelayTimer(), 0.0f);
  ClearRecord();
  Tap(SDLK_g);
  TapWithCtrl(SDLK_h);
  EXPECT_EQ(Matching("Hint"), "panel:OnButtonHintPress() | panel:OnButtonHintPress()");
  Run("scene_screen:GetPanel():SetPanelMode(4)");
  ClearRecord();
  Tap(SDLK_g);
  EXPECT_EQ(Matching("Hint"), "");

  // Ctrl+P steps the difficulty.
  for (const char* name : {"Advanced", "Hard", "Casual"}) {
    TapWithCtrl(SDLK_p);
    EXPECT_EQ(ConsoleLine(), std::string("Difficulty: ") + name);
  }
  EXPECT_EQ(manager->GetDifficulty(), ORN::EDifficulty::Casual);
  manager->SetDifficulty(static_cast<ORN::EDifficulty::enum_type>(7));
  TapWithCtrl(SDLK_p);
  EXPECT_EQ(ConsoleLine(), "Difficulty: ");
  EXPECT_TRUE(Reported("Unsupported difficulty."));

  // Enter finds one task, unless it belongs to the console; Space finds all.
  CConsole::Existing()->Go();
  CConsole::Existing()->SetVisible(true);
  Key(SDLK_x, true);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "x", sizeof text.text.text);
  SDL_PushEvent(&text);
  Frame();
  Key(SDLK_x, false);
  ASSERT_EQ(CConsole::Existing()->GetInputLine(), "x");
  Tap(SDLK_RETURN);
  EXPECT_EQ(Scene()->GetCurrentlyActiveHoTaskNumber(), 2u) << "the Enter ran the console's line";
  CConsole::Existing()->Stop();
  CConsole::Existing()->SetVisible(false);
  Tap(SDLK_RETURN);
  EXPECT_EQ(Scene()->GetCurrentlyActiveHoTaskNumber(), 1u);
  Tap(SDLK_SPACE);
  EXPECT_EQ(Scene()->GetCurrentlyActiveHoTaskNumber(), 0u);
}

TEST_F(SceneMouse, TheConsoleTracesTheObjectUnderTheMouse) {
  MakeConsole();
  Run(R"lua(
    local holder = scene_screen:CreateObject('holder', CreateTestAnimation(40, 40), 300, 300, 10, 0, 1, 1)
    local ring = scene_screen:CreateObject('ring', CreateTestAnimation(10, 10), 5, 5, 5, 0, 1, 1)
    ring:AttachTo(holder)
  )lua");
  MoveMouse(310, 310);
  Frame();
  EXPECT_EQ(ConsoleLine(), "") << "off by default";
  MoveMouse(10, 10);
  Frame();
  Run("SetTrackObjectUnderMouse(true)");
  MoveMouse(310, 310);
  Frame();
  EXPECT_EQ(ConsoleLine(), "Obj under mouse: ring z = 15");
  EXPECT_EQ(Eval("IsTrackObjectUnderMouse()"), "true");
}

TEST_F(SceneMouse, TaskNamesTheStringTablesLackAreShownOnTheConsole) {
  MakeConsole();
  ORN::Test::WriteFile(dir / "text.txt", "[LLE_STRINGS]\nTASK_KEY=Key\nTASK_BLANK=\n");
  strings.AddStringTableFile(dir / "text.txt");
  strings.Load();
  const CHoTask present("TASK_KEY", false, &strings);
  EXPECT_EQ(ConsoleLine(), "");
  const CHoTask missing("TASK_MISSING", false, &strings);
  EXPECT_EQ(ConsoleLine(), "TASK_MISSING- key is not present in String Table");
  const CHoTask blank("TASK_BLANK", false, &strings);
  EXPECT_EQ(ConsoleLine(), "TASK_BLANK- key has empty value in String Table");
  EXPECT_EQ(failures, 0);
}

}  // namespace
