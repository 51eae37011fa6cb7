// Compositions in the real program: a script builds one from pictures, links its layers by
// name, plays it to its end, and its end action (a method of a script object) takes a
// layer out; the composition then goes with its layers. A second, cyclic composition
// starts over and never ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameRunner.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// Out, which is not defined here, writes the lines that the test compares. The objects are globals
// because Later runs from a timer string and must still reach them. Arrived is called on App with
// the finished composition as its argument. Calling GetName on a removed object raises an error,
// which pcall turns into false and the message, so the script goes on to its exit.
const char kCompositionsManager[] = R"lua(
function App:StartApplication()
  scene = CreateObject("scene", nil)
  scene:SetVisible(true)

  boat = CreateAEComposition()
  boat:SetName("boat")
  hull = ScriptCreateAELayer(ScriptCreateAnimationByPath("assets/Texture/hull.png"), "hull")
  flag = ScriptCreateAELayer(ScriptCreateAnimation("assets/Texture/flag.png", 0, 0, 8, 8, 4, 0), "flag")
  boat:AddLayer(flag)
  boat:AddLayer(hull)
  boat:RegisterParentInfo("flag", "hull")
  flag:SetXY(4, -8)
  flag:SetFrameSynchronizationActive(true)
  flag:GetAnimation():SetMode(0)
  flag:GetEffector():SetLifeTime(0, 0.4)
  hull:GetEffector():AddKey(0, 0, 100)
  hull:GetEffector():AddKey(0, 0.4, 300)
  boat:SetDuration(0.4)
  boat:SetEndAction("Arrived", self)
  boat:AttachTo(scene)
  boat:Play()
  Out("start", boat:GetCurrentTime(), hull:GetX(), flag:GetParentLayer() == hull, flag:GetAnimation():GetFrame())

  buoy = CreateAEComposition()
  buoy:AddLayer(ScriptCreateAELayer(ScriptCreateAnimationByPath("assets/Texture/hull.png")))
  buoy:SetDuration(0.1)
  buoy:SetCyclic(true)
  buoy:SetEndAction("Never")
  buoy:AttachTo(scene)
  buoy:Play()
end

function Never() Out("the cyclic composition ended") end

function App:Arrived(composition)
  Out("end", composition == boat, composition:GetCurrentTime() > 0.4, hull:GetX() >= 100 and hull:GetX() <= 300,
      flag:GetParentLayer() == hull)
  composition:RemoveLayer(flag)
  Out("flag", pcall(function() return flag:GetName() end))
  ENGINE:GlobalTimerDoString("Later()", 0.2)
end

function Later()
  Out("boat", pcall(function() return boat:GetName() end))
  Out("hull", pcall(function() return hull:GetName() end))
  Out("buoy", buoy:GetName(), buoy:GetCurrentTime() <= 0.1)
  ENGINE:Exit()
end
)lua";

// The only way out is Later, which Arrived starts, so an end action that never fires shows up as a
// timed-out run.
TEST(Compositions, ScriptsPlayACompositionToItsEndAction) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  game.Write("assets/Texture/hull.png", ORN::Test::EncodePng(16, 8, std::vector<std::uint32_t>(128, 0xFF804020u)));
  // The 32 x 8 picture has room for the four 8 x 8 frames that the script asks for.
  game.Write("assets/Texture/flag.png", ORN::Test::EncodePng(32, 8, std::vector<std::uint32_t>(256, 0xFFFF0000u)));
  // The quiet manager must come first, since the script after it adds methods to App.
  game.WriteScript("ApplicationManager.lua", ORN::Test::QuietApplicationManager("compositions.txt") + kCompositionsManager);
  const auto run = game.Run({}, 90.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The whole file is compared, so a line from Never would fail the test too. On the first line
  // the hull already stands at its key for time 0, x = 100. The buoy was given no name, hence the
  // two spaces before its "true".
  EXPECT_EQ(ReadFile(game.Path() / "compositions.txt"),
            "start 0 100 true 0\n"
            "end true true true true\n"
            "flag false object no longer exists\n"
            "boat false object no longer exists\n"
            "hull false object no longer exists\n"
            "buoy  true\n");
  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
}

}  // namespace
