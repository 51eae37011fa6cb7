// The task panel's modes, its charge timer counted down by real frames of 0.1 s, the
// durations by difficulty, and a difficulty changed while a charge runs.

#include <string>

#include "src/Screens/Panel.h"
#include "src/Screens/SceneScreen.h"
#include "tests/Game/SceneHarness.h"

namespace {

class Panel : public ORN::Test::SceneHarness {
 protected:
  void SetUp() override {
    AddPlayer("Ann", ORN::EDifficulty::Casual);
    LoadTestScene("");
    panel = SceneHarness::Panel();
    ASSERT_NE(panel, nullptr);
  }
  // The panel's callbacks recorded since the last `ClearRecord`.
  static std::string PanelRecord() {
    std::string record;
    for (const std::string& event : ORN::Test::Events()) {
      if (event.rfind("panel:", 0) == 0) record += (record.empty() ? "" : " | ") + event.substr(6);
    }
    return record;
  }
  // Takes the difficulty in a frame, then forgets what that frame reported.
  void Difficulty(int difficulty) {
    manager->SetDifficulty(static_cast<ORN::EDifficulty::enum_type>(difficulty));
    Frame();
    ClearRecord();
  }

  CPanel* panel = nullptr;
};

TEST_F(Panel, SetDelayTimerHoldsAChargeToItsDurationAndReports) {
  struct Case {
    int difficulty;
    int mode;         // the panel's mode
    const char* call;  // run on the panel as `p`
    float stored;
    const char* record;
  };
  const Case cases[] = {
      {1, 0, "p:SetDelayTimer(1000, 1)", 21.333334f, "UpdateFilling(21.3333, 21.3333, 1) | SaveDelayTimerState(1, 1)"},
      {2, 0, "p:SetDelayTimer(1000, 8)", 85.333336f, "UpdateFilling(85.3333, 85.3333, 8) | SaveDelayTimerState(1, 8)"},
      // Mode 0 stands for the current mode; it is no charge mode itself.
      {3, 4, "p:SetDelayTimer(5, 0)", 5.0f, "SaveDelayTimerState(0.00976562, 0)"},
      {3, 2, "p:SetDelayTimer(-3, 2)", -3.0f, "OnFillingComplete(2, false) | SaveDelayTimerState(-0.0234375, 2)"},
      {3, 2, "p:SetDelayTimer(-3, 2)", -3.0f, "OnFillingComplete(2, true) | SaveDelayTimerState(-0.0234375, 2)"},
      {3, 0, "p:SetDelayTimer(7, 3)", 7.0f, "SaveDelayTimerState(0.0546875, 3)"},
  };
  for (const Case& c : cases) {
    Difficulty(c.difficulty);
    Run("p = scene_screen:GetPanel(); p:SetPanelMode(" + std::to_string(c.mode) + ")");
    ClearRecord();
    Run(c.call);
    EXPECT_EQ(panel->GetDelayTimer(), c.stored) << c.call;
    EXPECT_EQ(PanelRecord(), c.record) << c.call;
  }
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(Panel, TheFramesCountAChargeDownToItsCompletion) {
  Run("p = scene_screen:GetPanel(); p:SetPanelMode(2); p:SetDelayTimer(0.25, 2)");
  ClearRecord();
  Frame(4);
  EXPECT_EQ(PanelRecord(),
            "UpdateFilling(21.3333, 0.15, 2) | SaveDelayTimerState(0.00703125, 2) | "
            "UpdateFilling(21.3333, 0.05, 2) | SaveDelayTimerState(0.00234375, 2) | "
            "OnFillingComplete(2, false) | SaveDelayTimerState(0, 2)");
  EXPECT_EQ(panel->GetDelayTimer(), 0.0f);

  // Outside the charge modes a time stays where it is; a charge mode resumes it.
  Run("p:SetPanelMode(0); p:SetDelayTimer(3, 0)");
  Frame(3);
  EXPECT_EQ(panel->GetDelayTimer(), 3.0f);
  Run("p:SetPanelMode(1)");
  Frame();
  EXPECT_FLOAT_EQ(panel->GetDelayTimer(), 2.9f);

  // A paused panel counts nothing.
  Run("p:Stop()");
  Frame(3);
  EXPECT_FLOAT_EQ(panel->GetDelayTimer(), 2.9f);
}

TEST_F(Panel, TheModeChangesAfterTheScriptHeardOfIt) {
  Run("LPanel.answers.SetPanelMode = function(self, mode) Note('was ' .. self.screen:GetPanelMode()) end");
  ClearRecord();
  Run("p = scene_screen:GetPanel(); p:SetPanelMode(7); p:SetPanelMode(7); p:SetPanelMode(4)");
  EXPECT_EQ(Record(), "panel:SetPanelMode(7) | was 0 | panel:SetPanelMode(4) | was 7");
  EXPECT_EQ(Eval("p:GetPanelMode()"), "4");
}

TEST_F(Panel, ADifficultyChangeKeepsTheFractionOfTheChargeLeft) {
  struct Case {
    int mode;
    float left;
    const char* record;  // the first reports of the frame that takes "Hard"
  };
  const Case cases[] = {
      {1, 10.0f, "DifficultyChanged(1) | UpdateFilling(128, 60, 1) | SaveDelayTimerState(0.46875, 1)"},
      {2, 0.0f, "DifficultyChanged(2) | OnFillingComplete(2, true) | SaveDelayTimerState(0, 2)"},
      {0, 10.0f, "DifficultyChanged(0) | SaveDelayTimerState(0.46875, 0)"},
  };
  for (const Case& c : cases) {
    Difficulty(ORN::EDifficulty::Casual);
    panel->SetPanelMode(c.mode);
    panel->SetDelayTimer(c.left, c.mode);
    ClearRecord();
    manager->SetDifficulty(ORN::EDifficulty::Hard);
    Frame();
    EXPECT_EQ(PanelRecord().substr(0, std::string(c.record).size()), c.record) << c.mode;
  }
  EXPECT_EQ(Eval("scene_screen:GetPanel():GetHintChargeDuration()"), "128");

  // A paused panel takes the change on its first frame that runs.
  Difficulty(ORN::EDifficulty::Hard);
  Run("scene_screen:GetPanel():Stop()");
  manager->SetDifficulty(ORN::EDifficulty::Advanced);
  Frame(2);
  EXPECT_EQ(panel->GetDifficulty(), ORN::EDifficulty::Hard);
  Run("scene_screen:GetPanel():Go()");
  Frame();
  EXPECT_EQ(panel->GetDifficulty(), ORN::EDifficulty::Advanced);
  EXPECT_EQ(Eval("scene_screen:GetPanel():GetSkipZoomMinigameChargeDuration()"), "85.333335876465");

  // Without a current player the panel keeps what it had.
  manager->SetCurrPlayer("");
  Frame();
  EXPECT_EQ(panel->GetDifficulty(), ORN::EDifficulty::Advanced);
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(Panel, AnUnsupportedDifficultyCountsAsHard) {
  Difficulty(9);
  failures = 0;
  EXPECT_EQ(Eval("scene_screen:GetPanel():GetHintChargeDuration()"), "128");
  EXPECT_EQ(Eval("scene_screen:GetPanel():GetSkipMinigameChargeDuration()"), "512");
  EXPECT_EQ(Eval("scene_screen:GetPanel():GetSkipZoomMinigameChargeDuration()"), "256");
  EXPECT_EQ(failures, 3) << "each duration reports";
  EXPECT_TRUE(Reported("Unsupported difficulty - 9"));

  // A panel made without a scene is reported and works without a task list.
  CPanel orphan("Orphan", scripts.GetLuaState(), nullptr, services);
  EXPECT_TRUE(Reported("Assertion failed: (sceneScreen_) "));
  orphan.FillHoTaskList();
  EXPECT_EQ(orphan.GetSceneScreen(), nullptr);
}

}  // namespace
