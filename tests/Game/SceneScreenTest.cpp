// The hidden-object scene screen: loading with its panel and inventory, active and
// reserved tasks, the find flow from real clicks to "OnAllHoTaskObjectsFound", random
// finds, hit tests of task objects, the end of the scene and the player's save.

#include <string>

#include "Engine/Object/GameObject.h"
#include "src/Screens/HoTask.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"
#include "tests/Game/SceneHarness.h"

namespace {

// Three things on a background: the task "MONEY" wants the coin and the key, "SHELL" the
// shell. Each thing is 40 x 40 with its top-left corner at its position.
const char kHarbour[] = R"lua(
  screen:CreateObject('bg', CreateTestAnimation(640, 480), 0, 0, 0, 0, 1, 1)
  screen:CreateObject('coin', CreateTestAnimation(40, 40), 100, 100, 5, 0, 1, 1)
  screen:CreateObject('key', CreateTestAnimation(40, 40), 200, 100, 5, 0, 1, 1)
  screen:CreateObject('shell', CreateTestAnimation(40, 40), 300, 100, 5, 0, 1, 1)
  money = CreateHoTaskObject('MONEY')
  money:AddHoTaskObject('coin'); money:AddHoTaskObject('key'); money:SetHoTaskMaxObjectsNumber(2)
  shells = CreateHoTaskObject('SHELL')
  shells:AddHoTaskObject('shell')
  screen:AddHoTask(money); screen:AddHoTask(shells)
)lua";

constexpr int kCoin[] = {120, 120};
constexpr int kKey[] = {220, 120};
constexpr int kShell[] = {320, 120};

class SceneScreen : public ORN::Test::SceneHarness {};

