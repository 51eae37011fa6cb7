// The panel's task list: columns that follow the widest captions, the all-tasks layout,
// caption texts with counts, colours by kind of task, strike-out at the build and at the
// end of a find, visibility, caption positions, and captions that go with their parent or
// share a task name. Captions use the test font (10 px a character).

#include <string>

#include "Engine/Object/GameObject.h"
#include "Engine/Widgets/TextObject.h"
#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"
#include "tests/Game/SceneHarness.h"

namespace {

using ORN::CTextObject;

// The panel shows the list in mode 2 below its background "listbg" at (0, 400); the list
// starts at (100, 50) of it, rows 20 apart, 300 wide.
const char kPanel[] = R"lua(
  LPanel.setup = function(self, screen)
    screen:SetPanelMode(2)
    screen:CreateObject('listbg', CreateTestAnimation(600, 80), 0, 400, 1, 0, 1, 1)
  end
  COLS = 2
  ACTION_COLOUR = '0xFF00FF00'
  ORDINARY_COLOUR = '-16776961'
  local a = LPanel.answers
  a.GetHoTaskListStartX = 100; a.GetHoTaskListStartY = 50; a.GetHoTaskCaptionsDY = 20
  a.GetHoTaskListWidth = 300; a.GetDefaultHoTaskListFontScale = 1
  a.GetDefaultHoTaskListCols = function() return COLS end
  a.GetHoTaskListBgObject = function(self) return self.screen:GetObject('listbg') end
  a.GetActionHoTaskColor = function() return ACTION_COLOUR end
  a.GetOrdinaryHoTaskColor = function() return ORDINARY_COLOUR end
  -- Tasks of one object each, named T1, T2, ...; their objects o1, o2, ... are 20 x 20
  -- in a row at y 300.
  function AddTasks(screen, count)
    for i = 1, count do
      screen:CreateObject('o' .. i, CreateTestAnimation(20, 20), 30 * i, 300, 5, 0, 1, 1)
      local task = CreateHoTaskObject('T' .. i)
      task:AddHoTaskObject('o' .. i)
      screen:AddHoTask(task)
    end
  end
)lua";

class TaskList : public ORN::Test::SceneHarness {
 protected:
  void SetUp() override {
    Run(kPanel);
    Run("DEFAULT_TASKS = 20");
    ORN::Test::WriteFile(dir / "text.txt", "[LLE_STRINGS]\n");
    strings.AddStringTableFile(dir / "text.txt");
    strings.Load();
  }
  // Texts of the given lengths for T1, T2, ...
  void Texts(const std::vector<int>& lengths) {
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      strings.SetString("T" + std::to_string(i + 1), std::string(static_cast<std::size_t>(lengths[i]), 'x'));
    }
  }
  CTextObject* Caption(const std::string& name) const { return Panel()->GetHoTaskCaption(name); }
  // "x,y" of the caption, local to its parent.
  std::string At(const std::string& name) const {
    const CTextObject* caption = Caption(name);
    if (!caption) return "none";
    return std::to_string(static_cast<int>(caption->GetX())) + "," + std::to_string(static_cast<int>(caption->GetY()));
  }
  float Width(const std::string& name) const { return Caption(name)->GetWidth(); }
  // Registered captions of the name, alive or dead but not yet deleted.
  int Registered(const std::string& name) const {
    int count = 0;
    for (const auto* list : {&objects.GetPendingObjects(), &objects.GetObjects()}) {
      for (ORN::CObject* object : *list) {
        if (object->GetName() == name && object->IsAlive() && dynamic_cast<CTextObject*>(object)) ++count;
      }
    }
    return count;
  }
  // The panel's "StrikeOutHoTask" calls since the last `ClearRecord`.
  static std::string StrikeOuts() {
    std::string record;
    for (const std::string& event : ORN::Test::Events()) {
      if (event.rfind("panel:StrikeOutHoTask", 0) == 0) record += (record.empty() ? "" : " | ") + event.substr(6);
    }
    return record;
  }
};

