/*
 * Drives the process-wide log on a file in a temporary folder and reads the file back as text.
 * Setting the path opens a record with a header and a machine report, the level decides which
 * later lines are written, and closing adds the final lines. Error reports and failed assertions
 * go to the same log and then call the failure hook. Log, level and hook outlive a single test, so
 * the fixture puts them back each time.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::CLog;
using ORN::Test::ReadFile;
using ORN::Test::WriteFile;

// getline gives no extra entry for a final newline, so an empty last entry stands for a real blank
// line in the file.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class LogFile : public ::testing::Test {
 protected:
  // The hooks set by the tests refer to their local variables, so none may remain once a test has
  // ended.
  void TearDown() override {
    CLog::Instance().Close();
    CLog::Instance().SetLevel(5);
    ORN::SetFailureHook(nullptr);
  }
  std::string Text() { return ReadFile(dir / "Log.log"); }
  ORN::Test::TempDir dir;
};

TEST_F(LogFile, RecordOpensWithHeaderAndMachineReport) {
  CLog::Instance().SetFilePath(dir / "Log.log");
  CLog::Instance().Close();
  const auto lines = Lines(Text());
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], "New Record Started.");
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(System time: \d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)")))
      << lines[1];
  const char* labels[] = {"Computer name: ", "User info: ", "Operation System: ", "System language: ",
                          "System locale: ", "Processor: ", "Processor features: ", "Video: ", "Monitor: ",
                          "Resolutions: ", "DPI: ", "Memory: ", "Mouse: ", "Network: ", "File path: ",
                          "Resource path: "};
  for (int i = 0; i < 16; ++i) {
    // The report follows the title and the system time, hence the offset of 2. Each line starts
    // with ten characters of time, "hh:mm:ss: ", and the label comes right after.
    const std::string& line = lines[static_cast<std::size_t>(2 + i)];
    EXPECT_TRUE(std::regex_match(line.substr(0, 10), std::regex(R"(\d\d:\d\d:\d\d: )"))) << line;
    EXPECT_EQ(line.substr(10, std::string(labels[i]).size()), labels[i]);
  }
  EXPECT_EQ(lines[18].substr(10), "Info:    Log is closed.");
  EXPECT_EQ(lines[19].substr(10), std::string(74, '/'));
  // Two opening lines, 16 report lines, the closing message, the rule of slashes and a blank line
  // make 21.
  EXPECT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[20], "");
}

TEST_F(LogFile, KeepsTheNewestRecords) {
  struct Case {
    int existing;
    int after;  // records in the file once the new one is open
  };
  // At most 14 old records are kept, and the new one makes 15. Of 20 records, 0 to 5 are dropped
  // and record 6 becomes the first; with 14 or fewer nothing is lost.
  for (const Case c : {Case{20, 15}, Case{14, 15}, Case{3, 4}, Case{0, 1}}) {
    std::string old;
    for (int i = 0; i < c.existing; ++i) old += "New Record Started.\nrecord " + std::to_string(i) + "\n";
    WriteFile(dir / "Log.log", old);
    CLog::Instance().SetFilePath(dir / "Log.log");
    CLog::Instance().Close();
    const std::string text = Text();
    EXPECT_EQ(Count(text, "New Record Started."), c.after) << c.existing;
    if (c.existing == 20) {
      EXPECT_EQ(text.find("record 5\n"), std::string::npos);
      EXPECT_EQ(text.find("New Record Started.\nrecord 6\n"), 0u);  // the oldest kept comes first
    }
  }
}

// Of a log far longer than any that is kept, only the newest part is read, and kept from
// the first record, or else the first whole line, that begins in it.
TEST_F(LogFile, OfALogFarTooLongTheNewestPartIsKept) {
  struct Case {
    const char* end;
    const char* kept;
  };
  const Case cases[] = {
      {"a record begun before\nNew Record Started.\nold\nNew Record Started.\nnewest\n",
       "New Record Started.\nold\nNew Record Started.\nnewest\n"},
      {"a line begun before\nthe last line\n", "the last line\n"},
  };
  for (const Case& c : cases) {
    // The huge file ends with c.end, whose first line runs on from the filler before it and so has
    // no beginning of its own. The first case is kept from the next record title. The second has
    // no title and is kept from its next line.
    ORN::Test::MakeSparseFile(dir / "Log.log", ORN::Test::kHugeFileSize, c.end);
    CLog::Instance().SetFilePath(dir / "Log.log");
    CLog::Instance().Close();
    // The size is asserted before Text() loads the file, so a log that was not cut down is never
    // read whole.
    ASSERT_LT(std::filesystem::file_size(dir / "Log.log"), 100000u);
    const std::string text = Text();
    // rfind with position 0 can match only at the start, so this tests that the kept part comes
    // first and the new record directly after it.
    EXPECT_EQ(text.rfind(std::string(c.kept) + "New Record Started.\nSystem time: ", 0), 0u) << text.substr(0, 200);
  }
}

TEST_F(LogFile, LevelsSelectTheLines) {
  struct Case {
    int level;
    const char* expected;  // which of D, I, W, E are written
  };
  // A line is written when the level reaches its own number: 1 for errors, 2 for warnings, 3 for
  // info and 4 for debug. Level 5 adds nothing here, and 0 silences all four.
  for (const Case c : {Case{5, "DIWE"}, Case{4, "DIWE"}, Case{3, "IWE"}, Case{2, "WE"}, Case{1, "E"}, Case{0, ""}}) {
    // Old records are kept on opening, so lines from the previous round would be found again if
    // the file stayed.
    std::filesystem::remove(dir / "Log.log");
    CLog& log = CLog::Instance();
    log.SetFilePath(dir / "Log.log");
    log.SetLevel(c.level);
    log.Debug("d-line");
    log.Info("i-line");
    log.Warning("w-line");
    log.Error("e-line");
    const std::string text = Text();
    std::string written;
    if (text.find("Debug:   d-line") != std::string::npos) written += "D";
    if (text.find("Info:    i-line") != std::string::npos) written += "I";
    if (text.find("Warning: w-line") != std::string::npos) written += "W";
    if (text.find("Error:   e-line") != std::string::npos) written += "E";
    EXPECT_EQ(written, c.expected) << "level " << c.level;
    log.Close();
  }
}

TEST_F(LogFile, NothingIsWrittenBeforeAPathIsSet) {
  // The log is shared by the whole process, so it is closed first in case an earlier test left it
  // open.
  CLog::Instance().Close();
  CLog::Instance().Error("dropped");  // no file: nothing happens
  EXPECT_FALSE(CLog::Instance().IsOpen());
}

TEST_F(LogFile, ErrorReportsNameTheSourceAndCallTheHook) {
  CLog::Instance().SetFilePath(dir / "Log.log");
  int hooks = 0;
  ORN::SetFailureHook([&] { ++hooks; });
  ORN_REPORT_ERROR("something broke");
  // This must stay directly below the report, since the expected line number is counted back from
  // here.
  const int line = __LINE__ - 1;
  ORN_ASSERT(1 + 1 == 3, "arithmetic");
  ORN_ASSERT(true, "never");
  const std::string text = Text();
  EXPECT_NE(text.find("Error:   tests/Log/LogTest(" + std::to_string(line) + "): something broke\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("): Assertion failed: (1 + 1 == 3) arithmetic\n"), std::string::npos);
  // The report and the failed assertion call the hook once each, and the assertion that holds does
  // not. A failed assertion does not stop the program, or the lines after it would not run.
  EXPECT_EQ(hooks, 2);
}

TEST_F(LogFile, AnErrorInsideTheHookDoesNotRecurse) {
  CLog::Instance().SetFilePath(dir / "Log.log");
  int hooks = 0;
  ORN::SetFailureHook([&] {
    ++hooks;
    // This report is logged but must not call the hook again, or the two would call each other
    // without end.
    ORN_REPORT_ERROR("from the hook");
  });
  ORN_REPORT_ERROR("first");
  ORN_REPORT_ERROR("second");
  // Two calls show that the block on nested calls is lifted once the hook returns: the second
  // outer report reaches it again.
  EXPECT_EQ(hooks, 2);
  EXPECT_EQ(Count(Text(), "from the hook"), 2);
}

}  // namespace
