// The crash reporter in a child process that fails on purpose (crash_probe).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/support/ZipContents.h"

// Each scenario runs in a separate probe program, because a process that dies of a signal cannot
// check itself. RunProbe starts it, collects its output and way of ending in a ProbeRun, and the
// tests then open the archive left on disk. The fixture supplies one temporary folder per test
// with a report path and a small log, both handed over as arguments. Table cases within a test
// share that folder, so a case that expects a new archive first removes or overwrites the previous
// one.
extern char** environ;

namespace {

using ORN::Test::ReadFile;
using ORN::Test::ReadZip;
using ORN::Test::TempDir;
using ORN::Test::WriteFile;

// How a probe ended. An exit sets exitCode and leaves signal at 0; a death by signal sets signal
// and leaves exitCode at -1. A probe that could not be started leaves every default in place, so
// it matches neither an expected signal nor an exit code of 0.
struct ProbeRun {
  int exitCode = -1;
  int signal = 0;
  bool timedOut = false;
  std::string output;
};

ProbeRun RunProbe(const std::vector<std::string>& arguments, double seconds = 60.0) {
  int fds[2];
  // The copies that dup2 makes on 1 and 2 lose the close-on-exec flag, so the probe holds the pipe
  // only as its standard output and error.
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  std::vector<std::string> args{ORN_CRASH_PROBE};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which must not change or go away until posix_spawn
  // has returned.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, ORN_CRASH_PROBE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write end, or read would never see the end of the output and
  // every run would last until the deadline.
  close(fds[1]);
  ProbeRun run;
  if (spawned != 0) {
    close(fds[0]);
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The cast drops fractions, so 0.4 ms left counts as 0 and ends the wait.
    if (left.count() <= 0) {
      run.timedOut = true;
      // Leaving the loop still leads to waitpid, so a killed probe is reaped too and reports
      // SIGKILL along with timedOut.
      kill(pid, SIGKILL);
      break;
    }
    pollfd fd{fds[0], POLLIN, 0};
    // Zero is a timeout and a negative result may be an interrupted call; both go round again with
    // the remaining time worked out anew, so the deadline never moves.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    // Zero means that the last write end was closed, normally by the probe's death.
    if (got <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

class CrashHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    // The probes die on purpose: no core files.
    const rlimit none{0, 0};
    // Resource limits are inherited, so setting this one in the test process covers the probes it
    // starts.
    setrlimit(RLIMIT_CORE, &none);
    WriteFile(logPath, "12:00:00: Info:    first line\n12:00:01: Error:   last line before the crash\n");
  }

  // Must stay before the two paths: members are initialised in declaration order and both are
  // built from it.
  TempDir dir;
  std::filesystem::path reportPath = dir / "CrashReport_0.zip";
  std::filesystem::path logPath = dir / "Probe.log";
};

// The year in UTC; tm_year counts from 1900, so 126 gives "2026".
std::string CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  return std::to_string(1900 + parts.tm_year);
}

TEST_F(CrashHandler, FaultsLeaveAReadableArchiveAndEndWithTheirSignal) {
  struct Case {
    const char* failure;
    int signal;
    // Text that must occur somewhere in the report. It stops before whatever varies between runs,
    // such as the process number after "Sent by process: ".
    const char* cause;
  };
  const Case cases[] = {
      {"null-write", SIGSEGV, "Signal: SIGSEGV (11, segmentation fault)\nCode: 1\nAddress: 0x0\n"},
      // Only the alternate stack lets the handler run at all here.
      {"stack-overflow", SIGSEGV, "Signal: SIGSEGV (11, segmentation fault)\n"},
      {"divide-by-zero", SIGFPE, "Signal: SIGFPE (8, arithmetic exception)\nCode: 1\n"},
      {"abort", SIGABRT, "Signal: SIGABRT (6, abort)\nSent by process: "},
      {"raise-SIGBUS", SIGBUS, "Signal: SIGBUS (7, bus error)\n"},
      {"raise-SIGILL", SIGILL, "Signal: SIGILL (4, illegal instruction)\n"},
      {"exception", SIGABRT, "Unhandled C++ exception: std::runtime_error: escaped from the probe\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    // Without this, an archive from the previous case could pass for the one this run should
    // write.
    std::filesystem::remove(reportPath);
    const auto run = RunProbe({reportPath.string(), logPath.string(), c.failure});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, c.signal) << run.output;
    EXPECT_NE(run.output.find("Crash report written to " + reportPath.string() + "\n"), std::string::npos)
        << run.output;

    const auto zip = ReadZip(reportPath);
    ASSERT_TRUE(zip.readable) << zip.error;
    EXPECT_TRUE(zip.allStored);
    // Stops here on a wrong count, since the next lines index both entries.
    ASSERT_EQ(zip.entries.size(), 2u);
    EXPECT_EQ(zip.entries[0].first, "Report.txt");
    EXPECT_EQ(zip.entries[1].first, "Probe.log");
    EXPECT_EQ(zip.entries[1].second, ReadFile(logPath));

    const std::string report = zip.Entry("Report.txt");
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. Only the year of the time is compared.
    EXPECT_EQ(report.rfind("Crash report\nApplication: Crash Probe\nVersion: 1.2.3\nTime: " + CurrentYear() + "-", 0),
              0u)
        << report;
    EXPECT_NE(report.find(c.cause), std::string::npos) << report;
    EXPECT_NE(report.find("Log: " + logPath.string() + "\n"), std::string::npos) << report;
    const auto backtrace = report.find("\nBacktrace:\n");
    ASSERT_NE(backtrace, std::string::npos) << report;
    // The search begins at the heading, so a mention of the program earlier in the report does not
    // count.
    EXPECT_NE(report.find("crash_probe(", backtrace), std::string::npos) << report;

    // The pre-error handler ran before the archive was written, and no part file is left.
    EXPECT_EQ(ReadFile(reportPath.string() + ".pre-error"), "called first");
    EXPECT_FALSE(std::filesystem::exists(reportPath.string() + ".tmp"));
  }
}

TEST_F(CrashHandler, ASnapshotOrAMissingLogLeavesTheReportAlone) {
  struct Case {
    std::string log;
    std::string failure;
    int exitCode;
    int signal;
    std::string cause;
  };
  // With "-" the probe sets no log path at all, while a missing log is still named in the report.
  // Neither adds a second archive entry. The -1 is ProbeRun's default, as that probe dies without
  // exiting.
  const Case cases[] = {
      {"-", "snapshot", 0, 0, "Snapshot of the running process\nLog: (none)\n"},
      {(dir / "missing.log").string(), "raise-SIGSEGV", -1, SIGSEGV, "Log: " + (dir / "missing.log").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    // An older archive under the name is replaced.
    WriteFile(reportPath, "an older archive");
    const auto run = RunProbe({reportPath.string(), c.log, c.failure});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_EQ(run.signal, c.signal) << run.output;
    const auto zip = ReadZip(reportPath);
    ASSERT_TRUE(zip.readable) << zip.error;
    ASSERT_EQ(zip.entries.size(), 1u);
    EXPECT_NE(zip.Entry("Report.txt").find(c.cause), std::string::npos) << zip.Entry("Report.txt");
  }
}

TEST_F(CrashHandler, GivesUpQuietlyWhenTheFolderCannotBeWritten) {
  WriteFile(dir / "a file", "not a folder");
  // One parent folder does not exist and the other is a regular file. The probe must still die of
  // its own fault, print nothing, and neither create the folder nor alter the file.
  const std::filesystem::path unwritable[] = {dir / "vanished" / "CrashReport_0.zip",
                                              dir / "a file" / "CrashReport_0.zip"};
  for (const auto& path : unwritable) {
    SCOPED_TRACE(path);
    const auto run = RunProbe({path.string(), logPath.string(), "null-write"});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, SIGSEGV);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "vanished"));
  }
  EXPECT_EQ(ReadFile(dir / "a file"), "not a folder");
}

// The fourth argument makes the pre-error handler itself fail, so the expected signal is that of
// the second failure: an exception alone ends in SIGABRT, but with a null-write in the handler it
// ends in SIGSEGV. The handler runs before the archive is written, so none may exist.
TEST_F(CrashHandler, AFaultInsideTheReporterEndsTheProcess) {
  struct Case {
    const char* preError;
    int signal;
  };
  const Case cases[] = {{"null-write", SIGSEGV}, {"abort", SIGABRT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preError);
    for (const char* failure : {"null-write", "exception"}) {
      SCOPED_TRACE(failure);
      const auto run = RunProbe({reportPath.string(), logPath.string(), failure, c.preError});
      ASSERT_FALSE(run.timedOut);
      EXPECT_EQ(run.signal, c.signal) << run.output;
      EXPECT_FALSE(std::filesystem::exists(reportPath));
    }
  }
}

}  // namespace
