// Crash-report archive names and their rotation at start.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Engine/CrashReport.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::ReadFile;
using ORN::Test::TempDir;
using ORN::Test::WriteFile;

TEST(CrashReportNames, BaseEndsWithOneSeparator) {
  EXPECT_EQ(ORN::CrashReport::ArchiveBase("/data/Studio/Game/Release"), "/data/Studio/Game/Release/CrashReport_");
  EXPECT_EQ(ORN::CrashReport::ArchiveBase("/data/Studio/Game/Release/"), "/data/Studio/Game/Release/CrashReport_");
  // Backslashes come out as forward slashes, and the trailing one already counts as the separator,
  // so none is added.
  EXPECT_EQ(ORN::CrashReport::ArchiveBase("C:\\Users\\Game\\"), "C:/Users/Game/CrashReport_");
}

// Archives by number, each holding its own former number as text.
std::map<int, std::string> Archives(const std::filesystem::path& folder) {
  std::map<int, std::string> found;
  // Looking past 5, the highest number expected, makes an archive moved too far appear as an extra
  // entry.
  for (int n = 0; n <= 9; ++n) {
    const auto path = folder / ("CrashReport_" + std::to_string(n) + ".zip");
    // A folder bearing an archive's name is left out, which the failed-move test relies on for
    // number 5.
    if (std::filesystem::is_regular_file(path)) found[n] = ReadFile(path);
  }
  return found;
}

TEST(CrashReportRotation, MovesArchivesUpOnlyWhenArchiveZeroExists) {
  struct Case {
    const char* what;
    std::vector<int> present;
    std::map<int, std::string> after;
  };
  // With all six present, 4 replaces 5, so "was 5" is lost and number 0 becomes free. A gap moves
  // along with its neighbours: 0 and 2 become 1 and 3. Without archive 0, 2 stays put.
  const Case cases[] = {
      {"first run", {}, {}},
      {"all six",
       {0, 1, 2, 3, 4, 5},
       {{1, "was 0"}, {2, "was 1"}, {3, "was 2"}, {4, "was 3"}, {5, "was 4"}}},
      {"only archive 2", {2}, {{2, "was 2"}}},
      {"a gap", {0, 2}, {{1, "was 0"}, {3, "was 2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps one case's archives out of the next.
    TempDir dir;
    for (const int n : c.present) {
      WriteFile(dir / ("CrashReport_" + std::to_string(n) + ".zip"), "was " + std::to_string(n));
    }
    ORN::CrashReport::RotateArchives(ORN::CrashReport::ArchiveBase(dir.Path()));
    EXPECT_EQ(Archives(dir.Path()), c.after);
  }
}

TEST(CrashReportRotation, AMoveThatFailsIsSkipped) {
  TempDir dir;
  WriteFile(dir / "CrashReport_0.zip", "was 0");
  WriteFile(dir / "CrashReport_4.zip", "was 4");
  // A folder in the way of number 5 that a file cannot replace.
  WriteFile(dir / "CrashReport_5.zip" / "inside", "x");
  ORN::CrashReport::RotateArchives(ORN::CrashReport::ArchiveBase(dir.Path()));
  // Archive 4 keeps its number and content because 5 is blocked, yet 0 still moves to 1.
  EXPECT_EQ(Archives(dir.Path()), (std::map<int, std::string>{{1, "was 0"}, {4, "was 4"}}));
  EXPECT_EQ(ReadFile(dir / "CrashReport_5.zip" / "inside"), "x");
}

}  // namespace
