// The choice of the storage folder and the write probe, on real folders.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "System/Utilities/StoragePath.h"
#include "tests/System/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

using namespace ORN::SystemUtilities;
using std::filesystem::path;

std::size_t Entries(const path& folder) {
  std::size_t count = 0;
  for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it) ++count;
  return count;
}

class StorageFolders : public ::testing::Test {
 protected:
  enum Kind {
    Writable,
    Missing,  // the special folder cannot be had at all
    Blocked,  // the folder exists, but its sub-path cannot be made (a file stands in the way)
  };

  // Points one XDG variable at a folder of the given kind; the special folder is made
  // on demand, as for a new user.
  void Prepare(const char* variable, const std::string& name, Kind kind) { Prepare(dir.Path(), variable, name, kind); }
  void Prepare(const path& base, const char* variable, const std::string& name, Kind kind) {
    const path folder = base / name;
    switch (kind) {
      case Writable: environment.Set(variable, folder.string()); break;
      case Missing:
        // Relative values are to be ignored, and there is no home folder to fall back on.
        environment.Set(variable, "not/absolute");
        break;
      case Blocked:
        ORN::Test::WriteFile(folder / "Studio", "a file where the studio folder should be");
        environment.Set(variable, folder.string());
        break;
    }
  }

  void SetUp() override { environment.Clear("HOME"); }

  ORN::Test::TempDir dir;
  ORN::Test::ScopedEnvironment environment;
  const path subPath = "Studio/Game/Release/";
};

TEST_F(StorageFolders, FirstWritableCandidateInOrder) {
  struct Case {
    Kind roaming, common, local, fallback;
    const char* expected;  // the folder (below the temp folder) that is chosen, or null: throws
  };
  const Case cases[] = {
      {Writable, Writable, Writable, Writable, "roaming/Studio/Game/Release/"},
      {Blocked, Writable, Writable, Writable, "common/Studio/Game/Release/"},
      {Missing, Writable, Writable, Writable, "common/Studio/Game/Release/"},
      {Blocked, Blocked, Writable, Writable, "local/Studio/Game/Release/"},
      {Missing, Missing, Missing, Writable, "fallback/"},
      {Blocked, Missing, Blocked, Writable, "fallback/"},
      {Blocked, Blocked, Blocked, Blocked, nullptr},
      {Missing, Missing, Missing, Blocked, nullptr},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(index));
    ORN::Test::TempDir caseDir;
    Prepare(caseDir.Path(), "XDG_DATA_HOME", "roaming", c.roaming);
    Prepare(caseDir.Path(), "XDG_DATA_DIRS", "common", c.common);
    Prepare(caseDir.Path(), "XDG_STATE_HOME", "local", c.local);
    path fallback = caseDir / "fallback/";
    if (c.fallback == Blocked) {
      ORN::Test::WriteFile(caseDir / "fallback", "a file");
      fallback = caseDir / "fallback/inside/";
    }
    if (c.expected) {
      const path chosen = GetStoragePath(subPath, fallback);
      EXPECT_EQ(chosen, caseDir / c.expected);
      EXPECT_TRUE(std::filesystem::is_directory(chosen));
      EXPECT_EQ(Entries(chosen), 0u) << "the probe file is removed";
    } else {
      try {
        GetStoragePath(subPath, fallback);
        ADD_FAILURE() << "no writable folder, yet no error";
      } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot create any storage path. The game is terminating.");
      }
    }
    ++index;
  }
}

TEST_F(StorageFolders, AFolderThatCannotBeHadIsNeverTheCurrentFolder) {
  // The current folder is writable; with no special folder at all the fallback is taken,
  // and nothing is written into the current folder on the way.
  Prepare("XDG_DATA_HOME", "roaming", Missing);
  Prepare("XDG_DATA_DIRS", "common", Missing);
  Prepare("XDG_STATE_HOME", "local", Missing);
  const path current = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const path chosen = GetStoragePath(subPath, dir / "fallback/");
  std::filesystem::current_path(current);
  EXPECT_EQ(chosen, dir / "fallback/");
  EXPECT_EQ(Entries(dir.Path()), 1u);  // the fallback folder alone
}

TEST_F(StorageFolders, AReadOnlyRoamingFolderIsPassedOver) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "running as root, where permission bits do not stop writes; the blocked cases above "
                    "cover the same path with a file in the way";
  }
  Prepare("XDG_DATA_HOME", "roaming", Writable);
  Prepare("XDG_DATA_DIRS", "common", Writable);
  std::filesystem::create_directories(dir / "roaming" / subPath);
  chmod((dir / "roaming" / subPath).c_str(), 0555);
  EXPECT_EQ(GetStoragePath(subPath, dir / "fallback/"), dir / "common" / subPath);
  chmod((dir / "roaming" / subPath).c_str(), 0755);
}

TEST_F(StorageFolders, SpecialFolderPathsAreMadeAndStayBelowTheirFolder) {
  Prepare("XDG_DATA_HOME", "roaming", Writable);
  EXPECT_EQ(GetSpecialFolderPath(ESpecialFolder::RoamingAppData, "a/b"), dir / "roaming/a/b");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "roaming/a/b"));
  EXPECT_EQ(GetSpecialFolderPath(ESpecialFolder::RoamingAppData, "/etc/escape"), dir / "roaming/etc/escape");
  Prepare("XDG_STATE_HOME", "local", Missing);
  EXPECT_EQ(GetSpecialFolderPath(ESpecialFolder::LocalAppData, "a/b"), path());
  // The special folder itself cannot be made: a file stands where it should be.
  ORN::Test::WriteFile(dir / "file", "x");
  environment.Set("XDG_DATA_HOME", (dir / "file/share").string());
  EXPECT_EQ(GetSpecialFolderPath(ESpecialFolder::RoamingAppData, "a"), path());
}

TEST_F(StorageFolders, EnsureFolderMakesThePath) {
  EXPECT_EQ(EnsureFolder(dir / "x/y/z"), dir / "x/y/z");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "x/y/z"));
  EXPECT_EQ(EnsureFolder(dir / "x/y/z"), dir / "x/y/z");
}

TEST(WriteProbe, WritableFoldersOnly) {
  ORN::Test::TempDir dir;
  EXPECT_TRUE(IsFolderWritable(dir.Path()));
  EXPECT_EQ(Entries(dir.Path()), 0u);
  EXPECT_FALSE(IsFolderWritable(dir / "missing"));
  EXPECT_FALSE(IsFolderWritable(path()));
  ORN::Test::WriteFile(dir / "file", "x");
  EXPECT_FALSE(IsFolderWritable(dir / "file"));
}

TEST(WriteProbe, AFileThatStaysEmptyIsNoWritableFolder) {
  // The file can be made, but nothing can be written into it.
  ORN::Test::TempDir dir;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit none = saved;
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  const bool writable = IsFolderWritable(dir.Path());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(writable);
  EXPECT_EQ(Entries(dir.Path()), 0u) << "the empty probe file is removed too";
}

}  // namespace
