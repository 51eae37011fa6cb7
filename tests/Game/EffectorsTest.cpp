// Effectors in the real program: a script moves, fades and scales an object by key frames
// until the effector ends and deletes itself, an object's own callback destroys it while
// its swinging effector turns it, and a frames effector steps a game object's animation.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/GameRunner.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// StartApplication() sets up three cases and Later() reports on them a second later, well after
// the last keys at 0.4 and 0.3. In the mover's keys the first number picks the property: going by
// the values read back, 0 is X, 3 the opacity and 4 the scale. Out() turns each value into text
// first, since table.concat rejects booleans, and flushes each line so that it survives a run that
// ends badly.
const char kEffectorsManager[] = R"lua(
local out = io.open("effectors.txt", "w")
function Out(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  out:write(table.concat(parts, " "), "\n")
  out:flush()
end

App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return false end
function GetScriptApplicationManager() return App end

function App:StartApplication()
  mover = CreateObject("mover", nil)
  move = mover:CreateEffector()
  move:SetName("move")
  move:AddKey(0, 0, 0); move:AddKey(0, 0.4, 100)
  move:AddKey(3, 0, 1); move:AddKey(3, 0.4, 0)
  move:AddKey(4, 0, 1); move:AddKey(4, 0.4, 2)
  move:Play()
  Out("start", mover:GetX(), mover:GetOpacity(), mover:GetScaleX())

  swinger = CreateObject("swinger", nil)
  local swing = swinger:CreateEffector()
  swing:AddHarmoniouslyChangingLoopPropertyKeys(2, -10, 10, 0.2, 8)
  swing:Play()
  turns = 0
  function Turned(object, key)
    turns = turns + 1
    if turns == 5 then object:Destroy() end
  end
  swinger:SetScriptOnBasePropertyChangedCallback("Turned")

  strip = CreateGameObject("strip", ScriptCreateAnimation("assets/Texture/strip.png", 0, 0, 8, 8, 10, 10),
                           100, 100, 1, 0, 1, 1)
  strip:SetVisible(true)
  frames = CreateFramesEffector()
  frames:AttachToGameObject(strip)
  frames:SetKey(0.3, 6)
  Out("frames", frames:Play(), strip:GetAnimation():GetFrame(), strip:GetAnimation():IsPlaying())
  ENGINE:GlobalTimerDoString("Later()", 1.0)
end

function Later()
  Out("end", mover:GetX(), mover:GetOpacity(), mover:GetScaleX(), mover:IsEffectorExists("move"))
  Out("effector", pcall(function() return move:GetName() end))
  Out("swinger", turns, pcall(function() return swinger:GetAngle() end))
  Out("frames", strip:GetAnimation():GetFrame(), frames:Play())
  ENGINE:Exit()
end
)lua";

// The script does the checking inside the game and writes what it saw; the test then compares that
// record as a whole, so the order of the lines and the way numbers print both count.
TEST(Effectors, ScriptsAnimateObjectsAndLoseEffectorsAtTheirEnd) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  // The defaults come first: Lua runs the text from top to bottom, so a global defined again in
  // kEffectorsManager replaces the earlier one.
  game.WriteScript("ApplicationManager.lua", std::string(ORN::Test::kEngineCallbackDefaults) + kEffectorsManager);
  // Ten frames of 8 x 8 side by side.
  game.Write("assets/Texture/strip.png", ORN::Test::EncodePng(80, 8, std::vector<std::uint32_t>(80 * 8, 0xFF808080u)));
  const auto run = game.Run({}, 90.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // In the "effector" and "swinger" lines, false is pcall's result and the rest its error text.
  // The turn count stays at 5 because the callback destroys its object on the fifth call and isn't
  // called again. The frames effector goes from frame 0 to its key's 6, and playing it once more
  // after its end returns false.
  EXPECT_EQ(ReadFile(game.Path() / "effectors.txt"),
            "start 0 1 1\n"
            "frames true 0 false\n"
            "end 100 0 2 false\n"
            "effector false object no longer exists\n"
            "swinger 5 false object no longer exists\n"
            "frames 6 false\n");
  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  // The two errors the script provokes are caught by pcall, so they must not show up in the log
  // either.
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
}

}  // namespace
