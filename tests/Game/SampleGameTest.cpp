// The sample game, as the build assembles it, played from start to its own end.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XDriver.h"

namespace {

using ORN::Test::WaitUntil;

// Replaces one line of the sample game's script.
void Patch(const std::filesystem::path& script, const std::string& line, const std::string& replacement) {
  std::string text = ORN::Test::ReadFile(script);
  const std::size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos) << line;
  text.replace(at, line.size(), replacement);
  ORN::Test::WriteFile(script, text);
}

TEST(SampleGame, RunsItsDemonstrationAndCreditsToItsEnd) {
  ORN::Test::TempDir dir;
  ORN::Test::GameFolder game(dir.Path(), ORN::Test::SampleGameFolder());
  // A short demonstration and fast credits, in a window.
  const auto script = game.Path() / "assets/Scripts/ApplicationManager.lua";
  Patch(script, "local DEMO_SECONDS = 30", "local DEMO_SECONDS = 2");
  Patch(script, "local CREDITS_SPEED = 90", "local CREDITS_SPEED = 900");
  Patch(script, "local BOAT_SECONDS = 12", "local BOAT_SECONDS = 0.5");  // the boat crosses, and crosses again
  const auto storage = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Vandrel Studios" / "Harbour Lights" /
                       "Release";
  ORN::Test::WriteWindowedPlayer(storage, R"({"Layout": {"FullScreen": "0"}, "Configuration": {"LogLevel": "3"}})");

  const auto run = game.Run({}, 180.0);
  ASSERT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;

  const std::string log = ORN::Test::ReadFile(storage / "Log.log");
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
  // The intro clip plays to its end before the harbour and its music.
  const std::size_t intro = log.find("Info:    Script: Harbour Lights: the intro plays (2 seconds)\n");
  const std::size_t introEnd = log.find("Info:    Script: Harbour Lights: the intro has ended\n");
  const std::size_t music = log.find("Info:    Script: Harbour Lights: playing harbour_theme by the sea\n");
  ASSERT_NE(intro, std::string::npos) << log;
  EXPECT_NE(introEnd, std::string::npos) << log;
  EXPECT_NE(music, std::string::npos) << log;
  EXPECT_LT(intro, introEnd);
  EXPECT_LT(introEnd, music);
  const std::size_t over = log.find("Harbour Lights: the demonstration is over");
  const std::size_t rolls = log.find("Harbour Lights: the credits roll");
  const std::size_t ended = log.find("Harbour Lights: the credits are over");
  EXPECT_LT(over, rolls) << log;
  EXPECT_LT(rolls, ended) << log;
  EXPECT_NE(ended, std::string::npos) << log;
  EXPECT_NE(log.find("Info:    Profiling results:\ncall tree"), std::string::npos) << log;
  EXPECT_NE(log.find("ORN::CEngine::EngineRender"), std::string::npos);
  EXPECT_EQ(log.find("Frame time by zone"), std::string::npos) << "the call tree is the one report at exit";
  const std::size_t crossed = log.find("Info:    Script: Harbour Lights: the boat has crossed the harbour\n");
  EXPECT_NE(crossed, std::string::npos) << log;
  EXPECT_NE(log.find("the boat has crossed", crossed + 1), std::string::npos) << "and the next boat too";
}

// The game's own cursor drawn with its hot spot at a point of the window: "CursorDefault"
// (the arrow) or "CursorHand", told by pixels of their pictures that are light or dark
// whatever lies below them; "" when neither is drawn there (the gears of the start, the
// cursor of a thing held, no frame yet since the pointer came).
std::string DrawnCursor(ORN::Test::XDriver& x, unsigned long window, int px, int py) {
  struct SLook {
    const char* name;
    std::vector<std::pair<int, int>> light, dark;  // from the hot spot
  };
  static const SLook kLooks[] = {
      {"CursorDefault", {{0, 1}, {1, 3}, {1, 8}, {4, 12}, {8, 14}}, {{-1, 0}, {-1, 5}, {-1, 12}, {12, 16}, {8, 24}}},
      {"CursorHand", {{-1, 3}, {0, 6}, {1, 10}, {5, 13}, {8, 16}}, {{-4, 3}, {3, 5}, {-4, 10}, {13, 11}, {15, 24}}},
  };
  int width = 0;
  int height = 0;
  const std::vector<unsigned> pixels = x.Capture(window, width, height);
  // Each channel of the pixel at the offset above `low` (light) or below `high` (dark).
  const auto all = [&](const std::vector<std::pair<int, int>>& offsets, unsigned low, unsigned high) {
    return std::all_of(offsets.begin(), offsets.end(), [&](const std::pair<int, int>& offset) {
      const int qx = px + offset.first;
      const int qy = py + offset.second;
      if (qx < 0 || qy < 0 || qx >= width || qy >= height) return false;
      const unsigned p = pixels[static_cast<std::size_t>(qy * width + qx)];
      for (const int shift : {16, 8, 0}) {
        const unsigned channel = (p >> shift) & 0xFF;
        if (channel < low || channel > high) return false;
      }
      return true;
    });
  };
  for (const SLook& look : kLooks) {
    if (all(look.light, 0xD0, 0xFF) && all(look.dark, 0x00, 0x30)) return look.name;
  }
  return "";
}

// The cursor the game showed last, as its scripts tell it.
std::string LastCursor(const std::string& log);

// The sample game in a window of the test's display, driven as a player would.
class PlayedSampleGame : public ::testing::Test {
 protected:
  PlayedSampleGame()
      : game_(dir_.Path(), ORN::Test::SampleGameFolder()),
        storage_(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Vandrel Studios" / "Harbour Lights" /
                 "Release") {}

