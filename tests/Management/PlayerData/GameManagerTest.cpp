// The game manager as the scripts use it through "GM": players, the current player and
// the settings that follow it, the volume binding, the cheat-gated switches.

#include "tests/Management/PlayerData/PlayerDataTestSupport.h"
#include "tests/support/FileLimits.h"
#include "tests/support/PlayerFiles.h"

namespace ORN {
namespace Test {
namespace {

// Loads the manager before the script state is started, so the scripts have a manager to reach as
// GM. A test that resets the manager and goes on with scripts has to repeat both calls in this
// order.
class GameManagerScripts : public PlayerDataTest {
 protected:
  GameManagerScripts() {
    LoadedManager();
    StartScripts();
  }
};

TEST_F(GameManagerScripts, WithoutACurrentPlayerEverythingHasItsDefault) {
  // Changes the target and leaves current at 0.5, so the 30 read below shows that the getter
  // answers the volume being headed for.
  volumes.target[RecordingVolumes::Index(EVolumeCategory::Sound)] = 0.3f;
  EXPECT_EQ(Eval("GM:GetDifficulty()"), "0");
  EXPECT_EQ(Eval("GM:IsShowCustomCursor()"), "true");
  EXPECT_EQ(Eval("GM:IsCorrectAspectRatio()"), "false");
  EXPECT_EQ(Eval("GM:GetCurrPlayerName() == ''"), "true");
  EXPECT_EQ(Eval("GM:IsCurrPlayerExist()"), "false");
  // 0.3f widens to about 0.30000001; times 100 plus 0.5, floored, it gives a clean 30 to compare
  // as text.
  EXPECT_EQ(Eval("math.floor(GM:GetSoundVolume() * 100 + 0.5)"), "30");
  // With no player to hold it the choice is dropped without a failure: the getter stays at 0, and
  // the failure count checked below stays at zero.
  Run("GM:SetDifficulty(2)");
  EXPECT_EQ(Eval("GM:GetDifficulty()"), "0");
  EXPECT_EQ(Eval("GM:SaveCurrentPlayer()"), "false");
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(failures, 0) << Log();

  // Without any audio manager the getters answer its starting volumes.
  host->withAudio = false;
  // The sound target is still 0.3 here, so 0.5 has to come from the manager's own fallback and not
  // from the audio side.
  EXPECT_EQ(Eval("GM:GetSoundVolume() .. ' ' .. GM:GetAmbientSoundVolume()"), "0.5 1");
  // An empty folder: the game starts full screen at half volume.
  EXPECT_EQ(calls, (Calls{"set Sound 0.5", "set Voice 0.5", "set Music 0.5", "fullscreen true"}));
}

// Until a player brings a choice of their own, the aspect-ratio correction is the one the
// engine took from the settings file, either way; the first player takes it over.
TEST_F(PlayerDataTest, WithoutAPlayerTheSettingsFilesAspectCorrectionHolds) {
  // Both values are needed: a new player that took a fixed default instead of the engine's state
  // would pass one round and fail the other.
  for (const bool corrected : {true, false}) {
    manager.reset();  // it saves its current player: the folder is emptied after
    std::filesystem::remove_all(Players());
    std::filesystem::create_directories(Players());
    lle.aspectCorrection = corrected;
    LoadedManager();
    EXPECT_EQ(lle.aspectCorrection, corrected);
    manager->AddPlayer("First");
    manager->SetCurrPlayer("First");
    EXPECT_EQ(manager->GetCurrentPlayer()->settings_.aspectRatio_, corrected);
    EXPECT_EQ(lle.aspectCorrection, corrected);
  }
}

TEST_F(GameManagerScripts, PlayersAreKeptInNameOrderAndComparedWithoutCase) {
  Run("GM:AddPlayer('Zed'); GM:AddPlayer('anna'); GM:AddPlayer('Anna'); GM:AddPlayer('Bob')");
  EXPECT_EQ(Eval("GM:GetProfilesCount()"), "3");
  // The order is by byte value, capitals first: B (66), Z (90), a (97). Looking for a duplicate
  // ignores case, so the later Anna was not added and the first spelling, anna, stays.
  EXPECT_EQ(Eval("GM:GetPlayerName(0) .. GM:GetPlayerName(1) .. GM:GetPlayerName(2)"), "BobZedanna");
  EXPECT_EQ(Eval("GM:IsPlayerExist('ANNA')"), "true");
  EXPECT_EQ(Eval("GM:GetPlayerName(3) == ''"), "true");
  EXPECT_TRUE(Reported("3 - index is out of bounds. Size = 3"));
  EXPECT_EQ(Eval("GM:IsCurrPlayerExist()"), "false");  // added, neither current nor saved
  EXPECT_TRUE(Files().empty());
}

TEST_F(GameManagerScripts, ChangingTheCurrentPlayerSavesTheOldOneAndAppliesTheNewOnesSettings) {
  Run("GM:AddPlayer('A'); GM:AddPlayer('B'); GM:SetCurrPlayer('A')");
  // Index 1 is B in name order. Every value differs from the starting state the fakes hold, so
  // each setting applied by the switch can be told apart in the calls.
  manager->GetPlayers()[1]->settings_ = {EDifficulty::Hard, 0.2f, 0.3f, 0.4f, false, false, true};
  calls.clear();
  Run("GM:SetCurrPlayer('B')");
  // The old player has to lose its current mark before it is written, or its file would still
  // claim to be the current one at the next load.
  EXPECT_NE(ReadFile(Players() / "A.save").find("\"Current\":\"false\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Players() / "B.save"));  // the new current player is not saved
  EXPECT_TRUE(LoggedInfo("Current player name: B"));
  EXPECT_EQ(calls, (Calls{"set Sound 0.2", "set Voice 0.3", "set Music 0.4", "fullscreen false", "cursor 2",
                          "aspect true"}));
  EXPECT_EQ(lle.settings["Layout.AspectRatioCorrection"], 1);
  EXPECT_EQ(Eval("GM:GetDifficulty()"), "3");

  // The same name again: nothing at all.
  std::filesystem::remove(Players() / "A.save");
  calls.clear();
  Run("GM:SetCurrPlayer('B')");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Files().empty());

  // An unknown name changes nothing and says so.
  Run("GM:SetCurrPlayer('b')");
  EXPECT_TRUE(Reported("b - player doesn't exist."));
  EXPECT_EQ(Eval("GM:GetCurrPlayerName()"), "B");
  // The name must be looked up before the old player is let go; otherwise a failed lookup would
  // leave B unmarked or saved.
  EXPECT_TRUE(manager->GetCurrentPlayer()->isCurrent_);
  EXPECT_TRUE(Files().empty());
}

TEST_F(GameManagerScripts, AFullScreenTheDisplayRefusesIsRecordedAsItTurnedOut) {
  // Going windowed first matters: the refused switch then leaves the fake display at windowed, and
  // the manager, asking the display afterwards, records false in both the player and the settings.
  // Starting from full screen, a refusal could not be seen.
  Run("GM:AddPlayer('A'); GM:SetCurrPlayer('A'); GM:SetFullScreen(false)");
  lle.refuseFullScreen = true;
  Run("GM:SetFullScreen(true)");
  EXPECT_FALSE(manager->GetCurrentPlayer()->settings_.fullScreen_);
  EXPECT_EQ(lle.settings["Layout.FullScreen"], 0);
  lle.refuseFullScreen = false;
  Run("GM:SetFullScreen(true)");
  EXPECT_TRUE(manager->GetCurrentPlayer()->settings_.fullScreen_);
  EXPECT_EQ(lle.settings["Layout.FullScreen"], 1);
  manager->OnFullScreenChanged(false);  // the engine, after Alt+Enter
  EXPECT_FALSE(manager->GetCurrentPlayer()->settings_.fullScreen_);

  Run("GM:SetShowCustomCursor(false)");
  EXPECT_EQ(calls.back(), "cursor 2");
  EXPECT_EQ(Eval("GM:IsShowCustomCursor()"), "false");
  Run("GM:SetCorrectAspectRatio(true)");
  EXPECT_EQ(Eval("GM:IsCorrectAspectRatio()"), "true");
  EXPECT_TRUE(lle.aspectCorrection);
}

TEST_F(GameManagerScripts, VolumesAreTheCurrentPlayersAsGivenAndTheAudioManagersClamped) {
  Run("GM:AddPlayer('A'); GM:SetCurrPlayer('A')");
  calls.clear();
  // One value above the range, one below and one inside it. The calls show that the manager passes
  // them on as given; the clamping is done by the audio side.
  Run("GM:TurnMusicVolumeTo(1.5); GM:SetVoiceSoundVolume(-1); GM:SetAmbientSoundVolume(0.25)");
  EXPECT_EQ(calls, (Calls{"turn Music 1.5", "set Voice -1", "set Ambient 0.25"}));
  EXPECT_EQ(volumes.target[RecordingVolumes::Index(EVolumeCategory::Music)], 1.0f);
  EXPECT_EQ(volumes.current[RecordingVolumes::Index(EVolumeCategory::Music)], 0.5f);  // it glides there
  // The getters now answer the player's 1.5, not the audio target of 1.0, which was the source
  // while no player was current.
  EXPECT_EQ(Eval("GM:GetMusicVolume() .. ' ' .. GM:GetVoiceSoundVolume() .. ' ' .. GM:GetAmbientSoundVolume()"),
            "1.5 -1 0.25");
  Run("GM:AddPlayer('B')");  // a new player takes the current one's volumes
  EXPECT_EQ(manager->GetPlayers()[1]->settings_.musicVolume_, 1.5f);
}

TEST_F(GameManagerScripts, DeletingTheCurrentPlayerPassesOnToTheGreatestName) {
  // B is saved so that there is a file for the deletion to remove.
  Run("GM:AddPlayer('A'); GM:AddPlayer('C'); GM:AddPlayer('B'); GM:SetCurrPlayer('B'); GM:SaveCurrentPlayer()");
  Run("GM:DeletePlayer('B')");
  EXPECT_EQ(Eval("GM:GetCurrPlayerName()"), "C");
  EXPECT_FALSE(std::filesystem::exists(Players() / "B.save"));
  Run("GM:DeletePlayer('a')");  // exact names only
  EXPECT_EQ(Eval("GM:GetProfilesCount()"), "2");
  Run("GM:DeleteAllPlayers()");
  EXPECT_EQ(Eval("GM:GetProfilesCount() .. tostring(GM:IsCurrPlayerExist())"), "0false");
  EXPECT_TRUE(LoggedInfo("Current player name: "));
  Run("GM:AddPlayer('Solo'); GM:SetCurrPlayer('Solo'); GM:DeletePlayer('Solo')");
  EXPECT_EQ(Eval("GM:IsCurrPlayerExist()"), "false");
  EXPECT_TRUE(Files().empty());
}

TEST_F(GameManagerScripts, CheatSwitchesFollowTheBuildThePlayerAndTheSettings) {
  // An exact player name turns cheats on in a release build even with the setting at 0, unless
  // cheats are forbidden. For an ordinary name the setting counts, and in a release build not even
  // that helps. The last row shows the forbidden flag not stopping such a name outside a release
  // build.
  const struct {
    const char* player;
    bool release;
    bool forbidden;
    int cheatsEnabled;
    bool cheat;
  } cases[] = {
      {"BoldFox01", true, false, 0, true},   {"boldfox01", true, false, 1, false}, {"BoldFox03", true, true, 0, false},
      {"Anna", true, false, 1, false},       {"Anna", false, false, 1, true},      {"Anna", false, false, 0, false},
      {"BoldFox02", false, true, 0, true},
  };
  for (const auto& c : cases) {
    Run(std::string("GM:DeleteAllPlayers(); GM:AddPlayer('") + c.player + "'); GM:SetCurrPlayer('" + c.player + "')");
    // These change after the player became current, so the answers below depend on the conditions
    // being looked at when asked, not stored at the switch.
    host->releaseBuild = c.release;
    host->cheatsForbidden = c.forbidden;
    lle.settings["Configuration.CheatsEnabled"] = c.cheatsEnabled;
    const std::string expected = c.cheat ? "true" : "false";
    EXPECT_EQ(Eval("GM:IsCheatMode()"), expected) << c.player << c.release << c.forbidden << c.cheatsEnabled;
    Run("GM:SetShowActiveAreas(true); GM:SetHoAllTasksMode(false)");
    EXPECT_EQ(Eval("GM:IsShowActiveAreas()"), expected);
    // The mode was just set to false, yet BoldFox02 with cheats on still reads true: that name
    // overrides the switch.
    EXPECT_EQ(Eval("GM:IsHoAllTasksMode()"), c.cheat && std::string(c.player) == "BoldFox02" ? "true" : "false");
    lle.settings["Debug.TraceGameplayEvents"] = 1;
    EXPECT_EQ(Eval("GM:IsTraceGameplayEventsEnabled()"), expected);
    // The value must be exactly 1; another nonzero value does not turn tracing on, even with
    // cheats.
    lle.settings["Debug.TraceGameplayEvents"] = 2;
    EXPECT_EQ(Eval("GM:IsTraceGameplayEventsEnabled()"), "false");
  }
  Run("GM:SetShowDebugInfo(false); GM:SetCurrentSceneId('Harbour')");
  // The last case leaves cheats on, so this false comes from the value just set and not from the
  // cheat gate.
  EXPECT_EQ(Eval("tostring(GM:IsShowDebugInfo()) .. GM:GetCurrentSceneId() .. tostring(GM:IsWorldHintEnabled())"),
            "falseHarbourtrue");
  EXPECT_EQ(Eval("GM:GetGameplayEventsFilePath()"), (dir.Path() / "GameplayEvents.txt").generic_string());
}

TEST_F(GameManagerScripts, TheLoadResultsAreScriptProperties) {
  // The fixture's manager has already read the folder while it was empty, so the files are put
  // there after it is gone and a second manager loads them.
  manager.reset();
  WriteFile(Players() / "Broken.save", "{");
  WriteFile(Players() / "Kept.save", ProfileFileText(R"({"Name":"Kept"})"));
  LoadedManager();
  StartScripts();
  // The result names just the file that could not be parsed; the good one beside it still loads.
  EXPECT_EQ(Eval("GM.lastPlayersLoadResult_ .. ' ' .. tostring(GM.isCurrentProfileCorrupted_)"), "Broken true");
  Run("GM.lastPlayersLoadResult_ = ''; GM.isCurrentProfileCorrupted_ = false");
  EXPECT_EQ(manager->lastPlayersLoadResult_, "");
  EXPECT_FALSE(manager->isCurrentProfileCorrupted_);
}

TEST_F(GameManagerScripts, TheLastStateReachesTheFileAtTheEnd) {
  Run("GM:AddPlayer('A'); GM:SetCurrPlayer('A'); GM:GetCurrPlayerGameState():AddState('door', 'open', 'hall')");
  // No save was asked for after the state was added, so finding it in the file proves that
  // destroying the manager writes the current player.
  manager.reset();
  EXPECT_NE(ReadFile(Players() / "A.save").find("\"hall\":{\"door\":\"open\"}"), std::string::npos);
  // Even when the save cannot be written, the manager goes quietly.
  LoadedManager();
  {
    // While this object lives no new file can be opened, so the save in the destructor fails. The
    // inner scope lifts the limit again before the log is checked.
    CNoNewFiles none;
    manager.reset();
  }
  EXPECT_TRUE(Reported("A - the profile was not saved; its file keeps the previous save."));
}

}  // namespace
}  // namespace Test
}  // namespace ORN
