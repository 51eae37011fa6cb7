// The game's cursor in the real program: drawn at the pointer over the scene, put away
// while the pointer is outside the window and brought back with it, hidden while another
// window has the focus; in the system mode, each cursor's own system cursor whatever the
// desktop's cursor theme.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <thread>

#include "tests/support/GameRunner.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDriver.h"
#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/ProgramCursors.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

constexpr unsigned kMagenta = 0xFF00FFu;

// Every cursor is a 16 x 16 magenta square centred on the pointer. Every twentieth of a
// second the mode in force is written to "mode.txt", and a cursor name found in
// "next.txt" is made current.
const char kCursorGame[] = R"lua(
function ReportMode()
  local file = io.open("mode.txt.part", "w")
  file:write(tostring(CursorManager:GetCursorMode()))
  file:close()
  os.rename("mode.txt.part", "mode.txt")
  if os.rename("next.txt", "taken.txt") then
    local taken = io.open("taken.txt")
    CursorManager:SetCustomCursor(taken:read("*a"))
    taken:close()
  end
  ENGINE:GlobalTimerDoString("ReportMode()", 0.05)
end
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:StartApplication()
  if START_MODE then CursorManager:SetCursorMode(START_MODE) end
  ReportMode()
end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
-- Not yet: the game goes on drawing without the focus.
function App:IsAppFullyInitialized() return false end
function App:AppShouldExit() ENGINE:Exit() end
function GetScriptApplicationManager() return App end
function GetConsoleFontName() return "systemfont" end
function RegisterCursors() end
function GetMaxProfilesCount() return 5 end
function CreateCursorAnimation(name) return ScriptCreateAnimationByPath("assets/Texture/cursor.png") end
function RegisterConsoleCommands() end
)lua";

// The pictures of the cursors the program carries itself, drawn as the build draws them.
struct ProgramPicture {
  int id, hotX, hotY;
  std::vector<std::uint32_t> argb;  // straight
};

const std::vector<ProgramPicture>& ProgramPictures() {
  static const std::vector<ProgramPicture> pictures = [] {
    ORN::AssetGen::CAssetContext context;
    std::vector<ProgramPicture> drawn;
    for (const auto& cursor : ORN::AssetGen::ProgramCursors()) {
      drawn.push_back({cursor.id, cursor.hotX, cursor.hotY, ORN::AssetGen::ProgramCursorPixels(cursor, context)});
    }
    return drawn;
  }();
  return pictures;
}

// Whether the server's premultiplied pixels show the straight picture, within rounding.
bool SamePicture(const std::vector<std::uint32_t>& straight, const std::vector<std::uint32_t>& premultiplied) {
  if (straight.size() != premultiplied.size()) return false;
  for (std::size_t i = 0; i < straight.size(); ++i) {
    const unsigned alpha = straight[i] >> 24;
    for (const int shift : {24, 16, 8, 0}) {
      const unsigned own = (straight[i] >> shift) & 0xFF;
      const unsigned expected = shift == 24 ? own : (own * alpha + 127) / 255;
      const unsigned seen = (premultiplied[i] >> shift) & 0xFF;
      if (seen + 1 < expected || seen > expected + 1) return false;
    }
  }
  return true;
}

class Cursors : public ::testing::Test {
 protected:
  // Runs the game with the Lua text added to its scripts.
  void Start(const std::string& lua = "") {
    game.Write("assets/Texture/cursor.png", ORN::Test::EncodePng(16, 16, std::vector<std::uint32_t>(256, 0xFFFF00FFu)));
    game.WriteScript("ApplicationManager.lua", std::string(kCursorGame) + lua);
    ORN::Test::WriteWindowedPlayer(game.StorageFolder());
    game.UseSharedDisplay();  // the test drives this display
    run = std::async(std::launch::async, [this] { return game.Run({}, 90.0); });
    window = x.FindWindow("Test Game", 20.0);
    ASSERT_NE(window, 0u);
    x.Focus(window);
  }
  void TearDown() override {
    if (!run.valid()) return;
    if (window) x.RequestClose(window);
    run.get();
  }

