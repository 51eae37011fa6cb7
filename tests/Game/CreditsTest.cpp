// The game's own script classes in the real program: a credits roll that does not loop
// scrolls through its rectangle and then tells the scripts, which end it; hidden-object
// tasks made by the scripts, with their caption keys checked against the game's tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// StartApplication makes the tasks and the roll, and the rest hangs on the roll calling
// CreditsFinished. The distance is about 568 + 1600 = 2168, so at 2500 a second the roll needs
// about 0.87 seconds, just over the 0.8 checked. Destroying the roll in the first call must stop
// further calls; the timer waits 0.3 seconds so that any extra ones would be counted. The Lua
// variable outlives the object, so pcall turns the use of the destroyed roll into a false and a
// message.
const char kCreditsManager[] = R"lua(
local out = io.open("credits.txt", "w")
function Out(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  out:write(table.concat(parts, " "), "\n")
  out:flush()
end

App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
-- Windows of tests running side by side take the focus from each other: keep running.
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return true end
function GetScriptApplicationManager() return App end
function GetCreditsFontName() return "assets/Fonts/DejaVuSans_20.fnt" end

function App:StartApplication()
  local task = CreateHoTaskObject("TASK_NOT_IN_TABLES")
  local action = CreateActionHoTaskObject("CREDITS_COMPOSER")
  task:AddHoTaskObject("coin")
  task:AddHoTaskObject("coin")
  task:OnHoTaskObjectFound("coin")
  Out("task", task:GetTextSingular(), task:GetHoTaskObjectsNumber(), action:GetTextSingular())

  -- The rectangle's top edge lies below the top of the screen.
  roll = CreateCreditsObject()
  roll:SetRect(112, 100, 800, 568)
  roll:SetCyclic(false)
  roll:SetSpeed(2500)
  roll:SetOpacity(0.9)
  started = ENGINE:GetCurrentTime()
end

function CreditsFinished()
  calls = (calls or 0) + 1
  if calls > 1 then return end
  -- The roll is about 1600 high below a 568 high rectangle: at 2500 a second it needs
  -- most of a second to pass.
  Out("finished", ENGINE:GetCurrentTime() - started > 0.8)
  roll:Destroy()
  ENGINE:GlobalTimerDoString("Out('calls', calls, pcall(roll.SetSpeed, roll, 1)); ENGINE:Exit()", 0.3)
end
)lua";

TEST(Credits, ARollThatDoesNotLoopEndsOnceItHasPassedItsRectangle) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  const auto sample = ORN::Test::SampleGameFolder() / "assets";
  for (const char* file : {"Fonts/DejaVuSans_20.fnt", "Fonts/DejaVuSans_20.png", "Texture/Logo/company_logo_mini.png",
                           "Texture/Logo/game_logo.png", "Texture/Logo/CE.png"}) {
    game.Write(std::string("assets/") + file, ReadFile(sample / file));
  }
  // The sample game's captions of the credits.
  const std::string sampleTexts = ReadFile(sample / "Text/text_project.txt");
  std::string texts = "[LLE_STRINGS]\nGAME_TITLE=Test Game\n";
  // The leading newline lets a key match only at the start of a line. The copy begins after that
  // newline and runs through the line's own: for "\nCREDITS_A=B\n" at 0, 12 characters from 1. A
  // last line without a newline is copied to the end of the text.
  for (std::size_t at = sampleTexts.find("\nCREDITS_"); at != std::string::npos;
       at = sampleTexts.find("\nCREDITS_", at + 1)) {
    texts += sampleTexts.substr(at + 1, sampleTexts.find('\n', at + 1) - at);
  }
  game.Write("assets/Text/text_project.txt", texts);
  // The defaults come first, so a function defined again in the test's script replaces theirs.
  game.WriteScript("ApplicationManager.lua", std::string(ORN::Test::kEngineCallbackDefaults) + kCreditsManager);
  ORN::Test::WriteWindowedPlayer(game.StorageFolder());
  // The script ends the program itself; if the roll never reports its end, the time limit does.
  const auto run = game.Run({}, 90.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Both tasks give back their key, even CREDITS_COMPOSER, which has a caption. "coin", added
  // twice and found once, counts as 1.
  EXPECT_EQ(ReadFile(game.Path() / "credits.txt"),
            "task TASK_NOT_IN_TABLES 1 CREDITS_COMPOSER\n"
            "finished true\n"
            "calls 1 false object no longer exists\n");

  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  // The tasks' reports: the key check plainly, the duplicate name with its source.
  EXPECT_NE(log.find("Error:   TASK_NOT_IN_TABLES- key is not present in String Table\n"), std::string::npos) << log;
  // The text starts at the closing bracket, so the script position before it may change freely.
  EXPECT_NE(log.find("): coin - hoTask object shouldn't exists.\n"), std::string::npos) << log;
  // This key passes the check silently only because the loop above copied its caption.
  EXPECT_EQ(log.find("CREDITS_COMPOSER"), std::string::npos) << log;
  EXPECT_EQ(log.find("Assertion failed"), std::string::npos) << log;
  // The failed call on the destroyed roll stays out of the log because pcall catches it.
  EXPECT_EQ(log.find("Script error"), std::string::npos) << log;
}

}  // namespace
