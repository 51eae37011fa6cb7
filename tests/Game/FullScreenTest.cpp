// Full screen in the real program, each test on an X display of its own: bare (no window
// manager) or under a window manager, of the shape of a 5:4 or a 16:9 screen. What the screen
// shows is read back from the X server, and the pointer is clicked there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameRunner.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/XDriver.h"

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;

// The logical picture of the game (1024 x 768) in four colours, one a quarter, and a
// record of the mode changes and of where each left click landed in logical units.
const char kQuartersGame[] = R"lua(
function App:AppShouldExit() ENGINE:Exit() end
function App:FullScreenChanged() Out("full screen " .. tostring(ENGINE:IsFullScreen())) end

function App:StartApplication()
  local root = CreateObject("root", nil)
  CreateGameObject("quarters", ScriptCreateAnimationByPath("assets/quarters.png"), 512, 384, 0, 0, 1, 1):AttachTo(root)
  Out("started")
  Watch()
end

-- Once a frame. The release is recorded too: the engine puts the pointer back where it
-- last saw it when the button comes up, so the next click waits for it.
function Watch()
  if ENGINE:GetPressedKey() == 1 then
    clicks = (clicks or 0) + 1
    local mouse = ENGINE:GetMousePosition()
    Out(string.format("click %d: %d %d", clicks, mouse.x, mouse.y))
  end
  -- Up since the last frame, or down and up within this one.
  local held = ENGINE:IsKeyPressedDown(1)
  if not held and (wasHeld or ENGINE:GetPressedKey() == 1) then Out(string.format("release %d", clicks or 0)) end
  wasHeld = held
  -- A test asks for a frame to go by (the engine has then taken in all that came before).
  local asked = io.open("frame.asked")
  if asked then
    asked:close()
    os.remove("frame.asked")
    Out("a frame went by")
  end
  ENGINE:GlobalTimerDoString("Watch()", 0)
end
)lua";

constexpr unsigned kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00, kBlack = 0x000000;
constexpr unsigned kMagenta = 0xFF00FF;

std::string QuartersPng() {
  std::vector<std::uint32_t> argb(1024 * 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const unsigned colour = y < 384 ? (x < 512 ? kRed : kGreen) : (x < 512 ? kBlue : kYellow);
      argb[static_cast<std::size_t>(y * 1024 + x)] = 0xFF000000u | colour;
    }
  }
  return ORN::Test::EncodePng(1024, 768, argb);
}

// The quarters game on a display of its own, driven through the X server.
class FullScreenGame {
 public:
  // `lua` follows the game's scripts: what it defines replaces theirs.
  // `manager` names the window manager to run ("openbox", ...), "" none.
  FullScreenGame(int width, int height, const std::string& manager, const std::string& settings,
                 const std::string& lua = "")
      : display_(width, height), game_(dir_.Path()), windowManager_(!manager.empty()) {
    managed_ = manager.empty() || display_.StartWindowManager(manager);
    game_.Write("assets/quarters.png", QuartersPng());
    const std::vector<std::uint32_t> magenta(256, 0xFF000000u | kMagenta);
    game_.Write("assets/cursor.png", ORN::Test::EncodePng(16, 16, magenta));  // for a cursor of the game's own
    game_.WriteScript("ApplicationManager.lua", ORN::Test::QuietApplicationManager("calls.txt") + kQuartersGame + lua);
    ORN::Test::WriteFile(game_.StorageFolder() / "config.json", settings);  // no player yet
    game_.UseDisplay(display_.Name());
    x_ = std::make_unique<ORN::Test::XDriver>(display_.Name());
    run_ = std::async(std::launch::async, [this] { return game_.Run({}, 90.0); });
  }
  ~FullScreenGame() {
    if (run_.valid()) {
      if (window_) x_->RequestClose(window_);
      run_.wait();
    }
  }

  bool Started() {
    if (!managed_ || !WaitFor("started\n")) return false;
    window_ = x_->FindWindow("Test Game", 20.0);
    if (!window_) return false;
    x_->Focus(window_);
    return true;
  }
  // The window manager asked for, if any, still runs.
  bool StillManaged() { return !windowManager_ || display_.WindowManagerRunning(); }
  std::string Calls() const { return ReadFile(game_.Path() / "calls.txt"); }
  bool WaitFor(const std::string& text) const { return Until([&] { return Calls().find(text) != std::string::npos; }); }
  // Polls until the condition holds; false when it still does not after 20 seconds.
  static bool Until(const std::function<bool()>& condition) { return ORN::Test::WaitUntil(condition); }

  // Alt+Enter, and the mode it leads to reported by the game.
  bool Toggle(bool toFullScreen) {
    const std::string reported = std::string("full screen ") + (toFullScreen ? "true" : "false") + "\n";
    const std::size_t seen = Count(reported);
    x_->Focus(window_);
    x_->PressChord({"Alt_L", "Return"});
    return Until([&] { return Count(reported) > seen; });
  }
  std::size_t Count(const std::string& text) const {
    const std::string calls = Calls();
    std::size_t n = 0;
    for (auto at = calls.find(text); at != std::string::npos; at = calls.find(text, at + 1)) ++n;
    return n;
  }

  bool CoversTheScreen(int width, int height) {
    return Until([&] {
      int x = -1, y = -1, w = 0, h = 0;
      return x_->Geometry(window_, x, y, w, h) && x == 0 && y == 0 && w == width && h == height;
    });
  }
  // The screen as it is shown, once the pixel at (px, py) has the colour (the frames
  // after a change come in their own time).
  std::vector<unsigned> ScreenOnce(int px, int py, unsigned colour, int& width, int& height) {
    std::vector<unsigned> pixels;
    Until([&] {
      pixels = x_->Capture(x_->Root(), width, height);
      return !pixels.empty() && pixels[static_cast<std::size_t>(py * width + px)] == colour;
    });
    return pixels;
  }
  // Clicks at a point of the screen; the logical point the game saw, or "" when none came.
  std::string ClickAt(int px, int py) {
    x_->MovePointer(x_->Root(), px, py);
    return ClickHere();
  }
  // Clicks where the pointer is, without moving it; the same.
  std::string ClickHere() {
    const std::string click = "click " + std::to_string(++clicks_) + ": ";
    x_->ClickInPlace();
    if (!WaitFor(click)) return "";
    const std::string calls = Calls();
    const std::size_t at = calls.find(click) + click.size();
    const std::string seen = calls.substr(at, calls.find('\n', at) - at);
    return WaitFor("release " + std::to_string(clicks_) + "\n") ? seen : "";
  }
  // The text after the last line of the game's record that starts with `prefix`.
  std::string Last(const std::string& prefix) const {
    const std::string calls = Calls();
    const std::size_t at = calls.rfind("\n" + prefix);
    if (at == std::string::npos) return "";
    const std::size_t from = at + 1 + prefix.size();
    return calls.substr(from, calls.find('\n', from) - from);
  }

