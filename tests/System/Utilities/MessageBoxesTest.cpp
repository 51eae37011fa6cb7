// Message boxes without a person to answer them: each is logged with its caption.

#include <gtest/gtest.h>

#include "Log/Log.h"
#include "System/Utilities/MessageBoxes.h"
#include "lle/lle.h"
#include "tests/support/TempDir.h"

namespace {

class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getenv("ORN_NONINTERACTIVE"), nullptr);
    lle = lleCreate();
    lle->System_SetStateString(lleStringState::Title, "Hidden Manor");
    // The log goes to this test's own folder, where Log() reads it back.
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
  }
  void TearDown() override {
    // The folder is a member and outlives TearDown, so the log is closed while its file still
    // exists.
    ORN::CLog::Instance().Close();
    lle->Release();
  }
  std::string Log() { return ORN::Test::ReadFile(dir / "Log.log"); }

  ORN::Test::TempDir dir;
  LLE* lle = nullptr;
};

TEST_F(MessageBoxes, CaptionCarriesTheApplicationTitle) {
  struct Case {
    int (*show)(const std::string&, const std::string&);
    const char* line;
  };
  // The level at the start of the line comes from the function called, not from the title: the
  // info box is logged as "Info:" although its caption says "Error". The caption is the title, " -
  // " and the application title.
  const Case cases[] = {
      {ORN::ShowErrorMessage, "Error:   Message box \"Error - Hidden Manor\": Disk full\n"},
      {ORN::ShowWarningMessage, "Warning: Message box \"Error - Hidden Manor\": Disk full\n"},
      {ORN::ShowInfoMessage, "Info:    Message box \"Error - Hidden Manor\": Disk full\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.show("Disk full", "Error"), 0);
    EXPECT_NE(Log().find(c.line), std::string::npos) << c.line << Log();
  }
}

TEST_F(MessageBoxes, WithoutTheApplicationTitleTheCaptionIsTheTitle) {
  // The last argument turns the application title off, although SetUp has set one.
  EXPECT_EQ(ORN::ShowMessageBox("Unknown exception in main() function", "Error", ORN::EMessageBoxKind::Error, false),
            0);
  EXPECT_NE(Log().find("Error:   Message box \"Error\": Unknown exception in main() function\n"), std::string::npos)
      << Log();
}

}  // namespace