  // Starts the game in a window and waits until its title screen has the focus. The first
  // start writes the settings and the current player "Tester", who plays in a window;
  // later starts find what the earlier runs left.
  void Start() {
    if (!started_) {
      ORN::Test::WriteWindowedPlayer(storage_, R"({"Layout": {"FullScreen": "0"}, "Configuration": {"LogLevel": "3"}})");
    }
    started_ = true;
    std::filesystem::remove(storage_ / "Log.log");  // each run's own log
    game_.UseSharedDisplay();  // the test drives this display
    run_ = std::async(std::launch::async, [this] { return game_.Run({}, 120.0); });
    ASSERT_TRUE(WaitForLog("Harbour Lights: started"));
    window = x.FindWindow("Harbour Lights", 20.0);
    ASSERT_NE(window, 0u);
    x.Focus(window);
    ASSERT_TRUE(WaitUntil([&] { return x.HasFocus(window); }));
    EXPECT_TRUE(WaitForLog("Harbour Lights: the title screen has the focus"));
  }
  std::string Log() const { return ORN::Test::ReadFile(storage_ / "Log.log"); }
  bool WaitForLog(const std::string& text) const {
    return WaitUntil([&] { return Log().find(text) != std::string::npos; });
  }
  int Count(const std::string& text) const {
    const std::string log = Log();
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
  bool WaitForCount(const std::string& text, int n) const {
    return WaitUntil([&] { return Count(text) >= n; });
  }
  // Waits until the cursor the scripts told last is the one named.
  bool WaitForCursor(const std::string& name) const {
    return WaitUntil([&] { return LastCursor(Log()) == name; });
  }
  // Moves the pointer to a point of the window and waits until the game draws the named
  // cursor there: the frames that took the move, and everything sent before it, have run.
  // (A pointer that comes from a thing may show the hand there for a frame, before the hover
  // has moved on.) The cursor drawn last, "" when none came.
  std::string PointAt(int px, int py, const std::string& cursor) {
    x.MovePointer(window, px, py);
    std::string drawn;
    WaitUntil([&] {
      drawn = DrawnCursor(x, window, px, py);
      return drawn == cursor;
    });
    return drawn;
  }
  // Points at the point (PointAt): the game draws the named cursor there, and its scripts
  // tell that cursor last.
  ::testing::AssertionResult Shows(int px, int py, const std::string& cursor) {
    const std::string drawn = PointAt(px, py, cursor);
    if (drawn != cursor) return ::testing::AssertionFailure() << "drawn: " << (drawn.empty() ? "none" : drawn);
    if (!WaitForCursor(cursor)) return ::testing::AssertionFailure() << "told: " << LastCursor(Log());
    return ::testing::AssertionSuccess();
  }
  ORN::Test::GameRun Finish() { return run_.get(); }
  // Keys pressed one chord after another, as a player types.
  void Type(const std::vector<std::vector<std::string>>& chords) {
    for (const std::vector<std::string>& keys : chords) {
      x.PressChord(keys);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
  }
  // Opens the options and points at the captain's name (typing goes to the box while no
  // other control holds the mouse: the pointer rests on it).
  void OpenOptionsAtTheName() {
    x.Click(window, 880, 550);
    ASSERT_TRUE(WaitForLog("Harbour Lights: the options have the focus")) << Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    x.Click(window, 600, 460);
  }
  // Waits until the title screen has the focus a second time (back from a screen above it).
  bool WaitForTitleAgain() const {
    const std::string focus = "Harbour Lights: the title screen has the focus";
    return WaitUntil([&] {
      const std::string log = Log();
      return log.find(focus) != log.rfind(focus);
    });
  }
  // Leaves the options by Escape and the game by "Leave"; the run ends without errors.
  void CloseOptionsAndLeave() {
    x.PressChord({"Escape"});
    EXPECT_TRUE(WaitForLog("Harbour Lights: the options are closed")) << Log();
    EXPECT_TRUE(WaitForTitleAgain()) << Log();
    x.Click(window, 880, 690);
    EXPECT_TRUE(WaitForLog("Harbour Lights: leaving the harbour")) << Log();
    const auto result = Finish();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
  }
  std::filesystem::path Players() const { return storage_ / "Players"; }
  const std::filesystem::path& GamePath() const { return game_.Path(); }
  const std::filesystem::path& Storage() const { return storage_; }

  ORN::Test::XDriver x;
  unsigned long window = 0;

 private:
  ORN::Test::TempDir dir_;
  ORN::Test::GameFolder game_;
  std::filesystem::path storage_;
  std::future<ORN::Test::GameRun> run_;
  bool started_ = false;
};

// The title screen: pointing at a thing lifts it; a click on the visible part of a thing
// finds it, a click on the transparent corner of its picture does not.
TEST_F(PlayedSampleGame, ThingsAreFoundByTheirVisiblePixels) {
  Start();
  x.MovePointer(window, 520, 380);
  EXPECT_TRUE(WaitForLog("Harbour Lights: pointing at the key")) << Log();

  // The coin's picture covers (236, 356) to (364, 484); its corners are clear. Once the
  // arrow is drawn a pixel on, still in the corner, the click there has been taken.
  x.Click(window, 240, 360);
  EXPECT_EQ(PointAt(241, 361, "CursorDefault"), "CursorDefault");
  x.Click(window, 300, 420);
  EXPECT_TRUE(WaitForLog("Harbour Lights: found the coin")) << Log();
  // It rises, grows and fades by an effector, which deletes itself at its end.
  EXPECT_TRUE(WaitForLog("Harbour Lights: put away the coin")) << Log();
  x.RequestClose(window);
  const auto result = Finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const std::string log = Log();
  EXPECT_EQ(log.find("found the"), log.rfind("found the")) << log;  // once, not for the corner
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
}

// The title screen's controls: the story is told in pages at the top, "Next page" turns
// them, the check box hides the story, and "Leave" ends the game.
TEST_F(PlayedSampleGame, TheTitleScreensControlsTurnPagesHideTheStoryAndLeave) {
  Start();
  EXPECT_TRUE(WaitForLog("Harbour Lights: page 1 of 3")) << Log();

  // Pixels of the story's colour in its box (300, 36)-(740, 132): its text is drawn.
  const auto storyPixels = [&] {
    int width = 0;
    int height = 0;
    const std::vector<unsigned> pixels = x.Capture(window, width, height);
    int count = 0;
    for (int py = 36; py < 132 && py < height; ++py) {
      for (int px = 300; px < 740 && px < width; ++px) {
        const unsigned p = pixels[static_cast<std::size_t>(py * width + px)];
        if (((p >> 16) & 0xFF) > 0xF0 && ((p >> 8) & 0xFF) > 0xE8 && (p & 0xFF) > 0xD0) ++count;
      }
    }
    return count;
  };
  EXPECT_TRUE(WaitUntil([&] { return storyPixels() > 2000; })) << storyPixels();

  x.Click(window, 880, 620);
  EXPECT_TRUE(WaitForLog("Harbour Lights: page 2 of 3")) << Log();
  x.Click(window, 600, 700);
  EXPECT_TRUE(WaitForLog("Harbour Lights: the story is hidden")) << Log();
  EXPECT_TRUE(WaitUntil([&] { return storyPixels() == 0; })) << storyPixels();

  x.Click(window, 880, 690);
  EXPECT_TRUE(WaitForLog("Harbour Lights: leaving the harbour")) << Log();
  const auto result = Finish();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
}

// The options over the title screen: the volume sliders (dragged by their thumbs or set
// by a click on the track) and the captain's name typed into its box; Escape closes them.
// The captain is the current player: the name renames the player, whose profile the next
// start loads.
TEST_F(PlayedSampleGame, TheOptionsSetTheVolumesAndTheCaptainsName) {
  Start();
  EXPECT_TRUE(WaitForLog("Harbour Lights: welcome aboard, captain Tester")) << Log();
  x.Click(window, 880, 550);
  ASSERT_TRUE(WaitForLog("Harbour Lights: the options have the focus")) << Log();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  // Tracks from x = 440 to 760 with a thumb of 28: the value is (x - 454) / 292. The music
  // thumb starts at the player's volume, the middle (600), and is dragged to three quarters.
  x.Drag(window, 600, 330, 673, 330);
  EXPECT_TRUE(WaitForLog("Harbour Lights: music volume 0.75")) << Log();
  x.Click(window, 527, 270);
  EXPECT_TRUE(WaitForLog("Harbour Lights: sound volume 0.25")) << Log();

  // Typing goes to the box while no other control holds the mouse: the pointer rests on it.
  // The box shows the captain's name, "Tester".
  x.Click(window, 600, 460);
  Type({{"BackSpace"}, {"BackSpace"}, {"BackSpace"}, {"BackSpace"}, {"BackSpace"}, {"BackSpace"}, {"Shift_L", "m"},
        {"a"}, {"r"}, {"y"}, {"Shift_L", "1"}, {"BackSpace"}, {"y"}, {"Return"}});
  EXPECT_TRUE(WaitForLog("Harbour Lights: the captain is Mary")) << Log();
  CloseOptionsAndLeave();
  EXPECT_FALSE(std::filesystem::exists(Players() / "Tester.save"));
  // Mary is Tester renamed, with the volumes set before.
  const std::string mary = ORN::Test::ReadFile(Players() / "Mary.save");
  EXPECT_NE(mary.find(R"("Name":"Mary")"), std::string::npos) << mary;
  EXPECT_NE(mary.find(R"("Current":"true")"), std::string::npos) << mary;
  EXPECT_NE(mary.find(R"("SoundVolume":"0.2)"), std::string::npos) << mary;  // a pixel either way is 0.003
  EXPECT_NE(mary.find(R"("MusicVolume":"0.7)"), std::string::npos) << mary;

  // The next start loads Mary, and the box shows her name: Enter keeps it.
  Start();
  EXPECT_TRUE(WaitForLog("Harbour Lights: welcome aboard, captain Mary")) << Log();
  OpenOptionsAtTheName();
  Type({{"Return"}});
  EXPECT_TRUE(WaitForLog("Harbour Lights: the captain is Mary")) << Log();
  CloseOptionsAndLeave();
}

// A rectangle of the window's pixels, right and bottom edges outside.
struct SBox {
  int x0, y0, x1, y1;
};

// How many pixels of the box the test matches in a capture of the window now.
int CountPixels(ORN::Test::XDriver& x, unsigned long window, const SBox& box, bool (*matches)(unsigned)) {
  int width = 0;
  int height = 0;
  const std::vector<unsigned> pixels = x.Capture(window, width, height);
  int count = 0;
  for (int py = box.y0; py < box.y1 && py < height; ++py) {
    for (int px = box.x0; px < box.x1 && px < width; ++px) {
      if (matches(pixels[static_cast<std::size_t>(py * width + px)])) ++count;
    }
  }
  return count;
}

unsigned Red(unsigned p) { return (p >> 16) & 0xFF; }
unsigned Green(unsigned p) { return (p >> 8) & 0xFF; }
unsigned Blue(unsigned p) { return p & 0xFF; }

// The light cream of the lighthouse's "well done" across the middle of the room (the sun
// in the window behind it is deeper in colour).
const SBox kWellDoneBox{262, 240, 762, 370};
bool IsWellDoneText(unsigned p) { return Red(p) > 0xF0 && Green(p) > 0xE8 && Blue(p) > 0xC8; }

// The lighthouse, the game's hidden-object scene, played to its end by clicks at the places
// the game gives for its things: every task is done (the two coins, the lantern opened
// with the key picked up in the room), the callbacks come in the order of the find flow,
// the player's progress is saved when the scene goes, the credits roll (Escape ends them)
// and the game ends.
// The next run finds the progress in the player's profile.
TEST_F(PlayedSampleGame, TheLighthouseIsPlayedToItsEndAndItsProgressKept) {
  Start();
  x.Click(window, 880, 480);
  ASSERT_TRUE(WaitForLog("Harbour Lights: in the lighthouse")) << Log();
  ASSERT_TRUE(WaitForLog("Harbour Lights: the key lies at")) << Log();
  EXPECT_NE(Log().find("Harbour Lights: scene OnLoaded with 10 tasks"), std::string::npos) << Log();

  // Where the game says its things lie.
  std::map<std::string, std::pair<int, int>> places;
  const std::regex lies("Harbour Lights: the (\\w+) (?:lies|is in the inventory) at (\\d+) (\\d+)");
  const auto readPlaces = [&] {
    const std::string log = Log();
    for (std::sregex_iterator it(log.begin(), log.end(), lies), end; it != end; ++it) {
      places[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3])};
    }
  };
  readPlaces();
  ASSERT_EQ(places.size(), 15u) << Log();  // the twelve things and the three on no list
  // A click where the game says the thing lies, and the wait until the game has told the
  // line once more than before: no click goes before the one before it has been taken.
  const auto click = [&](const std::string& name, const std::string& told) {
    const int before = Count(told);
    x.Click(window, places.at(name).first, places.at(name).second);
    return WaitForCount(told, before + 1);
  };

  // The hint charges from the start (about 21 seconds for a new player).
  EXPECT_TRUE(WaitForLog("Harbour Lights: the hint charges for 21.3 seconds")) << Log();
  x.Click(window, 758, 704);
  EXPECT_TRUE(WaitForLog("Harbour Lights: the hint is still charging")) << Log();

  // The first coin twice while it is being found: found once.
  EXPECT_TRUE(click("coin_1", "Harbour Lights: scene OnHoTaskObjectFound coin_1")) << Log();
  EXPECT_TRUE(click("coin_1", "Harbour Lights: scene OnObjectMouseDown ")) << Log();
  for (const char* name : {"shell", "compass", "map", "fish", "hat", "bell", "bottle", "anchor", "coin_2"}) {
    // The second coin once the first one's find is over: the task of two coins is done
    // with the second, and struck out at the end of its find.
    if (name == std::string("coin_2")) {
      EXPECT_TRUE(WaitForLog("Harbour Lights: scene OnHoTaskObjectFindAnimationFinished coin_1")) << Log();
    }
    EXPECT_TRUE(click(name, std::string("Harbour Lights: scene OnHoTaskObjectFound ") + name)) << name << Log();
  }
  // The lantern is locked until the key opens it.
  EXPECT_TRUE(click("lantern", "Harbour Lights: the lantern is locked")) << Log();
  ASSERT_TRUE(click("key", "Harbour Lights: the key is in the inventory at")) << Log();
  readPlaces();
  EXPECT_TRUE(click("key", "Harbour Lights: scene OnSetItem key")) << Log();
  // "Well done!" shows over the room, then the credits roll over black; Escape ends them.
  ASSERT_TRUE(click("lantern", "Harbour Lights: well done")) << Log();
  EXPECT_TRUE(WaitUntil([&] { return CountPixels(x, window, kWellDoneBox, IsWellDoneText) > 1000; }))
      << "it fades in";
  ASSERT_TRUE(WaitForLog("Harbour Lights: the credits roll")) << Log();
  x.PressChord({"Escape"});
  EXPECT_TRUE(WaitForLog("Harbour Lights: the credits are over")) << Log();
  const auto result = Finish();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.output;

  const std::string log = Log();
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
  const auto count = [&](const std::string& text) {
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("scene OnHoTaskObjectFound coin_1\n"), 1);
  EXPECT_EQ(count("scene OnHoTaskObjectFound "), 11);
  EXPECT_EQ(count("scene OnHoTaskObjectFindAnimationFinished "), 11);
  EXPECT_EQ(count("scene OnAllHoTaskObjectsFound"), 1);
  EXPECT_EQ(count("scene OnLastHoTaskObjectFound "), 1);
  EXPECT_EQ(count("scene StrikeOutHoTask TASK_COINS false"), 1) << "the task of two coins ends with the second\n" << log;
  // The order of the flow.
  EXPECT_LT(log.find("scene StrikeOutHoTask TASK_COINS false"), log.find("scene OnHoTaskObjectFindAnimationFinished coin_2"));
  const std::vector<std::string> order = {
      "scene OnObjectMouseDown lantern",
      "the lantern is locked",
      "picked up the key",
      "scene OnSetItem key",
      "holding the key",
      "scene OnItemApply key lantern",
      "scene OnObjectMouseLeave lantern",
      "scene OnHoTaskObjectFound lantern",
      "scene PlayHoTaskFindAnimation lantern",
      "scene OnLastHoTaskObjectFound lantern",
      "scene StrikeOutHoTask TASK_LANTERN false",
      "scene OnHoTaskObjectFindAnimationFinished lantern",
      "scene OnAllHoTaskObjectsFound",
      "the lighthouse is finished",
      "well done",
      "left the lighthouse",
      "the credits roll",
      "the credits are over",
  };
  std::size_t at = 0;
  for (const std::string& step : order) {
    const std::size_t next = log.find("Harbour Lights: " + step, at);
    ASSERT_NE(next, std::string::npos) << step << " after " << log.substr(at);
    at = next;
  }
  // Each find in its order: the find, its animation, its end.
  for (const char* name : {"coin_1", "shell", "anchor", "coin_2"}) {
    const std::size_t found = log.find(std::string("scene OnHoTaskObjectFound ") + name);
    const std::size_t animation = log.find(std::string("scene PlayHoTaskFindAnimation ") + name);
    const std::size_t end = log.find(std::string("scene OnHoTaskObjectFindAnimationFinished ") + name);
    EXPECT_LT(found, animation) << name;
    EXPECT_LT(animation, end) << name;
  }

  // The profile holds the finished scene, and the next run reads it.
  const std::string profile = ORN::Test::ReadFile(Storage() / "Players" / "Tester.save");
  EXPECT_NE(profile.find(R"("Scenes":{"Lighthouse":"finished"})"), std::string::npos) << profile;
  Start();
  EXPECT_TRUE(WaitForLog("Harbour Lights: Tester plays, and has finished the lighthouse before")) << Log();
  x.RequestClose(window);
  const auto second = Finish();
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
}

// The lighthouse room entered from the title screen, with where its log says things lie.
class PlayedLighthouse : public PlayedSampleGame {
 protected:
  struct SCover {
    std::string piece;
    int x, y;
  };

  void Enter() {
    Start();
    x.Click(window, 880, 480);
    ASSERT_TRUE(WaitForLog("Harbour Lights: in the lighthouse")) << Log();
    ASSERT_TRUE(WaitForLog("Harbour Lights: the rope lies at")) << Log();  // the last one written
  }
  // The latest place of each thing: "the NAME lies at X Y", "the NAME is in the inventory at X Y".
  std::map<std::string, std::pair<int, int>> Places() const {
    static const std::regex lies("Harbour Lights: the (\\w+) (?:lies|is in the inventory) at (\\d+) (\\d+)");
    std::map<std::string, std::pair<int, int>> places;
    const std::string log = Log();
    for (std::sregex_iterator it(log.begin(), log.end(), lies), end; it != end; ++it) {
      places[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3])};
    }
    return places;
  }
  // Points where a thing lies under a part of the room: "the NAME is covered by the PIECE at X Y".
  std::map<std::string, SCover> Covers() const {
    static const std::regex covered("Harbour Lights: the (\\w+) is covered by the (\\w+) at (\\d+) (\\d+)");
    std::map<std::string, SCover> covers;
    const std::string log = Log();
    for (std::sregex_iterator it(log.begin(), log.end(), covered), end; it != end; ++it) {
      covers[(*it)[1]] = {(*it)[2], std::stoi((*it)[3]), std::stoi((*it)[4])};
    }
    return covers;
  }
  void ClickAt(int px, int py, int button = 1) {
    x.MovePointer(window, px, py);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    x.Click(window, px, py, button);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
  }
  void Leave() {
    x.RequestClose(window);
    const auto result = Finish();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
  }
};

