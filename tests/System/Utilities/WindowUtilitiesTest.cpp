// The desktop, pointer, cursor, clipboard and window helpers, on a real game window.

#include <gtest/gtest.h>

#include "Log/Log.h"
#include "System/Display.h"
#include "System/Pointer.h"
#include "System/ProgramImages.h"
#include "System/Utilities/SystemUtilities.h"
#include "System/Window.h"
#include "lle/lle.h"
#include "tests/support/TempDir.h"

// Last: its macros would clash with the names above.
#include <X11/Xlib.h>

namespace {

namespace utilities = ORN::SystemUtilities;
using utilities::SScreenRect;

// Prepares the engine with a small window but does not open it. A test that needs the window calls
// System_Initiate itself, which leaves the state without a window open to testing as well.
class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "window tests need an X display (scripts/test starts one)";
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
    lle = lleCreate();
    lle->System_SetStateBool(lleBoolState::Windowed, true);
    // The offsets and bounds in the tests are chosen to fit within 320 by 240; a smaller window
    // would cut them.
    lle->System_SetStateInt(lleIntState::WindowWidth, 320);
    lle->System_SetStateInt(lleIntState::WindowHeight, 240);
    lle->System_SetStateString(lleStringState::SettingsFile, (dir / "config.json").c_str());
  }
  void TearDown() override {
    // Released before the log is closed, so that anything logged while shutting down still has its
    // file.
    lle->Release();
    ORN::CLog::Instance().Close();
  }
  std::string Log() { return ORN::Test::ReadFile(dir / "Log.log"); }

  // The window's client area on the desktop.
  SScreenRect Client() {
    const ORN::System::Window* window = lle->System_GetStateHwnd(lleWindowState::Window);
    SScreenRect rect;
    int width = 0;
    int height = 0;
    window->GetPosition(rect.left, rect.top);
    window->GetClientSize(width, height);
    // Right and bottom are exclusive: a window at left 100 with a width of 320 has right 420, and
    // its last column is 419.
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return rect;
  }

  ORN::Test::TempDir dir;
  LLE* lle = nullptr;
};

TEST_F(GameWindow, PointsAndPointerAgainstTheClientArea) {
  ASSERT_TRUE(lle->System_Initiate());
  EXPECT_EQ(utilities::GetWindowHandle(), lle->System_GetStateHwnd(lleWindowState::Window));
  const SScreenRect client = Client();
  int x = 10;
  int y = 20;
  // Converts in place: the client point goes in and the desktop point comes out of the same
  // variables.
  ASSERT_TRUE(utilities::ClientToScreen(x, y));
  EXPECT_EQ(x, client.left + 10);
  EXPECT_EQ(y, client.top + 20);

  struct Case {
    int x, y;
    bool over;
  };
  // The last pixel inside and the first one outside are tried on the right, and the first one
  // outside at the bottom, since an off-by-one would show there.
  const Case cases[] = {{client.left + 5, client.top + 5, true},
                        {client.right - 1, client.bottom - 1, true},
                        {client.right, client.top + 5, false},
                        {client.left + 5, client.bottom, false},
                        {client.left - 1, client.top - 1, false}};
  for (const Case& c : cases) {
    if (c.x < 0 || c.y < 0) continue;  // off the desktop: the pointer cannot go there
    ASSERT_TRUE(ORN::System::WarpPointer(c.x, c.y));
    EXPECT_EQ(utilities::IsCursorOverClient(), c.over) << c.x << "," << c.y;
  }
  // Refreshing leaves the pointer where it is.
  ORN::System::WarpPointer(client.left + 7, client.top + 9);
  utilities::RefreshCursorPosition();
  ORN::System::GetPointerPosition(x, y);
  EXPECT_EQ(x, client.left + 7);
  EXPECT_EQ(y, client.top + 9);
}

