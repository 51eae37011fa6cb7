// The display, pointer and clipboard of the platform, for real on the test display.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "System/Clipboard.h"
#include "System/Display.h"
#include "System/DisplayModes.h"
#include "System/GlInfo.h"
#include "System/Pointer.h"
#include "System/SdlVideo.h"
#include "System/Window.h"
#include "tests/System/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

using namespace ORN::System;

class PlatformDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "display tests need an X display (scripts/test starts one)";
  }
};

TEST_F(PlatformDisplay, DesktopWorkAreaAndDensity) {
  EXPECT_GE(GetDisplayCount(), 1);
  DisplaySize desktop;
  ASSERT_TRUE(GetPrimaryDesktopSize(desktop));
  EXPECT_GT(desktop.width, 0);
  EXPECT_GT(desktop.height, 0);
  DisplayRect area;
  ASSERT_TRUE(GetPrimaryWorkArea(area));
  EXPECT_GT(area.width, 0);
  EXPECT_LE(area.width, desktop.width);
  EXPECT_LE(area.height, desktop.height);
  float horizontal = 0.0f;
  float vertical = 0.0f;
  if (GetPrimaryDpi(horizontal, vertical)) {
    EXPECT_GT(horizontal, 0.0f);
    EXPECT_GT(vertical, 0.0f);
  }
  const auto modes = GetPrimaryModeSizes();
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(UniqueSizes(modes).size(), modes.size());
}

TEST_F(PlatformDisplay, OneOpeningServesTheWholeRun) {
  // Every opening of the display is a new connection to its server: the queries, the
  // driver's description and windows that come and go share the first one.
  DisplaySize desktop;
  ASSERT_TRUE(GetPrimaryDesktopSize(desktop));
  EXPECT_TRUE(IsVideoActive()) << "open until the program ends";
  WindowDesc desc;
  desc.title = "first";
  desc.width = 64;
  desc.height = 48;
  std::uint32_t firstId = 0;
  {
    const auto first = Window::Create(desc);
    ASSERT_NE(first, nullptr);
    firstId = first->Id();
  }
  GlDescription gl;
  std::string error;
  ASSERT_TRUE(QueryGlDescription(gl, error)) << error;
  EXPECT_FALSE(ListDisplayModes().empty());
  EXPECT_TRUE(IsVideoActive());
  desc.title = "second";
  const auto second = Window::Create(desc);
  ASSERT_NE(second, nullptr);
  // A new opening would number its windows from the start again.
  EXPECT_GT(second->Id(), firstId);
}

TEST_F(PlatformDisplay, OpeningLaunchesNoMessageBus) {
  // No session bus to join: the D-Bus library would launch one (dbus-launch, looked up
  // along the path when it is not installed in its own place), and the opening would
  // wait for it. A stand-in on the path notes any launch.
  ORN::Test::TempDir dir;
  const auto marker = dir / "launched";
  ORN::Test::WriteFile(dir / "bin/dbus-launch", "#!/bin/sh\ntouch '" + marker.string() + "'\nexit 1\n");
  std::filesystem::permissions(dir / "bin/dbus-launch", std::filesystem::perms::owner_all);
  ORN::Test::ScopedEnvironment environment;
  const char* path = std::getenv("PATH");
  environment.Set("PATH", (dir / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
  environment.Clear("DBUS_SESSION_BUS_ADDRESS");
  environment.Set("XDG_RUNTIME_DIR", dir.Path().string());
  ASSERT_FALSE(IsVideoActive());
  VideoSession video;
  ASSERT_TRUE(video.IsActive());
  EXPECT_FALSE(std::filesystem::exists(marker));
  // The programs the game starts see the environment as it was.
  EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
}

TEST_F(PlatformDisplay, PointerMovesWhereItIsSent) {
  // Held as the game window holds it: an X server with no client left may reset itself,
  // and the pointer with it.
  VideoSession video;
  ASSERT_TRUE(WarpPointer(100, 200));
  int x = 0;
  int y = 0;
  ASSERT_TRUE(GetPointerPosition(x, y));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
}

TEST_F(PlatformDisplay, ClipboardRoundTripInWindows1252) {
  VideoSession video;
  ASSERT_TRUE(video.IsActive());
  const std::string text = "Caf\xE9 \x80 5 \x93quoted\x94";
  ASSERT_TRUE(SetClipboardText(text));
  EXPECT_EQ(GetClipboardText(), text);
  ASSERT_TRUE(SetClipboardText("second"));
  EXPECT_EQ(GetClipboardText(), "second");
}

TEST_F(PlatformDisplay, NoClipboardWithoutTheVideoSubsystem) {
  ASSERT_FALSE(IsVideoActive());
  EXPECT_FALSE(SetClipboardText("lost"));
  EXPECT_EQ(GetClipboardText(), "");
}

}  // namespace
