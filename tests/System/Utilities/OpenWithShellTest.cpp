// Opening files and addresses with the desktop's program: a recording stand-in for
// xdg-open on the PATH shows what was started, and with which argument.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Log/Log.h"
#include "System/Utilities/SystemUtilities.h"
#include "tests/System/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::SystemUtilities::OpenWithShell;
using ORN::Test::ReadFile;

class OpenWithShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each start appends one line: the number of arguments and then each argument in brackets.
    ORN::Test::WriteFile(dir / "bin/xdg-open",
                         "#!/bin/sh\n"
                         "line=\"$#\"\n"
                         "for a in \"$@\"; do line=\"$line [$a]\"; done\n"
                         "echo \"$line\" >> \"" + (dir / "starts.txt").string() + "\"\n"
                         "echo done > \"" + (dir / "started.tmp").string() + "\"\n"
                         "mv \"" + (dir / "started.tmp").string() + "\" \"" + (dir / "started").string() + "\"\n");
    chmod((dir / "bin/xdg-open").c_str(), 0755);
    environment.Set("PATH", (dir / "bin").string() + ":/usr/bin:/bin");
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
  }
  void TearDown() override { ORN::CLog::Instance().Close(); }

  // Opens the text and waits for the stand-in to have recorded it.
  void OpenAndWait(const std::string& text) {
    std::filesystem::remove(dir / "started");
    OpenWithShell(text);
    for (int i = 0; i < 4000 && !std::filesystem::exists(dir / "started"); ++i) usleep(5000);
    ASSERT_TRUE(std::filesystem::exists(dir / "started")) << "the stand-in never ran";
  }

  ORN::Test::TempDir dir;
  ORN::Test::ScopedEnvironment environment;
};

TEST_F(OpenWithShellTest, TheTextIsOneArgument) {
  OpenAndWait("/games/Hidden Manor/Log.log");
  OpenAndWait("http://example.com/?a=1&b=2;reboot");
  OpenAndWait("caf\xE9.txt");
  OpenAndWait("-rf");
  EXPECT_EQ(ReadFile(dir / "starts.txt"),
            "1 [/games/Hidden Manor/Log.log]\n"
            "1 [http://example.com/?a=1&b=2;reboot]\n"
            "1 [caf\xC3\xA9.txt]\n"
            "1 [./-rf]\n");
}

TEST_F(OpenWithShellTest, AnEmptyTextStartsNothing) {
  OpenWithShell("");
  OpenAndWait("after");
  EXPECT_EQ(ReadFile(dir / "starts.txt"), "1 [after]\n");
}

TEST_F(OpenWithShellTest, WithoutTheOpenerTheFailureIsLogged) {
  environment.Set("PATH", (dir / "empty").string());
  OpenWithShell("Log.log");
  EXPECT_NE(ReadFile(dir / "Log.log").find("Warning: Cannot open \"Log.log\" with the shell: xdg-open: "),
            std::string::npos)
      << ReadFile(dir / "Log.log");
}

}  // namespace