// After a cursor change the pointer stays wherever the player has moved it, also when the
// move came just before the change, where the game has not yet heard of it.
TEST_F(GameWindow, ACursorRefreshNeverTakesBackAMoveOfThePlayers) {
  ASSERT_TRUE(lle->System_Initiate());
  const SScreenRect client = Client();
  ASSERT_TRUE(ORN::System::WarpPointer(client.left + 7, client.top + 9));
  int x = 0;
  int y = 0;
  ORN::System::GetPointerPosition(x, y);
  // Makes sure the game's side has seen the old place. A refresh that sent the pointer back there
  // would end at (7, 9) and not at (30, 40).
  ASSERT_EQ(x, client.left + 7);
  // The player's move, through a display connection of its own, then the refresh.
  ::Display* player = XOpenDisplay(nullptr);
  ASSERT_NE(player, nullptr);
  XWarpPointer(player, 0, DefaultRootWindow(player), 0, 0, 0, 0, client.left + 30, client.top + 40);
  // Xlib buffers requests. Without waiting for the server here, the refresh could run before the
  // move had taken place.
  XSync(player, False);
  utilities::RefreshCursorPosition();
  ::Window root = 0;
  ::Window child = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int buttons = 0;
  // Asks the server through the player's connection, so the answer does not depend on what the
  // game believes.
  XQueryPointer(player, DefaultRootWindow(player), &root, &child, &x, &y, &windowX, &windowY, &buttons);
  XCloseDisplay(player);
  EXPECT_EQ(x, client.left + 30);
  EXPECT_EQ(y, client.top + 40);
}

TEST_F(GameWindow, ConfinementIsCutToTheClientArea) {
  ASSERT_TRUE(lle->System_Initiate());
  ORN::System::Window* window = lle->System_GetStateHwnd(lleWindowState::Window);
  const SScreenRect client = Client();
  ORN::System::DisplaySize desktop;
  ASSERT_TRUE(ORN::System::GetPrimaryDesktopSize(desktop));

  struct Case {
    SScreenRect asked;
    SScreenRect used;
    bool confined;
  };
  // What the rectangle is set to when nothing of it can be used: the whole primary desktop.
  const SScreenRect whole{0, 0, desktop.width, desktop.height};
  // The second row sticks out on the left and at the bottom. In a client area 240 high it is cut
  // to client position (0, 10) with a size of 20 by 230. The last two rows leave no area and
  // follow confined ones, so they also show that an earlier confinement is dropped.
  const Case cases[] = {
      // The one-pixel rectangle of a pinned mouse.
      {{client.left + 50, client.top + 60, client.left + 51, client.top + 61},
       {client.left + 50, client.top + 60, client.left + 51, client.top + 61}, true},
      {{client.left - 100, client.top + 10, client.left + 20, client.bottom + 100},
       {client.left, client.top + 10, client.left + 20, client.bottom}, true},
      {{client.right + 10, client.top, client.right + 20, client.bottom}, whole, false},
      {{client.left + 30, client.top + 30, client.left + 30, client.top + 40}, whole, false},  // empty
  };
  for (const Case& c : cases) {
    SScreenRect rect = c.asked;
    // The rectangle is both request and answer: it comes back holding the area really used.
    utilities::ClipCursorToRect(&rect);
    EXPECT_EQ(rect.left, c.used.left);
    EXPECT_EQ(rect.top, c.used.top);
    EXPECT_EQ(rect.right, c.used.right);
    EXPECT_EQ(rect.bottom, c.used.bottom);
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_EQ(window->GetMouseConfinement(x, y, width, height), c.confined);
    if (c.confined) {
      // The window keeps its confinement in client coordinates with a size, while the rectangle
      // holds desktop edges, hence the subtractions.
      EXPECT_EQ(x, c.used.left - client.left);
      EXPECT_EQ(y, c.used.top - client.top);
      EXPECT_EQ(width, c.used.right - c.used.left);
      EXPECT_EQ(height, c.used.bottom - c.used.top);
    }
  }
  SScreenRect rect{client.left, client.top, client.left + 10, client.top + 10};
  // Sets a confinement first, so that the null call has something to release.
  utilities::ClipCursorToRect(&rect);
  utilities::ClipCursorToRect(nullptr);
  int x = 0, y = 0, width = 0, height = 0;
  EXPECT_FALSE(window->GetMouseConfinement(x, y, width, height));
}