// The room's furniture stands in front of the things: a click on the covered part of a
// thing hits the furniture and finds nothing, and so does a click on a thing on no list;
// a click on the thing's visible part still finds it.
TEST_F(PlayedLighthouse, CoveredPartsAndThingsOnNoListFindNothing) {
  Enter();
  const auto covers = Covers();
  for (const char* name : {"bottle", "compass", "anchor", "map", "shell", "hat", "fish", "coin_1", "key"}) {
    EXPECT_EQ(covers.count(name), 1u) << name << " lies partly under the furniture\n" << Log();
  }
  int clicks = 0;
  std::map<std::string, int> onPiece;
  for (const auto& [name, cover] : covers) {
    ClickAt(cover.x, cover.y);
    ASSERT_TRUE(WaitForCount("Harbour Lights: scene OnObjectMouseDown ", ++clicks)) << name;
    EXPECT_EQ(Count("scene OnObjectMouseDown " + cover.piece + "\n"), ++onPiece[cover.piece])
        << name << " under the " << cover.piece << Log();
  }
  const auto places = Places();
  for (const char* name : {"cup", "spyglass", "rope"}) {
    ClickAt(places.at(name).first, places.at(name).second);
    EXPECT_TRUE(WaitForLog(std::string("Harbour Lights: the ") + name + " is on no list")) << Log();
  }

  ClickAt(places.at("hat").first, places.at("hat").second);
  EXPECT_TRUE(WaitForLog("Harbour Lights: scene OnHoTaskObjectFound hat")) << Log();
  // Taken after every click before it: those found nothing and brought nothing more.
  EXPECT_EQ(Count("scene OnObjectMouseDown "), clicks + 4);
  EXPECT_EQ(Count("OnHoTaskObjectFound"), 1) << Log();
  EXPECT_EQ(Count("picked up the key"), 0) << Log();
  Leave();
}