  ORN::Test::XDriver& X() { return *x_; }
  unsigned long Window() const { return window_; }

 private:
  ORN::Test::TempDir dir_;
  ORN::Test::PrivateDisplay display_;
  GameFolder game_;
  bool windowManager_;
  bool managed_ = false;
  std::unique_ptr<ORN::Test::XDriver> x_;
  std::future<ORN::Test::GameRun> run_;
  unsigned long window_ = 0;
  int clicks_ = 0;
};

// The logical point of a click as "x y", within one unit of what is expected.
void ExpectLogical(const std::string& seen, int x, int y) {
  int gotX = -100, gotY = -100;
  ASSERT_EQ(std::sscanf(seen.c_str(), "%d %d", &gotX, &gotY), 2) << seen;
  EXPECT_NEAR(gotX, x, 1) << seen;
  EXPECT_NEAR(gotY, y, 1) << seen;
}

// The window managers a Linux desktop may run, each framing windows in its own way: openbox
// with a visible frame, metacity with invisible borders around its visible one, fluxbox,
// twm with a plain X border and none of the usual hints, and GNOME's mutter and KDE's kwin,
// which composite the screen and fit a new window onto it; "" for a bare server.
const char* const kManagers[] = {"", "openbox", "metacity", "fluxbox", "twm", "mutter", "kwin"};

std::string ManagerName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = *info.param ? std::string("Under") + info.param : "OnABareServer";
  if (*info.param) name[5] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])));
  return name;
}

class BackToFullScreen : public ::testing::TestWithParam<const char*> {};

// The whole picture, stretched over the 1280 x 1024 screen corner to corner (no correction
// asked for), with no frame nor title bar over any of it; false when the screen does not
// come to show it. A compositing manager may show the window's new size a frame before its
// new place, so the screen is read until every point checked has its colour.
::testing::AssertionResult ShowsTheWholePicture(FullScreenGame& game) {
  if (!game.CoversTheScreen(1280, 1024)) return ::testing::AssertionFailure() << "the window does not cover the screen";
  struct Point {
    int x, y;
    unsigned colour;
  };
  const Point points[] = {Point{0, 0, kRed},          Point{2, 2, kRed},          Point{1279, 0, kGreen},
                          Point{1277, 2, kGreen},     Point{0, 1023, kBlue},      Point{2, 1021, kBlue},
                          Point{1279, 1023, kYellow}, Point{1277, 1021, kYellow}, Point{637, 509, kRed},
                          Point{642, 514, kYellow}};
  std::ostringstream wrong;
  const bool shown = FullScreenGame::Until([&] {
    int width = 0, height = 0;
    const auto pixels = game.X().Capture(game.X().Root(), width, height);
    wrong.str("");
    if (width != 1280 || height != 1024) {
      wrong << width << "x" << height;
      return false;
    }
    for (const Point p : points) {
      const unsigned seen = pixels[static_cast<std::size_t>(p.y * width + p.x)];
      if (seen != p.colour) {
        wrong << "at " << p.x << "," << p.y << ": " << std::hex << seen << " for " << p.colour;
        return false;
      }
    }
    return true;
  });
  if (!shown) return ::testing::AssertionFailure() << wrong.str();
  return ::testing::AssertionSuccess();
}

// Full screen from the start, Alt+Enter to a window and back: the window covers the display
// exactly, with no frame, whatever the window manager (or none) did with the request, and
// the whole picture is drawn over it, the pointer mapped as drawn.
TEST_P(BackToFullScreen, TheWindowCoversTheDisplayAgain) {
  FullScreenGame game(1280, 1024, GetParam(), R"({"Layout": {"FullScreen": "1"}})");
  ASSERT_TRUE(game.Started()) << game.Calls();
  EXPECT_TRUE(ShowsTheWholePicture(game)) << "at the start";
  ASSERT_TRUE(game.Toggle(false)) << game.Calls();
  ASSERT_TRUE(game.Toggle(true)) << game.Calls();
  EXPECT_TRUE(ShowsTheWholePicture(game)) << "back in full screen";
  ASSERT_TRUE(game.Toggle(false)) << game.Calls();
  ASSERT_TRUE(game.Toggle(true)) << game.Calls();
  EXPECT_TRUE(ShowsTheWholePicture(game)) << "back in full screen again";

  ExpectLogical(game.ClickAt(1200, 960), 960, 720);
  ExpectLogical(game.ClickAt(40, 20), 32, 15);
  EXPECT_TRUE(game.StillManaged());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, BackToFullScreen, ::testing::ValuesIn(kManagers), ManagerName);