TEST_F(SceneScreen, LoadsInventoryAndPanelBeforeTheScenesOwnScript) {
  Run("scene = 'left over'");
  CSceneScreen* scene = LoadTestScene("Note('scene is ' .. tostring(scene))");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(Record(),
            "inventory:new(LInventory) | panel:new(LPanel) | scene:new(LScene) | scene is nil | scene:OnLoaded()");
  ASSERT_NE(scene->GetPanel(), nullptr);
  ASSERT_NE(scene->GetInventory(), nullptr);
  EXPECT_EQ(scene->GetPanel()->GetParent(), scene);
  EXPECT_EQ(scene->GetInventory()->GetParent(), scene);
  EXPECT_EQ(Eval("scene_screen == GM:GetCurrentScreen()"), "true");
  EXPECT_EQ(Eval("scene_screen:GetPanel():GetSceneScreen() == scene_screen"), "true");
  EXPECT_EQ(Eval("scene_screen:GetInventory():GetName()"), "LInventory");
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(SceneScreen, ClicksRunTheFindFlowToOneReportThatAllIsFound) {
  LoadTestScene(kHarbour);
  Frame();
  ClearRecord();

  Click(kCoin[0], kCoin[1]);
  Frame(10);
  EXPECT_EQ(Record(),
            "scene:OnObjectMouseLeave(bg) | scene:OnObjectMouseEnter(coin) | scene:OnObjectMouseDown(coin) | scene:OnObjectMouseLeave(coin) | "
            "scene:OnHoTaskObjectFound(coin) | PlayHoTaskFindAnimation(coin) | scene:OnObjectMouseUp(coin) | "
            "scene:OnHoTaskObjectFindAnimationFinished(coin)");
  ClearRecord();

  // The last object of the first task finishes the task, not the scene.
  Click(kKey[0], kKey[1]);
  // The last object of the scene: reported at the find; while its animation plays, more
  // clicks on it repeat nothing.
  Click(kShell[0], kShell[1]);
  Click(kShell[0], kShell[1]);
  Frame(10);
  // A click on a thing found long ago repeats nothing either.
  Click(kCoin[0], kCoin[1]);
  Frame(10);
  EXPECT_EQ(Record(),
            "scene:OnObjectMouseLeave(coin) | scene:OnObjectMouseEnter(key) | scene:OnObjectMouseDown(key) | "
            "scene:OnObjectMouseLeave(key) | scene:OnHoTaskObjectFound(key) | PlayHoTaskFindAnimation(key) | "
            "scene:OnObjectMouseUp(key) | scene:OnObjectMouseLeave(key) | scene:OnObjectMouseEnter(shell) | "
            "scene:OnObjectMouseDown(shell) | scene:OnObjectMouseLeave(shell) | scene:OnHoTaskObjectFound(shell) | "
            "PlayHoTaskFindAnimation(shell) | scene:OnLastHoTaskObjectFound(shell) | scene:OnObjectMouseUp(shell) | "
            "scene:OnObjectMouseDown(shell) | scene:OnObjectMouseUp(shell) | "
            "scene:OnHoTaskObjectFindAnimationFinished(key) | scene:OnHoTaskObjectFindAnimationFinished(shell) | "
            "scene:OnAllHoTaskObjectsFound() | "
            "scene:OnObjectMouseLeave(shell) | scene:OnObjectMouseEnter(coin) | scene:OnObjectMouseDown(coin) | "
            "scene:OnObjectMouseUp(coin)");
  EXPECT_EQ(Eval("scene_screen:IsHoTaskObject('coin')"), "true") << "found objects stay task objects";
  EXPECT_EQ(Eval("scene_screen:GetActiveHoTasksNumber() .. ' ' .. scene_screen:GetCurrentlyActiveHoTaskNumber()"),
            "2 0");
  EXPECT_EQ(failures, 0) << Log();
}

// The find ends half a second before the find animation, at once for a short one.
TEST_F(SceneScreen, TheFindEndsHalfASecondBeforeTheAnimation) {
  LoadTestScene(kHarbour);
  struct Case {
    const char* seconds;
    int framesBefore;  // frames of 0.1 s after the find without the end
  };
  const Case cases[] = {{"2.0", 15}, {"0.3", 0}, {"-1", 0}, {"0/0", 0}};
  const char* const things[] = {"coin", "key", "shell", "coin"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Each case finds one object straight through the screen, then waits for the end.
    Run("FIND_SECONDS = " + std::string(cases[i].seconds) + "; scene_screen:OnHoTaskObjectFound(scene_screen:GetObject('" +
        things[i] + "'))");
    if (i == 3) continue;  // the coin is found already: nothing runs
    int frames = 0;
    ClearRecord();
    while (Record().find("FindAnimationFinished") == std::string::npos && frames < 40) {
      Frame();
      ++frames;
    }
    // The end joins the screen's timer in the first frame after the find.
    EXPECT_EQ(frames, cases[i].framesBefore + 2) << cases[i].seconds;
  }
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(SceneScreen, KeepsActiveAndReservedTasks) {
  Run("DEFAULT_TASKS = 2");
  LoadTestScene(R"lua(
    screen:CreateObject('a', CreateTestAnimation(10, 10), 0, 0, 1, 0, 1, 1)
    tasks = {}
    for i, name in ipairs({'ONE', 'TWO', 'THREE', 'FOUR'}) do
      tasks[i] = CreateHoTaskObject(name)
      tasks[i]:AddHoTaskObject('thing' .. i)
    end
    tasks[1]:AddHoTaskObject('a')
    tasks[2]:AddHoTaskObject('a')
    for i = 1, 3 do screen:AddHoTask(tasks[i]) end
    screen:AddReservedHoTask(tasks[4])
    screen:AddReservedHoTask(tasks[4])
    screen:AddHoTask(tasks[1])
    twin = CreateHoTaskObject('ONE')
    screen:AddReservedHoTask(twin)
  )lua");
  CSceneScreen* scene = Scene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetActiveHoTasksNumber(), 2);
  ASSERT_EQ(scene->GetReservedHoTasks().size(), 2u) << "the third task and the fourth, once";
  EXPECT_EQ(scene->GetReservedHoTasks()[0]->GetName(), "THREE");
  EXPECT_EQ(Eval("scene_screen:HasHoTask('TWO')"), "true");
  EXPECT_EQ(Eval("scene_screen:HasHoTask(tasks[3])"), "false") << "reserved tasks take part in no query";
  EXPECT_EQ(Eval("scene_screen:HasHoTask(nil)"), "false");
  EXPECT_EQ(Eval("scene_screen:IsHoTaskObject('thing3')"), "false");
  // The later task took the object over.
  EXPECT_EQ(Eval("scene_screen:GetHoTask('a'):GetTextSingular()"), "TWO");
  EXPECT_EQ(Eval("scene_screen:GetHoTask('nothing')"), "nil");
  EXPECT_TRUE(Reported("a - object already added to hoTask - ONE"));
  EXPECT_TRUE(Reported("FOUR - hoTask already added to reserved hoTasks."));
  EXPECT_TRUE(Reported("nothing - is not HO task object."));
  // The third task went to the reserve before the check for the same task in the list.
  EXPECT_FALSE(Reported("ONE - hoTask already added to active hoTasks."));
  EXPECT_EQ(Log().find("ONE - hoTask already added to reserved"), std::string::npos)
      << "a reserved task named like an active one is dropped quietly";
  EXPECT_EQ(failures, 3) << Log();

  // In the all-tasks mode (cheat mode) every task is active.
  AddPlayer("BoldFox01");
  Run("GM:SetHoAllTasksMode(true); more = CreateHoTaskObject('FIVE'); scene_screen:AddHoTask(more)");
  EXPECT_EQ(scene->GetActiveHoTasksNumber(), 3);
}

TEST_F(SceneScreen, TasksHaveOneOwner) {
  LoadTestScene(kHarbour);
  Run("other = CreateHoTaskObject('OTHER'); scene_screen:AddHoTask(other)");
  // A second scene cannot take a task the first one owns.
  Run("first = scene_screen; LoadScene('LScene', [[" + (dir / "Scenes/Test.lua").string() +
      "]]); scene_screen:AddHoTask(other)");
  EXPECT_TRUE(Reported("OTHER - hoTask already belongs to a scene."));
  EXPECT_EQ(Eval("scene_screen:HasHoTask('OTHER')"), "false");
  EXPECT_EQ(Eval("first:HasHoTask('OTHER')"), "true");
  // Its handle dies with its scene.
  Run("first:DestroySelf()");
  Frame(2);
  EXPECT_EQ(Eval("other:GetTextSingular()").rfind("error:", 0), 0u);
}

TEST_F(SceneScreen, RandomFindsClickEveryObjectOfTheFirstTaskLeft) {
  LoadTestScene(kHarbour);
  Run("scene_screen:GetObject('coin'):SetVisible(false)");
  ClearRecord();
  Run("scene_screen:FindRandomHoTaskObject()");
  EXPECT_EQ(Record(),
            "scene:OnObjectMouseDown(coin) | scene:OnObjectMouseLeave(coin) | scene:OnHoTaskObjectFound(coin) | "
            "PlayHoTaskFindAnimation(coin) | scene:OnObjectMouseDown(key) | scene:OnObjectMouseLeave(key) | "
            "scene:OnHoTaskObjectFound(key) | PlayHoTaskFindAnimation(key)");
  EXPECT_EQ(Eval("scene_screen:GetObject('coin'):IsVisible()"), "true") << "the first object is made visible";
  ClearRecord();
  Run("scene_screen:FindRandomHoTaskObject(); scene_screen:FindRandomHoTaskObject()");
  EXPECT_EQ(Record(),
            "scene:OnObjectMouseDown(shell) | scene:OnObjectMouseLeave(shell) | scene:OnHoTaskObjectFound(shell) | "
            "PlayHoTaskFindAnimation(shell) | scene:OnLastHoTaskObjectFound(shell)");
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(SceneScreen, IgnoredTaskObjectsLetClicksThrough) {
  LoadTestScene(kHarbour);
  Run("scene_screen:SetIgnoreHoTaskObjectsHitTest(money, true)");
  ClearRecord();
  Click(kCoin[0], kCoin[1]);
  EXPECT_EQ(Record(), "scene:OnObjectMouseEnter(bg) | scene:OnObjectMouseDown(bg) | scene:OnObjectMouseUp(bg)");
  // Lowering twice leaves the count at 0; the shell, never raised, stays at 0 too.
  Run("scene_screen:SetIgnoreHoTaskObjectsHitTest(money, false); scene_screen:SetIgnoreHoTaskObjectsHitTest(money, false)"
      "; scene_screen:SetIgnoreHoTaskObjectsHitTest(shells, false)");
  ClearRecord();
  Click(kCoin[0], kCoin[1]);
  EXPECT_NE(Record().find("scene:OnHoTaskObjectFound(coin)"), std::string::npos) << Record();
  Run("scene_screen:SetIgnoreHoTaskObjectsHitTest(nil, true)");
  EXPECT_EQ(failures, 0) << Log();
}

// The script may delete an object while its find animation plays: the flow goes on
// without it.
TEST_F(SceneScreen, AFoundObjectDeletedBeforeTheEndOfItsAnimation) {
  LoadTestScene(kHarbour);
  Frame();
  Run("scene_screen:FindRandomHoTaskObject(); scene_screen:FindRandomHoTaskObject()"
      "; scene_screen:DeleteObject('coin'); scene_screen:DeleteObject('shell')");
  ClearRecord();
  Frame(10);
  EXPECT_EQ(Record(), "scene:OnHoTaskObjectFindAnimationFinished(key) | scene:OnAllHoTaskObjectsFound()");
  EXPECT_NE(Log().find("coin - the found object was gone when its find animation ended."), std::string::npos);
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(SceneScreen, RemovingTheSceneSavesTheCurrentPlayer) {
  AddPlayer("Ann");
  manager->SaveCurrentPlayer();
  const auto profile = dir / "Players/Ann.save";
  ASSERT_TRUE(std::filesystem::exists(profile));
  LoadTestScene(kHarbour);
  Run("GM:GetCurrPlayerGameState():SetState('found', 'coin', 'harbour')");
  EXPECT_EQ(ORN::Test::ReadFile(profile).find("harbour"), std::string::npos);
  Run("scene_screen:DestroySelf()");
  EXPECT_NE(ORN::Test::ReadFile(profile).find("harbour"), std::string::npos) << ORN::Test::ReadFile(profile);
  Frame(2);
  EXPECT_EQ(manager->GetCurrentScreen(), nullptr);
  EXPECT_EQ(failures, 0) << Log();
}

}  // namespace
