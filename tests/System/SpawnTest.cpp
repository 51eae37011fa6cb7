// Starting programs without a shell, with a recording script as the program.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "System/Spawn.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::System::StartProgram;
using ORN::Test::ReadFile;

class Spawn : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writes its argument count and then each argument on a line of its own.
    recorder = dir / "record-arguments";
    ORN::Test::WriteFile(recorder,
                         "#!/bin/sh\n"
                         "out=\"$(dirname \"$0\")/arguments.txt\"\n"
                         "echo \"$#\" > \"$out\"\n"
                         "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n");
    chmod(recorder.c_str(), 0755);
  }

  // Waits for the script to end before reading what it wrote, so the text is complete. The
  // script's first echo truncates the file, so a second run in the same test does not add to the
  // first.
  std::string RunRecorder(const std::vector<std::string>& arguments) {
    std::string error;
    const pid_t pid = StartProgram(recorder.string(), arguments, error);
    EXPECT_GT(pid, 0) << error;
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return ReadFile(dir / "arguments.txt");
  }

  ORN::Test::TempDir dir;
  std::filesystem::path recorder;
};

TEST_F(Spawn, EveryArgumentArrivesWhole) {
  // A shell on the way would split, expand or run most of these. The two touch commands would
  // leave a file named "never" in the working directory, which is looked for below.
  const std::vector<std::string> arguments = {
      "plain", "with spaces", "it's \"quoted\"", "a; rm -rf /tmp/never", "$(touch never) `touch never`",
      "line\nbreak", "*", "--option", "caf\xC3\xA9"};
  // The argument with a line break fills two lines of the output, yet the count on the first line
  // stays at nine.
  std::string expected = std::to_string(arguments.size()) + "\n";
  for (const auto& argument : arguments) expected += argument + "\n";
  EXPECT_EQ(RunRecorder(arguments), expected);
  EXPECT_FALSE(std::filesystem::exists("never"));
  EXPECT_EQ(RunRecorder({}), "0\n");
}

TEST_F(Spawn, AMissingProgramIsAnError) {
  std::string error;
  // The failure has to come back from the call itself, not as the exit status of a child that
  // started and then failed.
  EXPECT_EQ(StartProgram((dir / "no-such-program").string(), {"x"}, error), -1);
  EXPECT_NE(error.find("no-such-program"), std::string::npos) << error;
  // Emptied so that the next check cannot pass on the message of the first failure.
  error.clear();
  EXPECT_EQ(StartProgram("", {}, error), -1);
  EXPECT_FALSE(error.empty());
}

TEST_F(Spawn, TheProgramDoesNotInheritOurFiles) {
  // A file opened without close-on-exec, as streams open them.
  const int file = open((dir / "ours.txt").c_str(), O_WRONLY | O_CREAT, 0600);
  // Descriptors 0 to 2 are the standard streams, which a child normally has open; with one of
  // those numbers the script could find its own stream.
  ASSERT_GE(file, 3);
  ORN::Test::WriteFile(recorder,
                       "#!/bin/sh\n"
                       "out=\"$(dirname \"$0\")/arguments.txt\"\n"
                       "if [ -e /proc/self/fd/$1 ]; then echo inherited > \"$out\"; else echo closed > \"$out\"; fi\n");
  EXPECT_EQ(RunRecorder({std::to_string(file)}), "closed\n");
  close(file);
}

TEST_F(Spawn, EndedProgramsAreCollected) {
  std::string error;
  const pid_t pid = StartProgram("true", {}, error);
  ASSERT_GT(pid, 0) << error;
  const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  // Wait until it has ended (a zombie) and then let the collector take it.
  for (int i = 0; i < 2000; ++i) {
    const std::string text = ReadFile(stat);
    const auto close = text.rfind(')');
    // The state letter follows the program's name in parentheses, as in "1234 (true) Z 1". The
    // name may hold parentheses itself, so the last one is searched for.
    if (close != std::string::npos && text.compare(close, 4, ") Z ") == 0) break;
    // Polls for at most about ten seconds. Waiting with waitpid would take the zombie away before
    // the collector could.
    usleep(5000);
  }
  ORN::System::CollectEndedPrograms();
  // The entry under /proc goes away only when the ended process has been reaped.
  EXPECT_FALSE(std::filesystem::exists(stat));
}

}  // namespace