// The window's bounds (a full-screen picture between bands) hold the pointer whenever no
// confinement is asked for: a pinned mouse set free is held within them again.
TEST_F(GameWindow, AConfinementGivesWayToTheWindowsBoundsWhenReleased) {
  ASSERT_TRUE(lle->System_Initiate());
  ORN::System::Window* window = lle->System_GetStateHwnd(lleWindowState::Window);
  const SScreenRect client = Client();
  const auto expectConfinement = [&](int x, int y, int width, int height) {
    int cx = 0, cy = 0, cw = 0, ch = 0;
    // A failed ASSERT leaves only this lambda, and the test goes on with its next step.
    ASSERT_TRUE(window->GetMouseConfinement(cx, cy, cw, ch));
    EXPECT_EQ(cx, x);
    EXPECT_EQ(cy, y);
    EXPECT_EQ(cw, width);
    EXPECT_EQ(ch, height);
  };
  // Bounds are given in client coordinates as position and size, unlike the desktop edges that
  // ClipCursorToRect takes.
  window->SetMouseBounds(20, 10, 280, 220);
  expectConfinement(20, 10, 280, 220);
  SScreenRect pinned{client.left + 50, client.top + 60, client.left + 51, client.top + 61};
  utilities::ClipCursorToRect(&pinned);
  // The pin replaces the bounds while it lasts: the edges 50 to 51 and 60 to 61 become one pixel
  // at (50, 60).
  expectConfinement(50, 60, 1, 1);
  utilities::ClipCursorToRect(nullptr);
  expectConfinement(20, 10, 280, 220);
  // With the confinement already released, clearing the bounds leaves nothing to hold the pointer.
  window->ClearMouseBounds();
  int x = 0, y = 0, width = 0, height = 0;
  EXPECT_FALSE(window->GetMouseConfinement(x, y, width, height));
}

// The pointer the game moves lands where it is sent, also while the window holds it
// within its bounds or a confinement.
TEST_F(GameWindow, ThePointerGoesWhereItIsSentWhileItIsHeld) {
  ASSERT_TRUE(lle->System_Initiate());
  ORN::System::Window* window = lle->System_GetStateHwnd(lleWindowState::Window);
  const SScreenRect client = Client();
  const auto expectSent = [&](int x, int y) {
    // The target is in client coordinates and the position read back is in desktop coordinates, so
    // the client origin is added before comparing.
    window->WarpMouse(x, y);
    int px = 0, py = 0;
    ORN::System::GetPointerPosition(px, py);
    EXPECT_EQ(px, client.left + x);
    EXPECT_EQ(py, client.top + y);
  };
  window->SetMouseBounds(20, 10, 280, 220);
  // Both points lie within the bounds, which cover x from 20 to 299 and y from 10 to 229.
  expectSent(30, 40);
  expectSent(250, 200);
  SScreenRect pinned{client.left + 50, client.top + 60, client.left + 51, client.top + 61};
  utilities::ClipCursorToRect(&pinned);
  // The pin is a single pixel, so this is the one place that lies within it.
  expectSent(50, 60);
  utilities::ClipCursorToRect(nullptr);
  window->ClearMouseBounds();
  expectSent(100, 110);
}

// System_Initiate is deliberately not called here. The queries answer null or false, and a failed
// conversion leaves its point as it was.
TEST_F(GameWindow, WithoutAWindow) {
  EXPECT_EQ(utilities::GetWindowHandle(), nullptr);
  int x = 1;
  int y = 2;
  EXPECT_FALSE(utilities::ClientToScreen(x, y));
  EXPECT_EQ(x, 1);
  EXPECT_FALSE(utilities::IsWindowForeground());
  EXPECT_FALSE(utilities::IsCursorOverClient());
  // Only the tail of the line is compared; what stands before the bracket is left open.
  EXPECT_NE(Log().find("): Assertion failed: (hwnd) \n"), std::string::npos) << Log();
  SScreenRect rect{10, 10, 20, 20};
  utilities::ClipCursorToRect(&rect);
  // With no client area to cut to, the request is dropped and the rectangle becomes the whole
  // desktop.
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right, utilities::GetDesktopWidth());
  EXPECT_EQ(rect.bottom, utilities::GetDesktopHeight());
  utilities::RestoreWindow();  // nothing to do, and no harm
  utilities::MinimizeWindow();
}

TEST_F(GameWindow, ClipboardThroughTheWindow) {
  ASSERT_TRUE(lle->System_Initiate());
  // The quotes are code page 1252 bytes, and they have to come back as the same bytes. The "k" is
  // no hexadecimal digit, so it ends the escape before it.
  utilities::SetClipboardText("Inventory: \x93key\x94");
  EXPECT_EQ(utilities::GetClipboardText(), "Inventory: \x93key\x94");
  utilities::SetClipboardText("");  // does nothing
  EXPECT_EQ(utilities::GetClipboardText(), "Inventory: \x93key\x94");
}

