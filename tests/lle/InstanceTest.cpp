/*
 * Exercises the shared engine object through its public interface, without starting a window.
 * lleCreate hands out one reference-counted instance, and the tests set states on it and read them
 * back. Since the object is shared by the process, each test balances its lleCreate calls with
 * Release; a reference left over would carry changed states into the next test.
 */
#include <gtest/gtest.h>

#include "lle/LLE_Impl.h"
#include "lle/lle.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LLE, SharedInstanceLivesUntilTheLastRelease) {
  // Nothing may hold the instance at this point, or the counts below would be off by one.
  ASSERT_EQ(LLE_Impl::Instance(), nullptr);
  LLE* first = lleCreate();
  LLE* second = lleCreate();
  EXPECT_EQ(first, second);
  // Two creations need two releases: after the first the object is still registered, after the
  // second it is gone.
  first->Release();
  EXPECT_EQ(LLE_Impl::Instance(), second);
  second->Release();
  EXPECT_EQ(LLE_Impl::Instance(), nullptr);
}

TEST(LLE, StatesStartAtTheirDefaults) {
  LLE* lle = lleCreate();
  EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::Windowed));
  EXPECT_TRUE(lle->System_GetStateBool(lleBoolState::TextureFilter));
  EXPECT_TRUE(lle->System_GetStateBool(lleBoolState::ScaleMouseSpeed));
  EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::RunWhileInactive));
  EXPECT_TRUE(lle->System_GetStateBool(lleBoolState::HideCursor));
  EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::AspectCorrection));
  EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::DebugOutlines));
  EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::AspectDiffers));
  EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::TopMost));
  // The values stand in the order of lleIntState, and the loop reads one for each value below
  // Count, so a new state needs an entry here at its own position.
  const int ints[] = {1024, 768, 32, 1024, 768, 0, 1, 1024, 768};
  for (int i = 0; i < lleIntState::Count; ++i) {
    EXPECT_EQ(lle->System_GetStateInt(static_cast<lleIntState::enum_type>(i)), ints[i]) << "int state " << i;
  }
  EXPECT_STREQ(lle->System_GetStateString(lleStringState::Title), "LLE");
  // Unset strings read back as a null pointer, not as an empty string.
  EXPECT_EQ(lle->System_GetStateString(lleStringState::Icon), nullptr);
  EXPECT_EQ(lle->System_GetStateString(lleStringState::SettingsFile), nullptr);
  EXPECT_EQ(lle->System_GetStateHwnd(lleWindowState::Window), nullptr);
  EXPECT_EQ(lle->System_GetStateListener(lleListenerState::Listener), nullptr);
  lle->Release();
}

TEST(LLE, StatesOutsideTheTablesAreIgnored) {
  LLE* lle = lleCreate();
  // The casts produce values outside the enumerations. Setting them has no effect, and reading
  // them gives the neutral value of the type: false, 0 or null.
  const auto badBool = static_cast<lleBoolState::enum_type>(99);
  const auto badInt = static_cast<lleIntState::enum_type>(-1);
  const auto badString = static_cast<lleStringState::enum_type>(3);
  lle->System_SetStateBool(badBool, true);
  lle->System_SetStateInt(badInt, 5);
  lle->System_SetStateString(badString, "x");
  lle->System_SetStateHwnd(static_cast<lleWindowState::enum_type>(2), nullptr);
  EXPECT_FALSE(lle->System_GetStateBool(badBool));
  EXPECT_EQ(lle->System_GetStateInt(badInt), 0);
  EXPECT_EQ(lle->System_GetStateString(badString), nullptr);
  // The read-only flag cannot be written.
  lle->System_SetStateBool(lleBoolState::AspectDiffers, true);
  EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::AspectDiffers));
  lle->Release();
}

TEST(LLE, SizesRecomputeTheAspect) {
  LLE* lle = lleCreate();
  lle->System_SetStateInt(lleIntState::FullScreenWidth, 1280);
  lle->System_SetStateInt(lleIntState::FullScreenHeight, 800);
  EXPECT_TRUE(lle->System_GetStateBool(lleBoolState::AspectDiffers));
  // The last full-screen pixel must map to the last game pixel: 1279 * 1024 / 1280 is 1023.2 and
  // 799 * 768 / 800 is 767.04, which become 1023 and 767.
  int x = 1279, y = 799;
  lle->Input_FullScreenToGame(x, y);
  EXPECT_EQ(x, 1023);
  EXPECT_EQ(y, 767);
  // Changing the logical size recomputes the flag too. Once both sizes are 1280 x 800 the aspects
  // agree again.
  lle->System_SetStateInt(lleIntState::LogicalWidth, 1280);
  lle->System_SetStateInt(lleIntState::LogicalHeight, 800);
  EXPECT_FALSE(lle->System_GetStateBool(lleBoolState::AspectDiffers));
  lle->Release();
}

TEST(LLE, TitleIsCopiedAndSettingsPathIsMadeAbsolute) {
  LLE* lle = lleCreate();
  {
    // The source string is changed and then destroyed before the title is read, so a stored
    // pointer instead of a copy would show.
    std::string title = "Temporary";
    lle->System_SetStateString(lleStringState::Title, title.c_str());
    title = "changed";
  }
  EXPECT_STREQ(lle->System_GetStateString(lleStringState::Title), "Temporary");

  lle->System_SetStateString(lleStringState::SettingsFile, "config.json");
  // The stored path has to match what Resource_MakePath makes of the same relative name.
  const std::string expected = lle->Resource_MakePath("config.json");
  ASSERT_NE(lle->System_GetStateString(lleStringState::SettingsFile), nullptr);
  EXPECT_EQ(lle->System_GetStateString(lleStringState::SettingsFile), expected);
  EXPECT_EQ(expected.front(), '/');
  // Passing null unsets the path again.
  lle->System_SetStateString(lleStringState::SettingsFile, nullptr);
  EXPECT_EQ(lle->System_GetStateString(lleStringState::SettingsFile), nullptr);
  lle->Release();
}

TEST(LLE, StartWithoutWindowOrListenerFails) {
  LLE* lle = lleCreate();
  // No window and no listener have been set, so the start is refused and the engine stays
  // inactive.
  EXPECT_FALSE(lle->System_Start());
  EXPECT_FALSE(lle->System_IsActive());
  lle->Release();
}

}  // namespace
