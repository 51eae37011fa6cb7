// The engine's shared textures and fonts and its text helpers, as the scripts reach them.

#include <gtest/gtest.h>

#include "Packs/PackWriter.h"
#include "tests/support/GameRunner.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// Runs the script's Check() once started, records what it returns, and exits.
std::string Manager(const std::string& check) {
  // The check text is appended after the shared script, which works because StartApplication looks
  // up the global Check only when it is called. Each Record flushes, so the lines written before a
  // script error can still be read. Exit waits on a 0.1 second timer to let frames be drawn first.
  // The timer's own line therefore comes last in the results, after whatever Check recorded.
  return R"lua(
local out = io.open("results.txt", "w")
function Record(text) out:write(tostring(text), "\n"); out:flush() end
frames = 0
function GetConsoleFontName() frames = frames + 1; return "systemfont" end
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return true end
function App:StartApplication()
  Check()
  ENGINE:GlobalTimerDoString("Record('frames>0=' .. tostring(frames > 0)); ENGINE:Exit()", 0.1)
end
function GetScriptApplicationManager() return App end
function GetMaxProfilesCount() return 5 end
-- The engine makes the cursors at start-up: these have no pictures, the system shows them.
function RegisterCursors() CursorManager:SetCursorMode(2) end
function CreateCursorAnimation(name) end
function RegisterConsoleCommands() end
)lua" + check;
}

class EngineResources : public ::testing::Test {
 protected:
  std::string Results() const { return ReadFile(game.Path() / "results.txt"); }
  std::string Log() const { return ReadFile(game.StorageFolder() / "Log.log"); }

  // The folder must stay declared before the game: members are built in this order, and the game
  // takes its path from it.
  ORN::Test::TempDir dir;
  GameFolder game{dir.Path()};
};

TEST_F(EngineResources, TextHelpersForScripts) {
  game.WriteScript("ApplicationManager.lua", Manager(R"lua(
function Check()
  local pieces = ExplodeString("one two  three ", " ")
  Record(pieces:size() .. ":" .. pieces:get(0) .. "|" .. pieces:get(1) .. "|" .. pieces:get(2) .. "|" .. pieces:get(3))
  Record(ExplodeString("a, b", ", "):get(1))
  Record(GetLinesCount("") .. " " .. GetLinesCount("a\nb\nc"))
end
)lua"));
  const auto run = game.Run();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Four pieces come from "one two  three ": the double space adds no empty piece, but the
  // trailing one does. "a, b" parts at the comma and keeps the space in " b", so the separator ",
  // " is not matched as a whole. An empty text counts as one line.
  EXPECT_EQ(Results(), "4:one|two|three|\n b\n1 3\nframes>0=true\n");
}

TEST_F(EngineResources, TexturesArePreCachedAndTheCacheSwitches) {
  std::vector<std::uint32_t> pixels(16, 0xFF00FF00u);
  game.Write("assets/Texture/green.png", ORN::Test::EncodePng(4, 4, pixels));
  game.WriteScript("ApplicationManager.lua", Manager(R"lua(
function Check()
  Record(PreCacheTexture("assets/Texture/green"))
  Record(PreCacheTexture("assets/Texture/missing.png"))
  Record(ENGINE:IsTextureCacheUsed())
  ENGINE:UseTextureCache(false)
  Record(ENGINE:IsTextureCacheUsed())
  ENGINE:InitFont("systemfont", 2, 1, 1.5, "FF00FF00")
end
)lua"));
  const auto run = game.Run();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The second true is for the missing file: pre-caching reports no failure to the script, only to
  // the log.
  EXPECT_EQ(Results(), "true\ntrue\ntrue\nfalse\nframes>0=true\n");
  const std::string log = Log();
  EXPECT_NE(log.find("): TextureLoad: wrong texture file path \"assets/Texture/missing.png\"\n"), std::string::npos)
      << log;
  // The name given without its extension must find green.png without a complaint.
  EXPECT_EQ(log.find("assets/Texture/green"), std::string::npos) << log;
  EXPECT_EQ(log.find("Assertion failed"), std::string::npos) << log;
}

TEST_F(EngineResources, AZipArchiveRunsThroughTheEnginesExtractor) {
  ORN::Pack::CPackWriter zip;
  ASSERT_TRUE(zip.Open(game.Path() / "assets/setup.zip", ""));
  // The program writes to its first argument, which is the marker path that the script hands to
  // RunFile.
  ASSERT_TRUE(zip.AddEntry("setup.exe", "#!/bin/sh\necho installed > \"$1\"\n", ""));
  ASSERT_TRUE(zip.AddEntry("data/readme.txt", "readme", ""));
  ASSERT_TRUE(zip.Close());
  // Forward slashes let the path be pasted into a quoted Lua string, where a backslash would start
  // an escape.
  const std::string marker = (dir.Path() / "marker.txt").generic_string();
  game.WriteScript("ApplicationManager.lua", Manager(R"lua(
function Check()
  ENGINE:RunFile("assets/setup.zip", ")lua" + marker + R"lua(")
end
)lua"));
  const auto run = game.Run();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(ReadFile(dir.Path() / "marker.txt"), "installed\n");
  EXPECT_EQ(ReadFile(game.StorageFolder() / "data/readme.txt"), "readme");
  EXPECT_FALSE(std::filesystem::exists(game.StorageFolder() / "setup.exe")) << "the program is removed after its run";
}

TEST_F(EngineResources, TheDrawingHookNeedsTheConsoleFontName) {
  // The name is removed only once the application has started, so a later frame makes the failing
  // call. The run must end with 1 before the timer's Exit can end it with 0.
  game.WriteScript("ApplicationManager.lua", Manager("function Check() GetConsoleFontName = nil end"));
  const auto run = game.Run();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("lua runtime error"), std::string::npos) << run.output;
  EXPECT_NE(Log().find("Error:   Script error: attempt to call a nil value"), std::string::npos) << Log();
}

}  // namespace