// The bright gold of the key's upper half (the slot's and the panel's rims are duller).
bool IsKeyGold(unsigned p) { return Red(p) > 0xE0 && Green(p) > 0xB0 && Blue(p) < 0x90; }

// The key picked up waits in its inventory slot; taken in hand it leaves the slot and goes
// with the pointer; a click on the slot puts it back, and so does a right click in the room.
TEST_F(PlayedLighthouse, TheKeyInHandLeavesItsSlotAndComesBack) {
  Enter();
  const SBox slot{850, 686, 910, 746};
  EXPECT_LT(CountPixels(x, window, slot, IsKeyGold), 10);
  ClickAt(Places().at("key").first, Places().at("key").second);
  ASSERT_TRUE(WaitForLog("Harbour Lights: the key is in the inventory at")) << Log();
  const auto inTheSlot = [&] { return CountPixels(x, window, slot, IsKeyGold) > 80; };
  EXPECT_TRUE(WaitUntil(inTheSlot));

  const auto inHand = [&](int time) {
    const auto place = Places().at("key");
    ClickAt(place.first, place.second);
    EXPECT_TRUE(WaitForCount("Harbour Lights: holding the key", time)) << Log();
    x.MovePointer(window, 470, 170);  // over the window's glass
    EXPECT_TRUE(WaitUntil([&] { return CountPixels(x, window, SBox{470, 170, 580, 240}, IsKeyGold) > 80; }))
        << "the key hangs from the pointer";
    EXPECT_LT(CountPixels(x, window, slot, IsKeyGold), 10) << "the slot is empty";
  };
  inHand(1);
  ClickAt(880, 740);  // the slot, below where the key lay
  ASSERT_TRUE(WaitForCount("Harbour Lights: put the key back", 1)) << Log();
  EXPECT_TRUE(WaitUntil(inTheSlot));

  inHand(2);
  ClickAt(470, 170, 3);
  ASSERT_TRUE(WaitForCount("Harbour Lights: put the key back", 2)) << Log();
  EXPECT_TRUE(WaitUntil(inTheSlot));
  EXPECT_EQ(Count("scene OnItemApply"), 0) << "the clicks that put the key back apply it to nothing";
  Leave();
}