TEST_F(TaskList, ColumnsTakeTheWidestCaptionsFirst) {
  AddPlayer("Ann");
  // Five captions in two columns: three rows; widest first down column 1.
  Texts({3, 9, 5, 7, 1});
  LoadTestScene("AddTasks(screen, 5)");
  const float w1 = Width("T2");
  const float w4 = Width("T1");
  EXPECT_EQ(At("T2"), "100,50");
  EXPECT_EQ(At("T4"), "100,70");
  EXPECT_EQ(At("T3"), "100,90");
  EXPECT_EQ(At("T1"), std::to_string(static_cast<int>(100.0f + w1 / (w1 + w4) * 300.0f)) + ",50");
  EXPECT_EQ(At("T5"), std::to_string(static_cast<int>(100.0f + w1 / (w1 + w4) * 300.0f)) + ",70");
  const CTextObject* caption = Caption("T2");
  EXPECT_EQ(caption->GetParent(), static_cast<ORN::CObject*>(Panel()->GetObject("listbg")));
  EXPECT_EQ(caption->GetZ(), 1.0f);
  EXPECT_EQ(caption->GetTextAlignment(), ORN::ETextAlignment::ALIGN_LEFT | ORN::ETextAlignment::ALIGN_TOP);
  EXPECT_EQ(caption->GetText(), "xxxxxxxxx");
  EXPECT_EQ(Eval("tostring(scene_screen:GetPanel():GetHoTaskTextPos('T4').y)"), "470");

  // No columns count as one; equal widths keep the tasks' order. Another build replaces
  // every caption.
  Texts({4, 4, 6, 1, 1});
  Run("COLS = 0; scene_screen:GetPanel():FillHoTaskList()");
  EXPECT_EQ(At("T3") + " " + At("T1") + " " + At("T2") + " " + At("T4") + " " + At("T5"),
            "100,50 100,70 100,90 100,110 100,130");
  EXPECT_EQ(Registered("T1"), 1);

  // Two tasks in three columns: one row, the third column gets no width.
  Run("COLS = 3");
  Texts({4, 6});
  LoadTestScene("AddTasks(screen, 2)");
  EXPECT_EQ(At("T2"), "100,50");
  const std::string twoInARow = At("T2") + " " + At("T1");
  EXPECT_EQ(At("T1"), std::to_string(static_cast<int>(100.0f + Width("T2") / (Width("T2") + Width("T1")) * 300.0f)) + ",50");
  // A count beyond any list (a script's huge number) lays them out the same.
  for (const char* count : {"4294967295", "1e300", "1/0"}) {
    Run(std::string("COLS = ") + count + "; scene_screen:GetPanel():FillHoTaskList()");
    EXPECT_EQ(At("T2") + " " + At("T1"), twoInARow) << count;
  }
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(TaskList, TheAllTasksModeHasFourColumnsFurtherLeftAndUp) {
  AddPlayer("BoldFox02");  // a cheat player whose scenes show every task
  Run("DEFAULT_TASKS = 3");
  std::vector<int> lengths(13, 5);
  Texts(lengths);
  LoadTestScene("AddTasks(screen, 13)");
  EXPECT_EQ(Scene()->GetActiveHoTasksNumber(), 13);
  // Four rows: one row more than three moves the list up by one row.
  EXPECT_EQ(At("T1"), "90,30");
  EXPECT_EQ(At("T4"), "90,90");
  EXPECT_EQ(At("T5"), "165,30");
  EXPECT_EQ(At("T13"), "315,30");
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(TaskList, CaptionsCountColourAndStrikeOutTheirTasks) {
  AddPlayer("Ann");
  strings.SetString("MONEY", "Coins");
  strings.SetString("SHELL", "Shells");
  strings.SetString("DOOR", "Open the door");
  strings.SetString("DONE", "Nothing");
  LoadTestScene(R"lua(
    screen:GetPanel():SetHoTaskListVisible(false)
    for i, name in ipairs({'coin', 'penny', 'door'}) do
      screen:CreateObject(name, CreateTestAnimation(20, 20), 40 * i, 300, 5, 0, 1, 1)
    end
    local money = CreateHoTaskObject('MONEY')
    money:AddHoTaskObject('coin'); money:AddHoTaskObject('penny'); money:SetHoTaskMaxObjectsNumber(3)
    -- More names than its total: the found count stays at 0.
    local shells = CreateHoTaskObject('SHELL')
    shells:AddHoTaskObject('shell'); shells:AddHoTaskObject('crab'); shells:AddHoTaskObject('pearl')
    shells:SetHoTaskMaxObjectsNumber(2)
    local door = CreateActionHoTaskObject('DOOR'); door:AddHoTaskObject('door')
    screen:AddHoTask(money); screen:AddHoTask(shells); screen:AddHoTask(door)
    screen:AddHoTask(CreateHoTaskObject('DONE'))
  )lua");
  EXPECT_EQ(StrikeOuts(), "StrikeOutHoTask(DONE, true)");
  EXPECT_EQ(Caption("MONEY")->GetText(), "Coins 1/3");
  EXPECT_EQ(Caption("SHELL")->GetText(), "Shells 0/2");
  EXPECT_EQ(Caption("DONE")->GetText(), "Nothing");
  // "0xFF00FF00" and the signed decimal "-16776961" (0xFF0000FF).
  EXPECT_EQ(Caption("DOOR")->GetColor(), 0xFF00FF00u);
  EXPECT_EQ(Caption("MONEY")->GetColor(), 0xFF0000FFu);
  EXPECT_FALSE(Caption("MONEY")->IsVisible()) << "the list was hidden before it was built";
  Run("scene_screen:GetPanel():SetHoTaskListVisible(true)");
  EXPECT_EQ(Eval("scene_screen:GetPanel():IsHoTaskListVisible()"), "true");
  EXPECT_TRUE(Caption("MONEY")->IsVisible());
  EXPECT_TRUE(Caption("DONE")->IsVisible());
  // The scene turns a task into an action task through one of its objects.
  Run("scene_screen:SetHoTaskObjectActionState(scene_screen:GetObject('penny'), true)");
  EXPECT_EQ(Caption("MONEY")->GetColor(), 0xFF00FF00u);
  Run("scene_screen:SetHoTaskObjectActionState(scene_screen:GetObject('penny'), false)");
  EXPECT_EQ(Caption("MONEY")->GetColor(), 0xFF0000FFu);

  // A found object counts once its find animation has ended.
  ClearRecord();
  Run("scene_screen:OnHoTaskObjectFound(scene_screen:GetObject('coin'))");
  EXPECT_EQ(Caption("MONEY")->GetText(), "Coins 1/3");
  Frame(8);
  EXPECT_EQ(Caption("MONEY")->GetText(), "Coins 2/3");
  // The action task turns ordinary when done, and is struck out.
  Run("scene_screen:OnHoTaskObjectFound(scene_screen:GetObject('door'))");
  Frame(8);
  EXPECT_EQ(Caption("DOOR")->GetColor(), 0xFF0000FFu);
  EXPECT_EQ(StrikeOuts(), "StrikeOutHoTask(DOOR, false)");
  EXPECT_EQ(Eval("tostring(scene_screen:GetPanel():GetHoTaskTextPos('NONE').x)"), "0");
  EXPECT_EQ(failures, 1) << "the missing caption is a failed check";
  EXPECT_TRUE(Reported("Assertion failed: (is_in_map_container(hoTaskStringsMap_, name)) ")) << Log();
}

// Captions that went with their background are never touched again; a task name listed
// twice leaves one caption over per build, which the next build takes away; a caption
// that cannot take its colour at the end of a find leaves the find flow going.
TEST_F(TaskList, CaptionsGoneOrDuplicatedOrBadlyColouredLeaveTheSceneGoing) {
  AddPlayer("Ann");
  Texts({4, 4});
  LoadTestScene(R"lua(
    AddTasks(screen, 2)
    local twin = CreateHoTaskObject('T1'); twin:AddHoTaskObject('twin'); screen:AddHoTask(twin)
  )lua");
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(Reported("Assertion failed: (result.second) ")) << Log();
  EXPECT_EQ(Registered("T1"), 2);
  for (int build = 0; build < 3; ++build) Run("scene_screen:GetPanel():FillHoTaskList()");
  Frame();
  EXPECT_EQ(Registered("T1"), 2) << "one caption over, not one per build";

  // A bad colour at the end of a find: reported, and the flow reaches its end.
  failures = 0;
  ClearRecord();
  Run("ORDINARY_COLOUR = 'green'; scene_screen:OnHoTaskObjectFound(scene_screen:GetObject('o2'))");
  Frame(8);
  EXPECT_NE(Record().find("scene:OnHoTaskObjectFindAnimationFinished(o2)"), std::string::npos) << Record();
  EXPECT_EQ(failures, 1);
  EXPECT_NE(Log().find("T2 - the caption was not refreshed"), std::string::npos) << Log();
  // Asked by a script, the same colour is the script's error.
  EXPECT_NE(Eval("select(2, pcall(function() scene_screen:GetPanel():FillHoTaskList() end))").find("bad lexical cast"),
            std::string::npos);

  // The background goes, and its captions with it.
  Run("ORDINARY_COLOUR = '0xFFFFFFFF'; scene_screen:GetPanel():DeleteObject('listbg')");
  Frame();
  EXPECT_EQ(Registered("T1"), 0);
  Run("scene_screen:GetPanel():SetHoTaskListVisible(true)");
  failures = 0;
  Run("scene_screen:OnHoTaskObjectFound(scene_screen:GetObject('o1'))");
  Frame(8);
  EXPECT_TRUE(Reported("T1 - ho task doesn't find in container.")) << Log();
  // A new build without a background leaves the captions without a parent.
  Run("scene_screen:GetPanel():FillHoTaskList()");
  ASSERT_NE(Caption("T2"), nullptr);
  EXPECT_EQ(Caption("T2")->GetParent(), nullptr);
}

}  // namespace
