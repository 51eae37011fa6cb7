// Movie objects in the real program: a clip and its sound read from a pack play to their
// end, which calls the end action; a clip that is missing still ends, so that a script
// waiting for it goes on.

#include <gtest/gtest.h>

#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "tests/support/GameRunner.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestClips.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// Plays two movies from one start callback and records each step, so that the finished file shows
// the order in which things happened. The missing clip names a global function as its end action,
// the real one a method of App, which covers both forms of SetEndAction. Ended asks for the movie
// again 0.1 s later, through pcall because the call is expected to fail, and then exits the game.
// Out flushes after each line, so the lines before a crash would still be there to read.
const char kMoviesManager[] = R"lua(
local out = io.open("movies.txt", "w")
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
  local missing = CreateMovieObject("assets/Video/missing.ogv", "", false)
  missing:SetEndAction("MissingEnded")
  missing:PlayMovie()
  Out("missing", missing:IsPlaying())

  movie = CreateMovieObject("assets/Video/counting.ogv", "assets/Video/counting.ogg", false)
  movie:SetXY(SCR_W / 2, SCR_H / 2)
  movie:SetVisible(true)
  movie:SetEndAction("Ended", App)
  movie:PlayMovie()
  Out("movie", movie:GetDuration(), movie:GetFrameWidth(), movie:IsPlaying())
end

function MissingEnded(m) Out("missing ended", m:GetVideoPath()) end

function App:Ended(m)
  Out("ended", m:GetVideoPath(), m:IsVisible())
  ENGINE:GlobalTimerDoString("Out('gone', pcall(function() return movie:IsPlaying() end)); ENGINE:Exit()", 0.1)
end
)lua";

TEST(Movies, AClipFromAPackPlaysToItsEndAndAMissingOneStillEnds) {
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path());
  ORN::Pack::CPackWriter pack;
  // The pack has to be complete and closed before the game starts. Its entries carry the same full
  // paths that the script passes to CreateMovieObject.
  ASSERT_TRUE(pack.Open(game.Path() / "assets/Video.pak", ORN::Pack::DefaultPassword()));
  ASSERT_TRUE(pack.AddResource("assets/Video/counting.ogv", ORN::Test::CountingClip(10, 10)));
  ASSERT_TRUE(pack.AddResource("assets/Video/counting.ogg", ORN::Test::MakeToneFile(1.0, ".ogg")));
  ASSERT_TRUE(pack.Close());
  game.WriteScript("ApplicationManager.lua", std::string(ORN::Test::kEngineCallbackDefaults) + kMoviesManager);
  // The script exits only from the timer set in Ended, so an end action that never came would show
  // up here as a timeout.
  const auto run = game.Run({}, 90.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Even the missing clip counts as playing right after PlayMovie, and its end is reported after
  // the "movie" line, so the end action runs later and not inside PlayMovie. The real clip is
  // already hidden when its end action runs, although the script made it visible.
  EXPECT_EQ(ReadFile(game.Path() / "movies.txt"),
            "missing true\n"
            "movie 1 32 true\n"
            "missing ended assets/Video/missing.ogv\n"
            "ended assets/Video/counting.ogv false\n"
            "gone false object no longer exists\n");
  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  // The search starts at "): ", which leaves out whatever the log puts before it; the message
  // itself must match letter for letter.
  EXPECT_NE(log.find("): assets/Video/missing.ogv - video file doesn't exists.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("): assets/Video/missing.ogv - movie can't be played: "), std::string::npos) << log;
}

}  // namespace