struct Screen {
  const char* name;
  int width, height;
  int left, top;  // the bands' widths: columns on either side, rows above and below
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class Letterbox : public ::testing::TestWithParam<Screen> {};

// With the correction asked for in the settings file and no player yet, the 4:3 picture
// keeps its shape between bands, and a click is mapped through the same bands.
TEST_P(Letterbox, ThePictureKeepsItsShapeBetweenBands) {
  const Screen s = GetParam();
  FullScreenGame game(s.width, s.height, "", R"({"Layout": {"FullScreen": "1", "AspectRatioCorrection": "1"}})");
  ASSERT_TRUE(game.Started()) << game.Calls();
  int width = 0, height = 0;
  const auto pixels = game.ScreenOnce(s.left + 2, s.top + 2, kRed, width, height);
  ASSERT_EQ(width, s.width);
  ASSERT_EQ(height, s.height);
  const auto at = [&](int px, int py) { return pixels[static_cast<std::size_t>(py * width + px)]; };
  const int right = s.width - 1 - s.left;    // the picture's last column
  const int bottom = s.height - 1 - s.top;  // and row
  EXPECT_EQ(at(s.left, s.top), kRed);
  EXPECT_EQ(at(right, s.top), kGreen);
  EXPECT_EQ(at(s.left, bottom), kBlue);
  EXPECT_EQ(at(right, bottom), kYellow);
  // The bands: black up to the picture's edge, on both sides.
  if (s.top > 0) {
    for (const int px : {0, s.width / 3, s.width - 1}) {
      EXPECT_EQ(at(px, 0), kBlack) << px;
      EXPECT_EQ(at(px, s.top - 1), kBlack) << px;
      EXPECT_EQ(at(px, bottom + 1), kBlack) << px;
      EXPECT_EQ(at(px, s.height - 1), kBlack) << px;
    }
  } else {
    for (const int py : {0, s.height / 3, s.height - 1}) {
      EXPECT_EQ(at(0, py), kBlack) << py;
      EXPECT_EQ(at(s.left - 1, py), kBlack) << py;
      EXPECT_EQ(at(right + 1, py), kBlack) << py;
      EXPECT_EQ(at(s.width - 1, py), kBlack) << py;
    }
  }

  // A click on the picture lands where it is drawn; one in a band, at the picture's edge.
  const float scale = s.top > 0 ? s.width / 1024.0f : s.height / 768.0f;
  ExpectLogical(game.ClickAt(s.left + static_cast<int>(768 * scale), s.top + static_cast<int>(576 * scale)), 768, 576);
  if (s.top > 0) {
    ExpectLogical(game.ClickAt(s.width / 2, s.top / 2), 512, 0);
  } else {
    ExpectLogical(game.ClickAt(s.left / 2, s.height / 2), 0, 384);
  }
}

// The game's own cursor: the magenta square, its hot spot in its middle.
const char kOwnCursor[] = R"lua(
RegisterCursors = function() CursorManager:SetCursorMode(1) end
CreateCursorAnimation = function(name) return ScriptCreateAnimationByPath("assets/cursor.png") end
)lua";

// The magenta pixels on the screen: the box around them, and whether all of it is magenta.
struct Magenta {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool solid = false;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

std::ostream& operator<<(std::ostream& out, const Magenta& m) {
  return out << m.Width() << "x" << m.Height() << " from " << m.left << "," << m.top << (m.solid ? "" : ", not solid");
}

Magenta MagentaOn(const std::vector<unsigned>& pixels, int width, int height) {
  Magenta m{width, height, -1, -1, false};
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (pixels[static_cast<std::size_t>(y * width + x)] != kMagenta) continue;
      ++count;
      m.left = std::min(m.left, x);
      m.top = std::min(m.top, y);
      m.right = std::max(m.right, x);
      m.bottom = std::max(m.bottom, y);
    }
  }
  m.solid = count > 0 && count == m.Width() * m.Height();
  return m;
}

// With the pointer in a band the game takes it at the picture's nearest point and draws
// its cursor whole there: the square straddles the picture's edge, seen over the band, in
// every band.
TEST_P(Letterbox, TheCursorIsSeenWholeOverEveryBand) {
  const Screen s = GetParam();
  FullScreenGame game(s.width, s.height, "", R"({"Layout": {"FullScreen": "1", "AspectRatioCorrection": "1"}})",
                      kOwnCursor);
  ASSERT_TRUE(game.Started()) << game.Calls();
  const int right = s.width - 1 - s.left;
  const int bottom = s.height - 1 - s.top;
  const double side = 16.0 * (s.top > 0 ? s.width / 1024.0 : s.height / 768.0);  // the cursor's, on the screen
  struct Band {
    const char* name;
    int px, py;  // the pointer, in the band's middle
  };
  const std::vector<Band> bands =
      s.top > 0 ? std::vector<Band>{{"top", s.width / 2, s.top / 2}, {"bottom", s.width / 2, s.height - s.top / 2}}
                : std::vector<Band>{{"left", s.left / 2, s.height / 2}, {"right", s.width - s.left / 2, s.height / 2}};
  for (const Band& band : bands) {
    SCOPED_TRACE(band.name);
    game.X().MovePointer(game.X().Root(), band.px, band.py);
    // The picture's point nearest the pointer, where the cursor's middle is drawn.
    const int edgeX = std::clamp(band.px, s.left, right);
    const int edgeY = std::clamp(band.py, s.top, bottom);
    Magenta cursor;
    const bool whole = FullScreenGame::Until([&] {
      int width = 0, height = 0;
      const auto pixels = game.X().Capture(game.X().Root(), width, height);
      if (pixels.size() != static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height)) return false;
      cursor = MagentaOn(pixels, width, height);
      return cursor.solid && std::abs(cursor.Width() - side) <= 1.5 && std::abs(cursor.Height() - side) <= 1.5 &&
             cursor.left <= edgeX && edgeX <= cursor.right && cursor.top <= edgeY && edgeY <= cursor.bottom;
    });
    EXPECT_TRUE(whole) << cursor << ", the picture's edge at " << edgeX << "," << edgeY;
    EXPECT_TRUE(cursor.left < s.left || cursor.top < s.top || cursor.right > right || cursor.bottom > bottom)
        << cursor << " does not reach into the band";
  }
}

// A line in the record as the game loses the focus, and as it gains it.
const char kFocusRecord[] = R"lua(
function App:AppFocusWillBeLost() Out("focus lost") end
function App:AppFocusGain() Out("focus gained") end
)lua";

struct Point {
  int x, y;
  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << p.x << "," << p.y; }

Point PointerOnTheScreen(ORN::Test::XDriver& x) {
  Point p{-1, -1};
  x.PointerPosition(x.Root(), p.x, p.y);
  return p;
}

// Whether the game's cursor (the magenta square) comes to be drawn with its middle at the
// pointer on the screen of the size; `cursor` is where it was seen last.
bool CursorComesToThePointer(ORN::Test::XDriver& x, int width, int height, Magenta& cursor) {
  return FullScreenGame::Until([&] {
    const Point p = PointerOnTheScreen(x);
    int w = 0, h = 0;
    const auto pixels = x.Capture(x.Root(), w, h);
    if (w != width || h != height) return false;
    cursor = MagentaOn(pixels, w, h);
    return cursor.solid && std::abs((cursor.left + cursor.right) / 2.0 - p.x) <= 3.0 &&
           std::abs((cursor.top + cursor.bottom) / 2.0 - p.y) <= 3.0;
  });
}

