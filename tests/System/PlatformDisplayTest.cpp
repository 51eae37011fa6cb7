// The display, pointer and clipboard of the platform, for real on the test display.

#include <gtest/gtest.h>

#include "System/Clipboard.h"
#include "System/Display.h"
#include "System/Pointer.h"
#include "System/SdlVideo.h"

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
  // Nothing is left open behind the queries.
  EXPECT_FALSE(IsVideoActive());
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