TEST(SystemCursors, StandardIdsAndResources) {
  ASSERT_NE(getenv("DISPLAY"), nullptr);
  // These are the numbers Windows gives its standard cursors, kept here as plain ids.
  EXPECT_EQ(utilities::GetForbiddenCursorId(), 32648);
  EXPECT_EQ(utilities::GetHandCursorId(), 32649);
  EXPECT_EQ(utilities::GetArrowCursorId(), 32512);
  // Only the low 16 bits survive: 0x12345678 becomes 0x5678, while a small id such as 102 is
  // unchanged.
  EXPECT_EQ(utilities::MakeResourceId(0x12345678), 0x5678);
  EXPECT_EQ(utilities::MakeResourceId(102), 102);

  const lleCursor hand = utilities::LoadCursorResource(utilities::MakeResourceId(32649), nullptr);
  ASSERT_NE(hand, nullptr);
  // The same handle must come back for the id, whether or not it went through MakeResourceId.
  EXPECT_EQ(utilities::LoadCursorResource(32649, nullptr), hand);  // one per process
  for (const int id : {32512, 32648}) EXPECT_NE(utilities::LoadCursorResource(id, nullptr), nullptr) << id;
  EXPECT_NE(utilities::LoadCursorResource(32512, nullptr), hand);
  EXPECT_EQ(utilities::LoadCursorResource(12345, nullptr), nullptr);

  // The program's own cursors are its pictures "#<id>", each made once; an id without a
  // sound picture has none (the arrow stands in).
  const utilities::ModuleHandle program = utilities::GetModuleHandle();
  EXPECT_NE(program, nullptr);
  // Registered before any load of these ids. Only "#198" is usable: "#197" has 4 and 0 as its
  // third and fourth numbers, "#196" brings 15 pixels for a 4 by 4 picture, and 199 is not
  // registered at all.
  ORN::System::RegisterProgramImage("#198", {4, 4, 1, 2, std::vector<std::uint32_t>(16, 0xFF00FF00u)});
  ORN::System::RegisterProgramImage("#197", {4, 4, 4, 0, std::vector<std::uint32_t>(16, 0xFF00FF00u)});
  ORN::System::RegisterProgramImage("#196", {4, 4, 0, 0, std::vector<std::uint32_t>(15, 0xFF00FF00u)});
  const lleCursor own = utilities::LoadCursorResource(198, program);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(utilities::LoadCursorResource(198, program), own);
  EXPECT_NE(own, hand);
  // The module handle decides where an id is looked up; null means the system's cursors.
  EXPECT_EQ(utilities::LoadCursorResource(198, nullptr), nullptr);  // not one of the system's
  for (const int id : {199, 197, 196}) EXPECT_EQ(utilities::LoadCursorResource(id, program), nullptr) << id;
}

TEST(MouseSpeed, ClampedToOneToTwenty) {
  struct Case {
    int set, expected;
  };
  // Values outside the range go to its nearer end, 0 and -3 to 1 and 25 to 20, while both ends and
  // a value between them are kept.
  for (const Case c : {Case{0, 1}, Case{25, 20}, Case{-3, 1}, Case{1, 1}, Case{20, 20}, Case{7, 7}}) {
    utilities::SetMouseSpeed(c.set);
    EXPECT_EQ(utilities::GetMouseSpeed(), c.expected) << c.set;
  }
  // Leaves a middle value behind, not the last one tried.
  utilities::SetMouseSpeed(10);
}

TEST(Desktop, SizesAndDensity) {
  ASSERT_NE(getenv("DISPLAY"), nullptr);
  const int width = utilities::GetDesktopWidth();
  const int height = utilities::GetDesktopHeight();
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  // The comparison is strict, so a square desktop is not portrait.
  EXPECT_EQ(utilities::IsPortraitScreen(), width < height);
  EXPECT_GT(utilities::GetWorkAreaWidth(), 0);
  // Equality is allowed, since a desktop without panels gives all its space to the work area.
  EXPECT_LE(utilities::GetWorkAreaWidth(), width);
  EXPECT_LE(utilities::GetWorkAreaHeight(), height);
  EXPECT_GT(utilities::GetDpiScaleX(), 0.0f);
  EXPECT_GT(utilities::GetDpiScaleY(), 0.0f);
}

TEST(Program, FileAndFolder) {
  const std::string file = utilities::GetModuleFilePath();
  const std::string folder = utilities::GetModuleFolder();
  // Stops here on an empty folder, because back() on an empty string is undefined.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(file.rfind(folder, 0), 0u);
  // The folder ends with a slash, so what remains is the bare program name. It is tied to the name
  // the test program is built under, and renaming that program means changing this line.
  EXPECT_EQ(file.substr(folder.size()), "system_utilities_tests");
}

}  // namespace