// With the focus, the pointer is held over the picture, where the game sees it: moved by
// the mouse towards a band, it stops at the picture's edge under the game's cursor, and
// coming back the cursor goes with it at once. Without the focus the pointer goes on over
// the band; when the game has the focus again, the pointer is brought to the picture's
// edge, where the game's cursor stands, and is held there again.
TEST_P(Letterbox, ThePointerIsHeldOverThePictureUnderTheCursor) {
  const Screen s = GetParam();
  FullScreenGame game(s.width, s.height, "", R"({"Layout": {"FullScreen": "1", "AspectRatioCorrection": "1"}})",
                      std::string(kOwnCursor) + kFocusRecord);
  ASSERT_TRUE(game.Started()) << game.Calls();
  ORN::Test::XDriver& x = game.X();
  const auto pointer = [&] { return PointerOnTheScreen(x); };
  const int right = s.width - 1 - s.left;
  const int bottom = s.height - 1 - s.top;
  const auto overThePicture = [&](Point p) { return s.left <= p.x && p.x <= right && s.top <= p.y && p.y <= bottom; };
  Magenta cursor;
  const auto cursorAtThePointer = [&] { return CursorComesToThePointer(x, s.width, s.height, cursor); };
  // First the game takes the pointer at the picture's middle, and with it every move and
  // place of its window before it (it reads the pointer anew as the window takes its place).
  const Point middle{s.width / 2, s.height / 2};
  x.MovePointer(x.Root(), middle.x, middle.y);
  ASSERT_TRUE(cursorAtThePointer()) << cursor << ", the pointer at " << pointer();
  const int far = std::max(s.width, s.height);  // past any band
  const int back = std::max(s.left, s.top) / 2;  // half a band
  struct Band {
    const char* name;
    int dx, dy;  // the way to it from the picture's middle
    Point edge;  // the picture's point nearest it on that way
  };
  const std::vector<Band> bands =
      s.top > 0 ? std::vector<Band>{{"top", 0, -1, {middle.x, s.top}}, {"bottom", 0, 1, {middle.x, bottom}}}
                : std::vector<Band>{{"left", -1, 0, {s.left, middle.y}}, {"right", 1, 0, {right, middle.y}}};
  for (const Band& band : bands) {
    SCOPED_TRACE(band.name);
    // From the picture's middle to far beyond its edge: the pointer stops at the edge (the
    // game holds it from when it has the focus), where the game's cursor stands.
    Point held;
    EXPECT_TRUE(FullScreenGame::Until([&] {
      x.MovePointer(x.Root(), middle.x, middle.y);
      x.MovePointerBy(band.dx * far, band.dy * far);
      held = pointer();
      return held == band.edge;
    })) << "the pointer at " << held << ", the picture's edge at " << band.edge;
    EXPECT_TRUE(cursorAtThePointer()) << cursor << ", the pointer at " << pointer();
    // Back by half a band's width: the cursor is at the pointer again, over the picture.
    x.MovePointerBy(-band.dx * back, -band.dy * back);
    const Point returned = pointer();
    EXPECT_TRUE(overThePicture(returned)) << returned;
    EXPECT_TRUE(cursorAtThePointer()) << cursor << ", the pointer at " << returned;
  }

  const Band& band = bands.front();
  // Without the focus the pointer goes on into the band.
  const std::size_t losses = game.Count("focus lost\n");
  x.FocusElsewhere();
  ASSERT_TRUE(FullScreenGame::Until([&] { return game.Count("focus lost\n") > losses; })) << game.Calls();
  x.MovePointer(x.Root(), middle.x, middle.y);
  x.MovePointerBy(band.dx * far, band.dy * far);
  EXPECT_FALSE(overThePicture(pointer())) << pointer();
  // The focus back: the pointer is brought to the picture's edge, under the cursor, and is
  // held there again.
  const std::size_t gains = game.Count("focus gained\n");
  x.Focus(game.Window());
  ASSERT_TRUE(FullScreenGame::Until([&] { return game.Count("focus gained\n") > gains; })) << game.Calls();
  EXPECT_TRUE(FullScreenGame::Until([&] { return pointer() == band.edge; })) << pointer();
  EXPECT_TRUE(cursorAtThePointer()) << cursor << ", the pointer at " << pointer();
  x.MovePointerBy(band.dx * far, band.dy * far);
  EXPECT_EQ(pointer(), band.edge);
}

