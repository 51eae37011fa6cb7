// Players across runs of the real program: the scripts create a player and save progress;
// the next start loads it, and the progress of a run reaches the file when it ends.

#include <gtest/gtest.h>

#include "tests/support/GameRunner.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

const char kPlayerManager[] = R"lua(
local log = io.open("calls.txt", "a")
function Record(text) log:write(text, "\n"); log:flush() end
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return true end
function App:StartApplication()
  Record("current=" .. GM:GetCurrPlayerName() .. " count=" .. GM:GetProfilesCount() ..
         " discarded=" .. GM.lastPlayersLoadResult_)
  if GM:IsCurrPlayerExist() then
    local visits = GM:GetCurrPlayerGameState():GetState("visits", "game")
    Record("visits=" .. visits:GetAt(0))
    GM:GetCurrPlayerGameState():SetState("visits", tostring(visits:GetAt(0) + 1), "game")
  else
    GM:AddPlayer("Zo\235")
    GM:SetCurrPlayer("Zo\235")
    GM:SetShowCustomCursor(false)  -- the test game's cursors have no pictures
    GM:GetCurrPlayerGameState():AddState("visits", "1", "game")
    Record("saved=" .. tostring(GM:SaveCurrentPlayer()))
  end
  ENGINE:GlobalTimerDoString("ENGINE:Exit()", 0)
end
function GetScriptApplicationManager() return App end
function GetMaxProfilesCount() return 3 end
)lua";

TEST(Players, APlayerMadeByTheScriptsComesBackWithItsProgress) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  game.WriteScript("ApplicationManager.lua", std::string(ORN::Test::kEngineCallbackDefaults) + kPlayerManager);
  for (int run = 0; run < 3; ++run) {
    const auto result = game.Run();
    ASSERT_FALSE(result.timedOut) << result.output;
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
  EXPECT_EQ(ReadFile(game.Path() / "calls.txt"),
            "current= count=0 discarded=\n"
            "saved=true\n"
            "current=Zo\xEB count=1 discarded=\n"
            "visits=1\n"
            "current=Zo\xEB count=1 discarded=\n"
            "visits=2\n");
  const auto players = game.StorageFolder() / "Players";
  EXPECT_NE(ReadFile(players / "Zo\xC3\xAB.save").find("\"Name\":\"Zo\\u00EB\""), std::string::npos);
  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
}

}  // namespace
