// Players across runs of the real program: the scripts create a player and save progress;
// the next start loads it, and the progress of a run reaches the file when it ends. The
// sample game's captain is its current player, named and renamed by its scripts.

#include <gtest/gtest.h>

#include "tests/support/GameRunner.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;
using ORN::Test::SampleGameFolder;

// Drives player profiles through whole starts and exits of the game, with everything a test
// compares kept in files that outlive a run. This script takes one of two paths: with no current
// player it makes one and saves, otherwise it reads the visit count and raises it by one. The
// raising path does not call SaveCurrentPlayer, so a higher count in the next run proves that the
// exit wrote it. The log is opened for appending, which gathers successive runs in one calls.txt.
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
  // The runs share one folder, so each starts from what the last one left: the first stores 1, the
  // second reads 1 and sets 2, the third reads 2.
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

// A profile far larger than any real one, and its temporary twin, do not keep the game from
// starting: they are passed over unread and set aside as damaged profiles are.
TEST(Players, AProfileFarTooLargeIsSetAsideAndTheGameStarts) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  game.WriteScript("ApplicationManager.lua", std::string(ORN::Test::kEngineCallbackDefaults) + kPlayerManager);
  const auto players = game.StorageFolder() / "Players";
  // A sparse file reports its full size while taking up hardly any disk space, so the test can
  // afford two of them.
  for (const char* name : {"Mary.save", "Mary.save.tmp"}) ORN::Test::MakeSparseFile(players / name);
  // With memory limited, a start that tried to load such a file whole would be likely to fail
  // instead of just being slow.
  game.LimitMemory(4096);
  const auto result = game.Run();
  ASSERT_FALSE(result.timedOut) << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The two files count as one discarded player, Mary, and the script can still create and save a
  // new one in the same run.
  EXPECT_EQ(ReadFile(game.Path() / "calls.txt"), "current= count=0 discarded=Mary\nsaved=true\n");
  for (const char* name : {"Mary.save.corrupt", "Mary.save.tmp.corrupt"}) {
    // The unchanged size shows that the files were renamed as they were, not cut short or written
    // anew.
    EXPECT_EQ(std::filesystem::file_size(players / name), ORN::Test::kHugeFileSize) << name;
  }
}

// Three runs of a game with the sample game's captain script: the first names the first
// captain, the second renames her, the third finds her progress under the new name.
const char kCaptainRuns[] = R"lua(
dofile("assets/Scripts/Captain.lua")
function App:StartApplication()
  local progress = GM:IsCurrPlayerExist() and GM:GetCurrPlayerGameState()
  if RUN == 1 then
    Out(Captain.SetName(""), GM:GetProfilesCount())
    Out(Captain.SetName("Mary"), GM:GetProfilesCount())
    GM:SetShowCustomCursor(false)  -- the test game's cursors have no pictures
    GM:SetDifficulty(2)
    GM:GetCurrPlayerGameState():AddState("found", "coin", "harbour")
    GM:AddPlayer("Bob")
    Out(Captain.SetName("BOB"))  -- another player's name: that player
    Out(Captain.SetName("Mary"))
  elseif RUN == 2 then
    Out(Captain.SetName("mary"))  -- but for the case, her own name
    Out(Captain.SetName("Ann"), GM:GetProfilesCount(), GM:GetPlayerName(0), GM:GetPlayerName(1))
  else
    Out(Captain.Name(), GM:GetDifficulty(), progress:GetState("found", "harbour"):GetAt(0))
  end
  ENGINE:GlobalTimerDoString("ENGINE:Exit()", 0)
end
)lua";

// Each run starts the same script with another value of RUN, and the outputs are joined and
// compared once at the end. Mary is made current again at the end of run 1, so that run 2 renames
// her and not Bob.
TEST(Players, TheSampleGamesCaptainIsNamedAndRenamedWithItsProgress) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  // The script loads this file with dofile by the same relative path, so the copy must keep its
  // place in the folder.
  game.Write("assets/Scripts/Captain.lua", ReadFile(SampleGameFolder() / "assets/Scripts/Captain.lua"));
  const auto players = game.StorageFolder() / "Players";
  std::string outputs;
  for (int run = 1; run <= 3; ++run) {
    const std::string output = "run" + std::to_string(run) + ".txt";
    // The script is written again before each start, as RUN must be set ahead of kCaptainRuns,
    // which reads it. Each run also gets its own output file, run1.txt to run3.txt.
    game.WriteScript("ApplicationManager.lua", ORN::Test::QuietApplicationManager(output) +
                                                   "RUN = " + std::to_string(run) + "\n" + kCaptainRuns);
    const auto result = game.Run();
    ASSERT_FALSE(result.timedOut) << result.output;
    ASSERT_EQ(result.exitCode, 0) << result.output;
    outputs += ReadFile(game.Path() / output);
    // Checked between runs, because the rename in run 2 takes Mary.save away; without this, its
    // absence at the end would prove nothing.
    if (run == 1) {
      EXPECT_TRUE(std::filesystem::exists(players / "Mary.save"));
    }
  }
  // An empty name returns an empty string and creates nobody, hence " 0". "BOB" and "mary" both
  // come back in the stored spelling, so names are matched without regard to case. After the
  // rename the count is still 2, with Ann in Mary's place, and run 3 finds difficulty 2 and the
  // coin under the new name.
  EXPECT_EQ(outputs,
            " 0\n"
            "Mary 1\n"
            "Bob\n"
            "Mary\n"
            "Mary\n"
            "Ann 2 Ann Bob\n"
            "Ann 2 coin\n");
  EXPECT_FALSE(std::filesystem::exists(players / "Mary.save"));
  // Bob was current only for a moment in run 1, and the rename of the other player must leave his
  // file alone.
  EXPECT_TRUE(std::filesystem::exists(players / "Bob.save"));
  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
}

}  // namespace