INSTANTIATE_TEST_SUITE_P(Screens, Letterbox,
                         ::testing::Values(Screen{"FiveByFour", 1280, 1024, 0, 32},
                                           Screen{"SixteenByNine", 1920, 1080, 240, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class BandsAfterASwitch : public ::testing::TestWithParam<const char*> {};

// In a window the pointer is free. Back in full screen between bands, with the pointer
// over a band, the pointer is brought to the picture's edge, where the game's cursor
// stands, once the window has taken its place (a window manager may size it before it
// moves it), and is held there.
TEST_P(BandsAfterASwitch, ThePointerIsBroughtOverThePicture) {
  const Screen s{"SixteenByNine", 1920, 1080, 240, 0};
  FullScreenGame game(s.width, s.height, GetParam(), R"({"Layout": {"FullScreen": "1", "AspectRatioCorrection": "1"}})",
                      kOwnCursor);
  ASSERT_TRUE(game.Started()) << game.Calls();
  ORN::Test::XDriver& x = game.X();
  ASSERT_TRUE(game.Toggle(false)) << game.Calls();
  const Point middle{s.width / 2, s.height / 2};
  const Point overTheBand{10, middle.y};
  const Point edge{s.left, middle.y};
  x.MovePointer(x.Root(), middle.x, middle.y);
  x.MovePointerBy(overTheBand.x - middle.x, 0);
  EXPECT_EQ(PointerOnTheScreen(x), overTheBand);
  ASSERT_TRUE(game.Toggle(true)) << game.Calls();
  EXPECT_TRUE(FullScreenGame::Until([&] { return PointerOnTheScreen(x) == edge; })) << PointerOnTheScreen(x);
  Magenta cursor;
  EXPECT_TRUE(CursorComesToThePointer(x, s.width, s.height, cursor)) << cursor << ", the pointer at "
                                                                    << PointerOnTheScreen(x);
  x.MovePointerBy(-s.width, 0);
  EXPECT_EQ(PointerOnTheScreen(x), edge);
  EXPECT_TRUE(game.StillManaged());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, BandsAfterASwitch, ::testing::ValuesIn(kManagers), ManagerName);

// How much one line of the screen differs from the line before it: the mean over the line
// of the three channels' differences added up. Lines are rows, or columns when `columns`.
double Contrast(const std::vector<unsigned>& pixels, int width, int height, bool columns, int line) {
  const int length = columns ? height : width;
  double sum = 0;
  for (int i = 0; i < length; ++i) {
    const int x = columns ? line : i, y = columns ? i : line;
    const unsigned a = pixels[static_cast<std::size_t>(y * width + x)];
    const unsigned b = pixels[static_cast<std::size_t>((columns ? y : y - 1) * width + (columns ? x - 1 : x))];
    for (const int shift : {0, 8, 16}) {
      sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    }
  }
  return sum / length;
}

// Whether the picture has an edge of its own at the line: the line differs sharply from
// the one before it, and the lines around it hardly differ from their neighbours.
bool EdgeAt(const std::vector<unsigned>& pixels, int width, int height, bool columns, int line) {
  const double edge = Contrast(pixels, width, height, columns, line);
  return edge > 20.0 && edge > 4.0 * Contrast(pixels, width, height, columns, line - 1) &&
         edge > 4.0 * Contrast(pixels, width, height, columns, line + 1);
}

struct SampleScreen {
  const char* name;
  int width, height;
  bool columns;      // the bands lie left and right
  int first, after;  // the picture's first line and the first line of the far band
  const char* player;  // the current player's settings, or "" for none yet
};

void PrintTo(const SampleScreen& screen, std::ostream* out) { *out << screen.name; }

class SampleGameFullScreen : public ::testing::TestWithParam<SampleScreen> {};

// "Harbour Lights" as a new player finds it, full screen on a screen of another shape than
// its 4:3 picture: the picture keeps its shape between bands of the background pattern.
// A player who chose otherwise keeps the stretched picture.
TEST_P(SampleGameFullScreen, ThePictureKeepsItsShapeUnlessThePlayerChoseOtherwise) {
  const SampleScreen s = GetParam();
  ORN::Test::PrivateDisplay display(s.width, s.height);
  ORN::Test::TempDir dir;
  GameFolder game(dir.Path(), ORN::Test::SampleGameFolder());
  const auto storage =
      std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Vandrel Studios" / "Harbour Lights" / "Release";
  std::filesystem::remove_all(storage);
  // Only the log's level: the display's settings are the game's own defaults.
  ORN::Test::WriteFile(storage / "config.json", R"({"Configuration": {"LogLevel": "3"}})");
  if (*s.player) {
    ORN::Test::WriteFile(storage / "Players" / "Tester.save",
                         ORN::Test::ProfileFileText(std::string(R"({"Name":"Tester","Current":"true","Settings":)") +
                                                    s.player + "}"));
  }
  game.UseDisplay(display.Name());
  ORN::Test::XDriver x(display.Name());
  auto run = std::async(std::launch::async, [&] { return game.Run({}, 90.0); });
  const auto logged = [&](const std::string& text) {
    return ReadFile(storage / "Log.log").find(text) != std::string::npos;
  };
  EXPECT_TRUE(FullScreenGame::Until([&] { return logged("Harbour Lights: started"); }));
  const unsigned long window = x.FindWindow("Harbour Lights", 20.0);
  ASSERT_NE(window, 0u);
  x.Focus(window);
  EXPECT_TRUE(FullScreenGame::Until([&] { return logged("Harbour Lights: the title screen has the focus"); }));
  // The screen once it shows what is expected (frames come in their own time), else the
  // last one seen.
  const bool banded = *s.player == '\0';
  int width = 0, height = 0;
  std::vector<unsigned> pixels;
  const auto shown = [&] {
    return pixels.size() == static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) &&
           EdgeAt(pixels, width, height, s.columns, s.first) == banded &&
           EdgeAt(pixels, width, height, s.columns, s.after) == banded;
  };
  FullScreenGame::Until([&] {
    pixels = x.Capture(x.Root(), width, height);
    return shown();
  });
  x.RequestClose(window);
  EXPECT_EQ(run.get().exitCode, 0);
  ASSERT_EQ(width, s.width);
  ASSERT_EQ(height, s.height);
  EXPECT_EQ(EdgeAt(pixels, width, height, s.columns, s.first), banded)
      << Contrast(pixels, width, height, s.columns, s.first);
  EXPECT_EQ(EdgeAt(pixels, width, height, s.columns, s.after), banded)
      << Contrast(pixels, width, height, s.columns, s.after);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SampleGameFullScreen,
    ::testing::Values(SampleScreen{"FiveByFour", 1280, 1024, false, 32, 992, ""},
                      SampleScreen{"SixteenByNine", 1920, 1080, true, 240, 1680, ""},
                      SampleScreen{"FiveByFourStretchedByThePlayer", 1280, 1024, false, 32, 992,
                                   R"({"FullScreen":"true","AspectRatio":"false"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's own cursor, the magenta square, and a line in the record whenever the game
// sees the mouse at another logical point.
const char kCursorAndMouseRecord[] = R"lua(
RegisterCursors = function() CursorManager:SetCursorMode(1) end
CreateCursorAnimation = function(name) return ScriptCreateAnimationByPath("assets/cursor.png") end
local watch = Watch
function Watch()
  local mouse = ENGINE:GetMousePosition()
  if mouse.x ~= lastX or mouse.y ~= lastY then
    lastX, lastY = mouse.x, mouse.y
    Out(string.format("mouse %d %d", mouse.x, mouse.y))
  end
  watch()
end
)lua";

// Whether the game sees the mouse at the logical point, within one unit, before long.
bool MouseSeenAt(const FullScreenGame& game, int x, int y) {
  return FullScreenGame::Until([&] {
    int seenX = -100, seenY = -100;
    return std::sscanf(game.Last("mouse ").c_str(), "%d %d", &seenX, &seenY) == 2 && std::abs(seenX - x) <= 1 &&
           std::abs(seenY - y) <= 1;
  });
}

class PointerAfterASwitch : public ::testing::TestWithParam<const char*> {};

// Alt+Enter with the pointer left where it is, both ways, and the window moved under it:
// the game takes the pointer where it really is. Its cursor is drawn there, a click without
// a move lands there, and the pointer itself does not jump.
TEST_P(PointerAfterASwitch, TheGameSeesThePointerWhereItIs) {
  FullScreenGame game(1280, 1024, GetParam(), R"({"Layout": {"FullScreen": "1"}})", kCursorAndMouseRecord);
  ASSERT_TRUE(game.Started()) << game.Calls();
  ASSERT_TRUE(game.CoversTheScreen(1280, 1024));
  ORN::Test::XDriver& x = game.X();
  const unsigned long window = game.Window();
  const auto pointer = [&] {
    int px = -1, py = -1;
    x.PointerPosition(x.Root(), px, py);
    return std::to_string(px) + "," + std::to_string(py);
  };
  const auto cursorDrawnAt = [&](int px, int py) {
    int width = 0, height = 0;
    const auto pixels = game.ScreenOnce(px, py, kMagenta, width, height);
    return !pixels.empty() && pixels[static_cast<std::size_t>(py * width + px)] == kMagenta;
  };
  // Where the client area stands once the window's outer corner is at the point.
  const auto clientOnceAt = [&](int outerX, int outerY, int& clientX, int& clientY) {
    int w = 0, h = 0;
    return FullScreenGame::Until([&] {
      int ox = -1, oy = -1;
      return x.OuterGeometry(window, ox, oy, w, h) && ox == outerX && oy == outerY &&
             x.Geometry(window, clientX, clientY, w, h);
    });
  };

  // Full screen: the 1024 x 768 picture stretched over 1280 x 1024.
  x.MovePointer(x.Root(), 200, 220);
  ASSERT_TRUE(MouseSeenAt(game, 160, 165)) << game.Last("mouse ");

  // To a window at its centred place, the pointer left where it is.
  ASSERT_TRUE(game.Toggle(false)) << game.Calls();
  int clientX = 0, clientY = 0;
  ASSERT_TRUE(clientOnceAt(128, 128, clientX, clientY));
  EXPECT_TRUE(MouseSeenAt(game, 200 - clientX, 220 - clientY)) << game.Last("mouse ") << " client at " << clientX
                                                                << "," << clientY;
  EXPECT_EQ(pointer(), "200,220");
  EXPECT_TRUE(cursorDrawnAt(200, 220));
  ExpectLogical(game.ClickHere(), 200 - clientX, 220 - clientY);

  // The window moved under the still pointer.
  x.MoveWindow(window, 60, 100);
  ASSERT_TRUE(clientOnceAt(60, 100, clientX, clientY));
  EXPECT_TRUE(MouseSeenAt(game, 200 - clientX, 220 - clientY)) << game.Last("mouse ");
  EXPECT_TRUE(cursorDrawnAt(200, 220));

  // Back to full screen from another point.
  x.MovePointer(x.Root(), 400, 250);
  ASSERT_TRUE(MouseSeenAt(game, 400 - clientX, 250 - clientY)) << game.Last("mouse ");
  ASSERT_TRUE(game.Toggle(true)) << game.Calls();
  ASSERT_TRUE(game.CoversTheScreen(1280, 1024));
  EXPECT_TRUE(MouseSeenAt(game, 320, 187)) << game.Last("mouse ");
  EXPECT_EQ(pointer(), "400,250");
  EXPECT_TRUE(cursorDrawnAt(400, 250));
  ExpectLogical(game.ClickHere(), 320, 187);
  EXPECT_TRUE(game.StillManaged());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, PointerAfterASwitch, ::testing::Values("", "openbox"),
                         ManagerName);

// The quarters game in a window on a display of its own, bare or under a window manager,
// started and closed again and again, the settings file kept between the runs.
class WindowPlace : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (*GetParam()) {
      ASSERT_TRUE(display.StartWindowManager(GetParam()));
    }
    game.Write("assets/quarters.png", QuartersPng());
    game.WriteScript("ApplicationManager.lua", ORN::Test::QuietApplicationManager("calls.txt") + kQuartersGame);
    game.UseDisplay(display.Name());
    Settings(R"({"Layout": {"FullScreen": "0"}})");
  }
  void TearDown() override {
    if (run.valid()) Close();
  }
  // The settings file, and a player who plays in a window.
  void Settings(const std::string& text) { ORN::Test::WriteWindowedPlayer(game.StorageFolder(), text); }
  std::string Calls() const { return ReadFile(game.Path() / "calls.txt"); }

  // Starts the game and waits until its window has opened; false when it did not.
  bool Start() {
    std::filesystem::remove(game.Path() / "calls.txt");
    run = std::async(std::launch::async, [this] { return game.Run({}, 90.0); });
    if (!FullScreenGame::Until([&] { return Calls().find("started\n") != std::string::npos; })) return false;
    window = x.FindWindow("Test Game", 20.0);
    return window != 0;
  }
  // Where the window's inside lies on the screen, as "129,148", once the window is shown
  // there (a window manager frames and places it in its own time); the last place seen when
  // it does not come there, or the first place it is shown at when `place` is empty.
  std::string PlaceOnceAt(const std::string& place) {
    std::string seen;
    FullScreenGame::Until([&] {
      int cx = -1, cy = -1, w = 0, h = 0;
      if (!x.Geometry(window, cx, cy, w, h)) return false;
      seen = std::to_string(cx) + "," + std::to_string(cy);
      return place.empty() || seen == place;
    });
    return seen;
  }
  // Alt+Enter, and the mode it leads to reported by the game.
  bool Toggle(bool toFullScreen) {
    const std::string reported = std::string("full screen ") + (toFullScreen ? "true" : "false") + "\n";
    const auto count = [&] {
      const std::string calls = Calls();
      std::size_t n = 0;
      for (auto at = calls.find(reported); at != std::string::npos; at = calls.find(reported, at + 1)) ++n;
      return n;
    };
    const std::size_t seen = count();
    x.Focus(window);
    x.PressChord({"Alt_L", "Return"});
    return FullScreenGame::Until([&] { return count() > seen; });
  }
  // Has the game draw a frame, with the keyboard focus: it has then taken in where its
  // window is. False when it does not.
  bool AFrameGoesBy() {
    const std::string went = "a frame went by\n";
    const auto count = [&] {
      const std::string calls = Calls();
      std::size_t n = 0;
      for (auto at = calls.find(went); at != std::string::npos; at = calls.find(went, at + 1)) ++n;
      return n;
    };
    const std::size_t seen = count();
    x.Focus(window);
    ORN::Test::WriteFile(game.Path() / "frame.asked", "");
    return FullScreenGame::Until([&] { return count() > seen; });
  }
  // Closes the window as the player does; the program's exit code.
  int Close() {
    if (!window) window = x.FindWindow("Test Game", 20.0);
    x.RequestClose(window);
    window = 0;
    return run.get().exitCode;
  }
  // The place kept in the settings file, as "x,y".
  std::string Kept() {
    const std::string text = ReadFile(game.StorageFolder() / "config.json");
    std::smatch x, y;
    if (!std::regex_search(text, x, std::regex("\"x\": *\"(-?[0-9]+)\"")) ||
        !std::regex_search(text, y, std::regex("\"y\": *\"(-?[0-9]+)\""))) {
      return text;
    }
    return x[1].str() + "," + y[1].str();
  }
  static std::string Offset(const std::string& place, int dx, int dy) {
    int px = 0, py = 0;
    if (std::sscanf(place.c_str(), "%d,%d", &px, &py) != 2) return place;
    return std::to_string(px + dx) + "," + std::to_string(py + dy);
  }

  ORN::Test::PrivateDisplay display{1280, 1024};
  ORN::Test::TempDir dir;
  GameFolder game{dir.Path()};
  ORN::Test::XDriver x{display.Name()};
  std::future<ORN::Test::GameRun> run;
  unsigned long window = 0;
};

// Closed and started again, the window opens where it was, to the pixel: at the centred
// default the first time, then where it was closed, start after start and after each round
// trip through full screen, and where the player moved it. The settings file keeps the
// point a move of the window is asked for, which the window manager takes as its frame's
// corner, whatever that frame looks like.
TEST_P(WindowPlace, TheWindowOpensWhereItWasClosed) {
  ASSERT_TRUE(Start());
  const std::string centred = PlaceOnceAt("");
  if (!*GetParam()) {
    EXPECT_EQ(centred, "128,128");
  }
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(Kept(), "128,128");

  for (int start = 2; start <= 4; ++start) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(PlaceOnceAt(centred), centred) << "start " << start;
    if (start == 3) {
      ASSERT_TRUE(Toggle(true)) << Calls();
      ASSERT_TRUE(Toggle(false)) << Calls();
      EXPECT_EQ(PlaceOnceAt(centred), centred) << "back from full screen";
    }
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(Kept(), "128,128") << "start " << start;
  }

  // Moved, then closed: it opens where it was moved to, its frame around it as before. (The
  // place leaves the window whole on the screen, where some managers keep windows.)
  ASSERT_TRUE(Start());
  ASSERT_EQ(PlaceOnceAt(centred), centred);
  ASSERT_TRUE(AFrameGoesBy());
  x.MoveWindow(window, 200, 150);
  const std::string moved = Offset(centred, 200 - 128, 150 - 128);
  EXPECT_EQ(PlaceOnceAt(moved), moved);
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(Kept(), "200,150");
  ASSERT_TRUE(Start());
  EXPECT_EQ(PlaceOnceAt(moved), moved);
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(Kept(), "200,150");
}

// A place kept far off the display gives way to the centred default, the other coordinate
// kept.
TEST_P(WindowPlace, APlaceFarOffTheDisplayGivesWayToTheCentredDefault) {
  ASSERT_TRUE(Start());
  const std::string centred = PlaceOnceAt("");
  EXPECT_EQ(Close(), 0);
  int cx = 0, cy = 0;
  ASSERT_EQ(std::sscanf(centred.c_str(), "%d,%d", &cx, &cy), 2) << centred;

  Settings(R"({"Layout": {"FullScreen": "0", "x": "5000", "y": "40"}})");
  ASSERT_TRUE(Start());
  const std::string place = Offset(centred, 0, 40 - 128);
  EXPECT_EQ(PlaceOnceAt(place), place);
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(Kept(), "128,40");
  Settings(R"({"Layout": {"FullScreen": "0", "x": "30", "y": "-600"}})");
  ASSERT_TRUE(Start());
  const std::string other = Offset(centred, 30 - 128, 0);
  EXPECT_EQ(PlaceOnceAt(other), other);
}

// Moved to the screen's corner, or kept partly past the right edge (a manager fits a new
// window onto the screen as it appears): the window opens there again, start after start and
// back from full screen.
TEST_P(WindowPlace, APlaceInTheCornerOrPartlyPastTheEdgeIsKept) {
  ASSERT_TRUE(Start());
  const std::string centred = PlaceOnceAt("");
  ASSERT_TRUE(AFrameGoesBy());
  x.MoveWindow(window, 0, 0);
  const std::string corner = Offset(centred, -128, -128);
  EXPECT_EQ(PlaceOnceAt(corner), corner);
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(Kept(), "0,0");
  ASSERT_TRUE(Start());
  EXPECT_EQ(PlaceOnceAt(corner), corner);
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(Kept(), "0,0");

  // 424 columns of the 1024 x 768 window past the right edge of the 1280 x 1024 screen.
  // Metacity and mutter keep a window whole on the screen whatever it asks until the player
  // drags it out: there it stays fitted onto the screen, and the place is kept all the same.
  Settings(R"({"Layout": {"FullScreen": "0", "x": "680", "y": "200"}})");
  const std::string manager = GetParam();
  const bool fitted = manager == "metacity" || manager == "mutter";
  const std::string past = Offset(centred, (fitted ? 1280 - 1024 : 680) - 128, 200 - 128);
  for (int start = 1; start <= 2; ++start) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(PlaceOnceAt(past), past) << "start " << start;
    if (start == 2) {
      ASSERT_TRUE(Toggle(true)) << Calls();
      ASSERT_TRUE(Toggle(false)) << Calls();
      EXPECT_EQ(PlaceOnceAt(past), past) << "back from full screen";
    }
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(Kept(), "680,200") << "start " << start;
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowPlace, ::testing::ValuesIn(kManagers), ManagerName);

// A test of its own acts as the window manager on a bare server: it frames the game's window
// and goes, again and again, the frame destroyed while the game may be asking about it (as a
// manager destroys the frame of a window it puts in full screen).
class FrameGone : public WindowPlace {};

TEST_P(FrameGone, TheGameGoesOn) {
  ASSERT_TRUE(Start());
  PlaceOnceAt("");
  x.FrameAndUnframe(window, 500);
  EXPECT_TRUE(AFrameGoesBy()) << Calls();
  EXPECT_TRUE(Toggle(true)) << Calls();
  EXPECT_TRUE(Toggle(false)) << Calls();
  EXPECT_EQ(Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FrameGone, ::testing::Values(""), ManagerName);

// The screen as a compositing window manager draws it: a window's title bar, and around the
// window what lay there before, also after Alt+Enter to full screen and back (where the
// manager's picture of the screen could stand still at the game's picture in full screen).
class CompositedScreen : public WindowPlace {
 protected:
  void SetUp() override {
    WindowPlace::SetUp();
    // A count of the frames the game draws, told every hundred.
    game.WriteScript("ApplicationManager.lua", ORN::Test::QuietApplicationManager("calls.txt") + kQuartersGame + R"lua(
local watch = Watch
function Watch()
  frames = (frames or 0) + 1
  if frames % 100 == 0 then Out("frames " .. frames) end
  watch()
end
)lua");
  }
  // Has the game draw a few hundred frames with the keyboard focus: a compositing manager
  // may treat a window in full screen otherwise after a while. False when it does not.
  bool ManyFramesGoBy() {
    x.Focus(window);
    int drawn = 0;
    std::sscanf(Last("frames ").c_str(), "%d", &drawn);
    return FullScreenGame::Until([&] {
      int now = 0;
      return std::sscanf(Last("frames ").c_str(), "%d", &now) == 1 && now >= drawn + 300;
    });
  }
  // The text after the last line of the game's record that starts with `prefix`.
  std::string Last(const std::string& prefix) const {
    const std::string calls = Calls();
    const std::size_t at = calls.rfind("\n" + prefix);
    if (at == std::string::npos) return "";
    const std::size_t from = at + 1 + prefix.size();
    return calls.substr(from, calls.find('\n', from) - from);
  }
  // The title bar is drawn: the row halfway up it is not black along the window.
  bool TitleBarDrawn(const std::vector<unsigned>& screen, int width, int clientX, int clientY, int frameY) {
    const int row = (frameY + clientY) / 2;
    for (int column = clientX + 40; column < clientX + 1000; column += 40) {
      const unsigned pixel = screen[static_cast<std::size_t>(row * width + column)];
      if (((pixel >> 16) & 0xFF) < 0x40 && ((pixel >> 8) & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40) return false;
    }
    return true;
  }
  // Points well away from the 1024 x 768 window at its centred place, its frame's shadow
  // included, and from the test driver's own small window in the top-left corner.
  static constexpr int kAround[][2] = {{640, 40}, {1260, 20}, {20, 520}, {1260, 520}, {20, 1004}, {640, 1004},
                                       {1260, 1004}};
  // The screen at those points.
  std::vector<unsigned> Around() {
    int width = 0, height = 0;
    const std::vector<unsigned> screen = x.Capture(x.Root(), width, height);
    std::vector<unsigned> pixels;
    if (width != 1280) return pixels;
    for (const auto& point : kAround) pixels.push_back(screen[static_cast<std::size_t>(point[1] * width + point[0])]);
    return pixels;
  }
  // Whether any of the pixels is of the game's picture (its four colours).
  static bool ShowsThePicture(const std::vector<unsigned>& pixels) {
    return pixels.empty() || std::any_of(pixels.begin(), pixels.end(), [](unsigned pixel) {
             return pixel == kRed || pixel == kGreen || pixel == kBlue || pixel == kYellow;
           });
  }
  static std::string Hex(const std::vector<unsigned>& pixels) {
    std::ostringstream out;
    for (const unsigned pixel : pixels) out << std::hex << pixel << " ";
    return out.str();
  }
  static bool Alike(unsigned a, unsigned b) {
    for (const int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
    }
    return true;
  }
};

TEST_P(CompositedScreen, ShowsTheTitleBarAndNothingStaleAroundTheWindow) {
  ASSERT_TRUE(Start());
  const std::string centred = PlaceOnceAt("");
  int clientX = 0, clientY = 0, frameX = 0, frameY = 0, w = 0, h = 0;
  ASSERT_TRUE(x.Geometry(window, clientX, clientY, w, h));
  ASSERT_TRUE(x.OuterGeometry(window, frameX, frameY, w, h));
  ASSERT_GT(clientY - frameY, 10) << "no title bar";
  int width = 0, height = 0;
  std::vector<unsigned> screen;
  EXPECT_TRUE(FullScreenGame::Until([&] {
    screen = x.Capture(x.Root(), width, height);
    return width == 1280 && TitleBarDrawn(screen, width, clientX, clientY, frameY);
  })) << "at the start";
  ASSERT_EQ(width, 1280);
  std::vector<unsigned> before;
  for (const auto& point : kAround) before.push_back(screen[static_cast<std::size_t>(point[1] * width + point[0])]);

  ASSERT_TRUE(Toggle(true)) << Calls();
  ASSERT_TRUE(ManyFramesGoBy());
  ASSERT_TRUE(Toggle(false)) << Calls();
  EXPECT_EQ(PlaceOnceAt(centred), centred);
  std::string seen;
  EXPECT_TRUE(FullScreenGame::Until([&] {
    screen = x.Capture(x.Root(), width, height);
    if (width != 1280) return false;
    std::ostringstream out;
    bool clean = true;
    for (std::size_t i = 0; i < before.size(); ++i) {
      const unsigned now = screen[static_cast<std::size_t>(kAround[i][1] * width + kAround[i][0])];
      out << std::hex << now << " (was " << before[i] << ") ";
      clean = clean && Alike(now, before[i]);
    }
    seen = out.str();
    return clean && TitleBarDrawn(screen, width, clientX, clientY, frameY);
  })) << "back from full screen: " << seen;
}

// The same, the game started in full screen (no player yet), Alt+Enter to a window: around
// the window the screen shows none of the game's picture, and what it shows once the game
// has ended.
TEST_P(CompositedScreen, ShowsNothingStaleAroundTheWindowFromAStartInFullScreen) {
  std::filesystem::remove_all(game.StorageFolder() / "Players");
  ORN::Test::WriteFile(game.StorageFolder() / "config.json", R"({"Layout": {"FullScreen": "1"}})");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ManyFramesGoBy());
  ASSERT_TRUE(Toggle(false)) << Calls();
  EXPECT_TRUE(FullScreenGame::Until([&] {  // at its centred place
    int cx = 0, cy = 0, w = 0, h = 0;
    return x.Geometry(window, cx, cy, w, h) && w == 1024 && h == 768 && cx >= 128 && cy >= 128;
  }));
  std::vector<unsigned> windowed;
  EXPECT_TRUE(FullScreenGame::Until([&] {
    const std::vector<unsigned> now = Around();
    const bool still = now == windowed;
    windowed = now;
    return still && !ShowsThePicture(now);
  })) << "in a window: " << Hex(windowed);
  EXPECT_EQ(Close(), 0);
  std::vector<unsigned> desktop;
  FullScreenGame::Until([&] {
    const std::vector<unsigned> now = Around();
    const bool still = now == desktop;
    desktop = now;
    return still;
  });
  for (std::size_t i = 0; i < desktop.size(); ++i) {
    EXPECT_TRUE(Alike(windowed[i], desktop[i])) << Hex(windowed) << "in a window, " << Hex(desktop) << "after";
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, CompositedScreen, ::testing::Values("mutter", "kwin"), ManagerName);

}  // namespace