// The window's pixels in a rectangle, 0xRRGGBB row after row.
std::vector<unsigned> Region(ORN::Test::XDriver& x, unsigned long window, int left, int top, int right, int bottom) {
  int width = 0;
  int height = 0;
  const std::vector<unsigned> pixels = x.Capture(window, width, height);
  std::vector<unsigned> region;
  for (int py = top; py < bottom && py < height; ++py) {
    for (int px = left; px < right && px < width; ++px) region.push_back(pixels[static_cast<std::size_t>(py * width + px)]);
  }
  return region;
}

// How many pixels of two regions differ by more than a little in a channel.
int Differing(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
  if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
  int count = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int da = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
      if (da > 24 || da < -24) {
        ++count;
        break;
      }
    }
  }
  return count;
}

// The cursor the game showed last, as its scripts tell it.
std::string LastCursor(const std::string& log) {
  const std::string tag = "Harbour Lights: the cursor is ";
  const std::size_t at = log.rfind(tag);
  if (at == std::string::npos) return "";
  const std::size_t start = at + tag.size();
  return log.substr(start, log.find_first_of(" \n", start) - start);
}

// The demonstration ends only when the harbour has been left alone: a player moving the
// pointer, turning the wheel (over the water or over a button), pressing keys, or sitting
// in the options for many times its length keeps it from ending; left alone, the credits
// roll after it as before. (Its 30 seconds are made
// 2 here; the pointer moves and the keys go down every quarter of a second.)
TEST_F(PlayedSampleGame, TheDemonstrationWaitsWhileThePlayerUsesTheGame) {
  const auto script = GamePath() / "assets/Scripts/ApplicationManager.lua";
  Patch(script, "local DEMO_SECONDS = 30", "local DEMO_SECONDS = 2");
  Patch(script, "local CREDITS_SPEED = 90", "local CREDITS_SPEED = 900");
  Start();
  const auto over = [&] { return Log().find("Harbour Lights: the demonstration is over") != std::string::npos; };
  // Over the water, where nothing lies.
  for (int i = 0; i < 16; ++i) {
    x.MovePointer(window, 150 + (i % 2) * 30, 700);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_FALSE(over()) << Log();
  // The pointer still, the wheel turned over the water (X buttons 4 and 5).
  for (int i = 0; i < 12; ++i) {
    x.Click(window, 180, 700, 4 + i % 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_FALSE(over()) << Log();
  // The pointer resting on "Play", the wheel turned over it.
  for (int i = 0; i < 12; ++i) {
    x.Click(window, 880, 480, 4 + i % 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_FALSE(over()) << Log();
  for (int i = 0; i < 12; ++i) {
    x.PressChord({"Shift_L"});
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_FALSE(over()) << Log();
  x.Click(window, 880, 550);
  ASSERT_TRUE(WaitForLog("Harbour Lights: the options have the focus")) << Log();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_FALSE(over()) << Log();

  // Closed, and left alone: the credits roll, and the game ends after them.
  x.PressChord({"Escape"});
  ASSERT_TRUE(WaitForLog("Harbour Lights: the options are closed")) << Log();
  EXPECT_TRUE(WaitForLog("Harbour Lights: the credits are over")) << Log();
  const auto result = Finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const std::string log = Log();
  EXPECT_LT(log.find("Harbour Lights: the options are closed"), log.find("Harbour Lights: the demonstration is over"));
  EXPECT_LT(log.find("Harbour Lights: the demonstration is over"), log.find("Harbour Lights: the credits roll"));
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
}

// The title greets the captain by name, on the screen under the story; the next run
// after the lighthouse greets one who has finished it.
TEST_F(PlayedSampleGame, TheTitleGreetsTheCaptainByName) {
  // Pixels of the greeting's colour (a pale gold) on its line.
  const auto greetingPixels = [&] {
    int count = 0;
    for (unsigned p : Region(x, window, 160, 136, 880, 162)) {
      const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 0xE8 && g > 0xC8 && g < 0xF0 && b > 0x60 && b < 0xA8) ++count;
    }
    return count;
  };
  Start();
  EXPECT_TRUE(WaitForLog("Harbour Lights: the title greets: Welcome aboard, captain Tester!\n")) << Log();
  EXPECT_TRUE(WaitUntil([&] { return greetingPixels() > 150; })) << greetingPixels();
  x.Click(window, 880, 690);
  ASSERT_TRUE(WaitForLog("Harbour Lights: leaving the harbour")) << Log();
  EXPECT_EQ(Finish().exitCode, 0);

  ORN::Test::WriteFile(Players() / "Tester.save",
                       ORN::Test::ProfileFileText(R"({"State":{"Scenes":{"Lighthouse":"finished"}},"Name":"Tester",)"
                                                  R"("Current":"true","Settings":{"FullScreen":"false"}})"));
  Start();
  EXPECT_TRUE(WaitForLog("Harbour Lights: the title greets: Welcome back, captain Tester! The lighthouse shines again.\n"))
      << Log();
  EXPECT_TRUE(WaitUntil([&] { return greetingPixels() > 150; })) << greetingPixels();
  x.RequestClose(window);
  EXPECT_EQ(Finish().exitCode, 0);
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
}

// The cursor and the hover follow the screens: the Options button loses its hover look
// and the hand while the options are open; as they close the title takes clicks at once,
// while the panel still fades; the hand of the Play button stays behind with the title.
TEST_F(PlayedSampleGame, TheHoverAndTheCursorFollowTheScreens) {
  Start();
  // The left of the Options button (the panel never covers it), not hovered.
  const auto optionsButton = [&] { return Region(x, window, 800, 535, 870, 565); };
  ASSERT_EQ(PointAt(150, 700, "CursorDefault"), "CursorDefault");
  const std::vector<unsigned> unhovered = optionsButton();
  EXPECT_TRUE(Shows(880, 550, "CursorHand"));
  EXPECT_TRUE(WaitUntil([&] { return Differing(unhovered, optionsButton()) > 500; }))
      << "hovered, it looks otherwise";

  x.Click(window, 880, 550);
  ASSERT_TRUE(WaitForLog("Harbour Lights: the options have the focus")) << Log();
  EXPECT_TRUE(WaitUntil([&] { return Differing(unhovered, optionsButton()) < 100; }));
  EXPECT_TRUE(WaitForCursor("CursorDefault")) << Log();

  // Escape and at once a click on "Next page": the page turns before the panel has faded.
  x.PressChord({"Escape"});
  ASSERT_TRUE(WaitForLog("Harbour Lights: the options are closed")) << Log();
  x.Click(window, 880, 620);
  EXPECT_TRUE(WaitForLog("Harbour Lights: page 2 of 3")) << Log();
  EXPECT_TRUE(WaitForLog("Harbour Lights: the options have faded away")) << Log();
  EXPECT_LT(Log().find("Harbour Lights: page 2 of 3"), Log().find("Harbour Lights: the options have faded away"));
  EXPECT_TRUE(WaitForCursor("CursorHand")) << Log();

  // Into the lighthouse: the arrow over its floor and its things.
  x.Click(window, 880, 480);
  ASSERT_TRUE(WaitForLog("Harbour Lights: in the lighthouse")) << Log();
  EXPECT_TRUE(Shows(512, 600, "CursorDefault"));
  EXPECT_TRUE(Shows(250, 390, "CursorDefault")) << "the keeper's hat";
  x.RequestClose(window);
  EXPECT_EQ(Finish().exitCode, 0);
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
}

// However the credits start, with the pointer left on a button or on a thing, the cursor
// is the arrow for the whole roll, wherever the pointer goes.
TEST_F(PlayedSampleGame, TheCursorIsTheArrowDuringTheCredits) {
  const auto script = GamePath() / "assets/Scripts/ApplicationManager.lua";
  Patch(script, "local DEMO_SECONDS = 30", "local DEMO_SECONDS = 2");
  struct Case {
    const char* how;
    int x, y;
    const char* pointing;  // what the log tells once the pointer is there
    bool pressC;
  };
  for (const Case& c : {Case{"left on Play", 880, 480, "the cursor is CursorHand", false},
                        Case{"on the coin, with C", 300, 420, "pointing at the coin", true}}) {
    SCOPED_TRACE(c.how);
    Start();
    x.MovePointer(window, c.x, c.y);
    ASSERT_TRUE(WaitForLog(std::string("Harbour Lights: ") + c.pointing)) << Log();
    EXPECT_EQ(LastCursor(Log()), "CursorHand");
    if (c.pressC) x.PressChord({"c"});
    ASSERT_TRUE(WaitForLog("Harbour Lights: the credits roll")) << Log();
    EXPECT_TRUE(WaitForCursor("CursorDefault")) << Log();
    // Over where the buttons, the things and the check box were.
    for (const auto& [px, py] : std::vector<std::pair<int, int>>{{880, 550}, {520, 380}, {600, 700}, {300, 420}}) {
      EXPECT_TRUE(Shows(px, py, "CursorDefault")) << px << " " << py;
    }
    x.PressChord({"Escape"});
    EXPECT_TRUE(WaitForLog("Harbour Lights: the credits are over")) << Log();
    EXPECT_EQ(Finish().exitCode, 0);
    EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
  }
}

// The hand shows over every control that can be clicked or dragged, the arrow beside
// it: the check box, a slider (whose thumb lights up while the pointer is on its track)
// and the scene's hint button.
TEST_F(PlayedSampleGame, TheHandShowsOverEveryControl) {
  Start();
  EXPECT_TRUE(Shows(600, 700, "CursorHand")) << "the check box";
  EXPECT_TRUE(Shows(150, 700, "CursorDefault"));

  x.Click(window, 880, 550);
  ASSERT_TRUE(WaitForLog("Harbour Lights: the options have the focus")) << Log();
  // The music thumb stands in the middle of its track (600, 330).
  const auto thumb = [&] { return Region(x, window, 588, 314, 612, 346); };
  EXPECT_TRUE(Shows(300, 400, "CursorDefault"));
  const std::vector<unsigned> unlit = thumb();
  EXPECT_TRUE(Shows(700, 330, "CursorHand")) << "the music slider's track";
  EXPECT_TRUE(WaitUntil([&] { return Differing(unlit, thumb()) > 100; })) << "the thumb lit";
  EXPECT_TRUE(Shows(450, 300, "CursorDefault"));  // between the sound and music tracks
  EXPECT_TRUE(WaitUntil([&] { return Differing(unlit, thumb()) < 10; })) << "and unlit again";
  x.PressChord({"Escape"});
  ASSERT_TRUE(WaitForTitleAgain()) << Log();

  x.Click(window, 880, 480);
  ASSERT_TRUE(WaitForLog("Harbour Lights: in the lighthouse")) << Log();
  EXPECT_TRUE(Shows(512, 600, "CursorDefault"));
  EXPECT_TRUE(Shows(758, 704, "CursorHand")) << "the hint button";
  EXPECT_TRUE(Shows(512, 600, "CursorDefault"));
  x.RequestClose(window);
  EXPECT_EQ(Finish().exitCode, 0);
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
}

// The boats sail behind the pier: where a boat passes, its hull shows between the pier's
// posts, while the deck and the posts stay in front of it. The boat is held at one place:
// off the harbour in one run, behind the pier in the other.
TEST_F(PlayedSampleGame, TheBoatsSailBehindThePier) {
  const auto title = GamePath() / "assets/Scripts/Screens/Title.lua";
  const std::string script = ORN::Test::ReadFile(title);
  // The deck and four posts; the water between those posts just under the deck.
  const std::vector<SBox> pier = {{130, 512, 270, 527}, {135, 530, 143, 600}, {175, 530, 183, 600},
                                  {215, 530, 223, 600}, {255, 530, 263, 600}};
  const std::vector<SBox> belowTheDeck = {{148, 529, 170, 536}, {188, 529, 210, 536}, {228, 529, 250, 536}};
  const auto pixels = [&](const std::vector<SBox>& boxes) {
    std::vector<unsigned> all;
    for (const SBox& box : boxes) {
      const std::vector<unsigned> part = Region(x, window, box.x0, box.y0, box.x1, box.y1);
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  };
  std::vector<std::vector<unsigned>> pierPixels, waterPixels;
  for (const char* boatX : {"-400", "200"}) {
    SCOPED_TRACE(boatX);
    ORN::Test::WriteFile(title, script);
    Patch(title, "course:AddKey(X, 0, -120)", std::string("course:AddKey(X, 0, ") + boatX + ")");
    Patch(title, "course:AddKey(X, seconds, SCR_W + 120)", std::string("course:AddKey(X, seconds, ") + boatX + ")");
    Start();
    EXPECT_EQ(PointAt(700, 150, "CursorDefault"), "CursorDefault");  // the sky
    pierPixels.push_back(pixels(pier));
    waterPixels.push_back(pixels(belowTheDeck));
    x.RequestClose(window);
    EXPECT_EQ(Finish().exitCode, 0);
    EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
  }
  EXPECT_LT(Differing(pierPixels[0], pierPixels[1]), 10) << "the pier in front of the boat";
  EXPECT_GT(Differing(waterPixels[0], waterPixels[1]), 150) << "the hull behind it";
}

// The cream face of the title's compass.
bool IsCompassFace(unsigned p) { return Red(p) > 0xF0 && Green(p) > 0xE8 && Blue(p) > 0xD0 && Blue(p) < 0xF0; }

// A thing found just before the options open is put away as they open: no find stands
// frozen half-way beside the panel while the harbour waits. (The find is made long here,
// so that the options open while it is under way.)
TEST_F(PlayedSampleGame, AFindUnderWayIsPutAwayAsTheOptionsOpen) {
  const auto title = GamePath() / "assets/Scripts/Screens/Title.lua";
  Patch(title, "away:AddKey(Y, 0.6, object:GetY() - 80)", "away:AddKey(Y, 6, object:GetY() - 80)");
  Patch(title, "away:AddKey(SCALE, 0.6, 1.6)", "away:AddKey(SCALE, 6, 1.6)");
  Patch(title, "away:AddKey(OPACITY, 0.4, 1); away:AddKey(OPACITY, 0.6, 0)",
        "away:AddKey(OPACITY, 4, 1); away:AddKey(OPACITY, 6, 0)");
  Start();
  // Right of where the panel will stand, the compass's face.
  const SBox beside{796, 200, 876, 300};
  EXPECT_TRUE(WaitUntil([&] { return CountPixels(x, window, beside, IsCompassFace) > 1000; }));
  x.MovePointer(window, 820, 262);
  ASSERT_TRUE(WaitForLog("Harbour Lights: pointing at the compass")) << Log();
  x.Click(window, 820, 262);
  ASSERT_TRUE(WaitForLog("Harbour Lights: found the compass")) << Log();
  EXPECT_TRUE(Shows(880, 550, "CursorHand"));
  x.Click(window, 880, 550);
  ASSERT_TRUE(WaitForLog("Harbour Lights: the options have the focus")) << Log();
  EXPECT_TRUE(WaitForLog("Harbour Lights: put away the compass")) << Log();
  EXPECT_TRUE(WaitUntil([&] { return CountPixels(x, window, beside, IsCompassFace) < 10; }));
  CloseOptionsAndLeave();
}

// A lighthouse whose scene script is missing or fails to run: the player is back on the
// harbour with a message, the error is in the log, and the game goes on (it can be left).
// A second try fails the same way, with the same error: the failed script is not taken as
// run.
TEST_F(PlayedSampleGame, ALighthouseThatCannotBeOpenedLeavesThePlayerOnTheHarbour) {
  const auto scene = GamePath() / "assets/Scripts/Scenes/Lighthouse.lua";
  const std::string script = ORN::Test::ReadFile(scene);
  const auto count = [](const std::string& log, const std::string& text) {
    int found = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++found;
    return found;
  };
  // Lines of the log that report a script error with the text.
  const auto reports = [](const std::string& log, const std::string& text) {
    std::istringstream lines(log);
    int found = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("Error:   Script error: ") != std::string::npos && line.find(text) != std::string::npos) ++found;
    }
    return found;
  };
  struct Fault {
    const char* what;
    const char* error;  // the script's own error, reported at each try
  };
  for (const Fault& fault : {Fault{"missing", "assets/Scripts/Scenes/Lighthouse.lua - invalid path."},
                             Fault{"failing", "the room is flooded"}}) {
    SCOPED_TRACE(fault.what);
    if (std::string(fault.what) == "missing") {
      std::filesystem::remove(scene);
    } else {
      ORN::Test::WriteFile(scene, script + "\nerror('the room is flooded')\n");
    }
    Start();
    const std::string notice = "Harbour Lights: the title tells: The lighthouse could not be opened";
    const std::string focus = "Harbour Lights: the title screen has the focus";
    for (int attempt = 1; attempt <= 2; ++attempt) {
      x.Click(window, 880, 480);
      WaitForCount(focus, attempt + 1);
      EXPECT_EQ(count(Log(), notice), attempt) << Log();
      EXPECT_EQ(count(Log(), focus), attempt + 1) << Log();
    }
    x.Click(window, 880, 690);
    EXPECT_TRUE(WaitForLog("Harbour Lights: leaving the harbour")) << Log();
    const auto result = Finish();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string log = Log();
    EXPECT_EQ(count(log, "Error:   Script: Harbour Lights: the lighthouse could not be opened"), 2) << log;
    EXPECT_EQ(reports(log, fault.error), 2) << log;
  }
}

}  // namespace
