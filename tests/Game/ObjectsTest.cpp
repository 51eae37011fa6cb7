// Scene objects in the real program: scripts build a tree, move, scale, rotate, hide and
// destroy objects (also from inside their callbacks), and write what they see to a file.

#include <gtest/gtest.h>

#include "tests/support/GameRunner.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// Builds the chain root, arm, hand and checks it in two stages. StartApplication covers placement,
// change callbacks and a destroy in the middle of a notification; Later runs from a timer 0.3 s
// on, when the destroyed objects are gone for scripts. Later sets its exit timer before the
// unprotected hand:SetX(1), because the error ends the function there and a timer set after it
// would never start.
const char kObjectsManager[] = R"lua(
local function F(v) return string.format("%.2f", v) end
function GetConsoleFontName() return "systemfont" end

function App:StartApplication()
  root = CreateObject("root", nil)
  root:SetXY(100, 50); root:SetAngle(90); root:SetScale(2)
  arm = CreateObject("arm", root)
  arm:SetXY(10, 0)
  hand = CreateObject("hand", arm)
  hand:SetScaleXY(1, 3); hand:SetAngle(30)
  Out("arm", F(arm:GetScreenX()), F(arm:GetScreenY()), F(arm:GetScreenScaleX()), arm:GetFullName())
  hand:SetScreenXY(300, 200)
  Out("hand", F(hand:GetScreenX()), F(hand:GetScreenY()), F(hand:GetScreenAngle()))

  order = {}
  function Changed(object, key) order[#order + 1] = object:GetName() .. ":" .. key end
  arm:SetScriptOnBasePropertyChangedCallback("Changed")
  hand:SetScriptOnBasePropertyChangedCallback("Changed")
  root:SetXY(0, 0); root:SetScale(1); root:SetAngle(0); root:SetZ(5); root:Hide()
  Out("order", table.concat(order, ","))
  Out("hidden", hand:IsHidden(), hand:IsVisible())
  root:Show()

  -- While the root tells its subtree of a move, the arm's callback destroys the root.
  function Destroyer(object, key) root:Destroy() end
  arm:SetScriptOnBasePropertyChangedCallback("Destroyer")
  root:SetXY(1, 1)
  Out("destroyed", root:IsVisible(), hand:IsVisible(), arm:GetParent())
  ENGINE:GlobalTimerDoString("Later()", 0.3)
end

function Later()
  Out("dead", pcall(function() return hand:GetScreenX() end))
  local survivor = CreateObject("survivor", nil)
  Out("identity", survivor == survivor, survivor == CreateObject("survivor", nil), hand == hand)
  ENGINE:GlobalTimerDoString("Out('exit'); ENGINE:Exit()", 0.1)
  hand:SetX(1)  -- unprotected: a script error in the log, and the game goes on
end
)lua";

TEST(Objects, ScriptsBuildMoveAndDestroyATree) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  // The manager text has to come first: kObjectsManager adds a method to App and calls Out without
  // defining either.
  game.WriteScript("ApplicationManager.lua", ORN::Test::QuietApplicationManager("objects.txt") + kObjectsManager);
  const auto run = game.Run({}, 90.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The arm's local (10, 0) is doubled to (20, 0) by the root's scale, turned by 90 degrees to (0,
  // 20) and added to (100, 50), which gives 100 70. The hand's angle is 90 + 30 = 120. In "order"
  // each change reaches the arm before the hand, and Hide adds no entry. Just after the destroy
  // the objects still answer calls; the error comes in Later, where even a dead object equals
  // itself.
  EXPECT_EQ(ReadFile(game.Path() / "objects.txt"),
            "arm 100.00 70.00 2.00 root.arm\n"
            "hand 300.00 200.00 120.00\n"
            "order arm:position,hand:position,arm:scale,hand:scale,arm:angle,hand:angle,arm:order,hand:order\n"
            "hidden true false\n"
            "destroyed false false nil\n"
            "dead false object no longer exists\n"
            "identity true false true\n"
            "exit\n");
  // This comes from hand:SetX(1), the one call on a dead object outside pcall; the "exit" line
  // above shows that the game ran on after it.
  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  EXPECT_NE(log.find("Script error: object no longer exists"), std::string::npos) << log;
}

}  // namespace