  static bool Within(double seconds, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // The resource id of the program's own picture that the X server shows as the cursor
  // (told by the picture itself), 0 when it shows another, -1 when it cannot tell.
  // `shown` is what it shows.
  int ShownProgramCursor(ORN::Test::XDriver::CursorPicture& shown) {
    if (!x.ShownCursor(shown)) return -1;
    for (const auto& own : ProgramPictures()) {
      if (own.hotX == shown.hotX && own.hotY == shown.hotY && SamePicture(own.argb, shown.argb)) return own.id;
    }
    return 0;
  }
  // Asks the game to make the cursor current.
  void Next(const std::string& name) {
    game.Write("next.txt.part", name);
    std::filesystem::rename(game.Path() / "next.txt.part", game.Path() / "next.txt");
  }
  std::string Mode() const { return ReadFile(game.Path() / "mode.txt"); }
  // The window's pixel at a point, 0xRRGGBB.
  unsigned Pixel(int px, int py) {
    int width = 0;
    int height = 0;
    const std::vector<unsigned> pixels = x.Capture(window, width, height);
    if (px >= width || py >= height) return 0;
    return pixels[static_cast<std::size_t>(py * width + px)];
  }

  ORN::Test::TempDir dir;
  GameFolder game{dir.Path()};
  ORN::Test::XDriver x;
  std::future<ORN::Test::GameRun> run;
  unsigned long window = 0;
};

TEST_F(Cursors, FollowTheMouseInAndOutOfTheWindowAndHideWithoutTheFocus) {
  Start();
  // The pointer moves once the game runs.
  ASSERT_TRUE(Within(20.0, [&] { return Mode() == "1"; }));
  x.MovePointer(window, 300, 200);
  ASSERT_TRUE(Within(20.0, [&] { return Pixel(300, 200) == kMagenta; }));
  EXPECT_EQ(Pixel(300 + 10, 200), 0u) << "no bigger than its picture";
  EXPECT_EQ(Mode(), "1");

  // Outside: no cursor of the game's; back inside, the custom cursor again.
  x.MovePointer(window, -60, 300);
  ASSERT_TRUE(Within(10.0, [&] { return Mode() == "0"; })) << Mode();
  x.MovePointer(window, 500, 400);
  ASSERT_TRUE(Within(10.0, [&] { return Mode() == "1"; })) << Mode();
  ASSERT_TRUE(Within(10.0, [&] { return Pixel(500, 400) == kMagenta; }));

  // Without the focus the scene is still drawn, the cursor not.
  x.FocusElsewhere();
  EXPECT_TRUE(Within(10.0, [&] { return Pixel(500, 400) == 0u; }));
  EXPECT_EQ(Mode(), "1");
  x.Focus(window);
  EXPECT_TRUE(Within(10.0, [&] { return Pixel(500, 400) == kMagenta; }));

  x.RequestClose(window);
  const auto result = run.get();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(ReadFile(game.StorageFolder() / "Log.log").find("Error:"), std::string::npos);
}

struct CursorTheme {
  const char* name;
  const char* theme;  // XCURSOR_THEME; null for no theme at all, X's own cursor font
  const char* size;   // XCURSOR_SIZE; null for the theme's default
};

void PrintTo(const CursorTheme& theme, std::ostream* out) { *out << theme.name; }

// "32x32 at 4,4 named left_ptr": the cursor's size, hot spot and the name its theme gave it.
std::string Describe(const ORN::Test::XDriver::CursorPicture& cursor) {
  return std::to_string(cursor.width) + "x" + std::to_string(cursor.height) + " at " + std::to_string(cursor.hotX) +
         "," + std::to_string(cursor.hotY) + " named " + cursor.name;
}

class CursorsUnderATheme : public Cursors, public ::testing::WithParamInterface<CursorTheme> {};

// Whatever the desktop's cursor theme and size, the program's own cursors show their own
// pictures and "CursorDefault" the system's arrow, drawn by the theme when there is one.
TEST_P(CursorsUnderATheme, TheSystemModeShowsEachCursorsOwnSystemCursor) {
  const CursorTheme& theme = GetParam();
  if (theme.theme) {
    game.SetVariable("XCURSOR_THEME", theme.theme);
  } else {
    game.SetVariable("XCURSOR_PATH", (dir.Path() / "no cursor themes").string());
  }
  if (theme.size) game.SetVariable("XCURSOR_SIZE", theme.size);
  Start("START_MODE = 2");
  ASSERT_TRUE(Within(20.0, [&] { return Mode() == "2"; })) << Mode();
  x.MovePointer(window, 300, 200);
  // The program's own cursors: the magnifying glass, a direction arrow; then the system's.
  ORN::Test::XDriver::CursorPicture shown;
  Next("CursorGlass");
  EXPECT_TRUE(Within(10.0, [&] { return ShownProgramCursor(shown) == 107; })) << Describe(shown);
  Next("CursorDirectionUp");
  EXPECT_TRUE(Within(10.0, [&] { return ShownProgramCursor(shown) == 111; })) << Describe(shown);
  Next("CursorDefault");
  EXPECT_TRUE(Within(10.0, [&] { return ShownProgramCursor(shown) == 0; })) << Describe(shown);
  EXPECT_EQ(shown.name, theme.theme ? "left_ptr" : "") << "the theme asked for draws the arrow";
  EXPECT_EQ(Pixel(300, 200), 0u) << "no picture drawn in this mode";
}

INSTANTIATE_TEST_SUITE_P(Desktops, CursorsUnderATheme,
                         ::testing::Values(CursorTheme{"NoTheme", nullptr, nullptr},
                                           CursorTheme{"Breeze", "breeze_cursors", nullptr},
                                           CursorTheme{"Adwaita24", "Adwaita", "24"},
                                           CursorTheme{"Adwaita32", "Adwaita", "32"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A screen still standing when the game ends sets the cursor as it goes: the cursors are
// there until every screen has gone.
TEST_F(Cursors, AScreenThatGoesAtTheEndMaySetTheCursor) {
  game.WriteScript("Leaving.lua", R"lua(
Leaving = {}
Leaving.__index = Leaving
setmetatable(Leaving, {__index = function() return function() end end,
                       __call = function(class, screen) return setmetatable({}, class) end})
function Leaving:OnDestroy()
  CursorManager:SetCustomCursor("CursorHand")
  Out("the screen has gone")
end
)lua");
  Start(R"lua(
local out = io.open("out.txt", "w")
function Out(text) out:write(text, "\n"); out:flush() end
local start = App.StartApplication
function App:StartApplication()
  start(self)
  GM:SetCurrentScreen(CreateScriptedScreen("Leaving", "assets/Scripts/Leaving.lua"))
end
)lua");
  ASSERT_TRUE(Within(20.0, [&] { return Mode() == "1"; }));
  x.RequestClose(window);
  const auto result = run.get();
  window = 0;
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(ReadFile(game.Path() / "out.txt"), "the screen has gone\n");
  const std::string log = ReadFile(game.StorageFolder() / "Log.log");
  EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
}

}  // namespace
