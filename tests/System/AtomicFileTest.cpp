// Files written whole through a temporary file of the writer's own beside them: whatever
// else lies in the folder stays as it is, two writers never share a temporary file, and
// what a killed writer leaves behind is cleared by the next write of the same file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "System/AtomicFile.h"
#include "System/TemporaryFile.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ORN::System::CAtomicFileWriter;
using ORN::System::WriteFileAtomically;
using ORN::Test::EntriesOf;
using ORN::Test::ReadFile;
using ORN::Test::TempDir;
using ORN::Test::WriteFile;

// The entries that are not among the known ones: the writers' temporary files.
std::set<std::string> Others(const fs::path& folder, const std::set<std::string>& known) {
  std::set<std::string> others;
  for (const auto& name : EntriesOf(folder)) {
    if (!known.count(name)) others.insert(name);
  }
  return others;
}

// A child process that starts writing the file, writes a first piece of it, and is
// killed there.
void KillWhileWriting(const fs::path& target) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CAtomicFileWriter file(target);
    const std::string piece(4096, 'k');
    const bool wrote = file.Write(piece.data(), piece.size());
    const char report = wrote ? 'w' : 'f';
    if (write(ready[1], &report, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char report = 0;
  EXPECT_EQ(read(ready[0], &report, 1), 1);
  close(ready[0]);
  EXPECT_EQ(report, 'w');
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(AtomicFile, WhatLiesBesideTheTargetIsLeftAlone) {
  // Under the name "<target>.tmp", which is no name the writer takes.
  struct Case {
    const char* what;
    void (*make)(const fs::path& neighbour, const fs::path& outside);
    bool (*unchanged)(const fs::path& neighbour, const fs::path& outside);
  };
  const Case cases[] = {
      {"a file of the player's", [](const fs::path& n, const fs::path&) { WriteFile(n, "the player's"); },
       [](const fs::path& n, const fs::path&) { return ReadFile(n) == "the player's"; }},
      {"a link to a file elsewhere", [](const fs::path& n, const fs::path& o) { fs::create_symlink(o, n); },
       [](const fs::path& n, const fs::path& o) { return fs::read_symlink(n) == o && ReadFile(o) == "elsewhere"; }},
      {"a link to nothing", [](const fs::path& n, const fs::path& o) { fs::create_symlink(o.string() + "-x", n); },
       [](const fs::path& n, const fs::path& o) {
         return fs::read_symlink(n) == o.string() + "-x" && !fs::exists(o.string() + "-x");
       }},
      {"a folder", [](const fs::path& n, const fs::path&) { fs::create_directory(n); },
       [](const fs::path& n, const fs::path&) { return fs::is_directory(n) && fs::is_empty(n); }},
  };
  for (const Case& c : cases) {
    TempDir dir, elsewhere;
    const fs::path target = dir / "save.dat";
    const fs::path neighbour = dir / "save.dat.tmp";
    const fs::path outside = elsewhere / "outside";
    WriteFile(outside, "elsewhere");
    c.make(neighbour, outside);

    EXPECT_TRUE(WriteFileAtomically(target, std::string("first"))) << c.what;
    EXPECT_TRUE(WriteFileAtomically(target, std::string("second"))) << c.what;
    {
      CAtomicFileWriter dropped(target);  // never committed
      EXPECT_TRUE(dropped.IsOpen()) << c.what;
      EXPECT_TRUE(dropped.Write("dropped", 7)) << c.what;
    }
    {
      CAtomicFileWriter refused(target);
      EXPECT_TRUE(refused.Write("refused", 7)) << c.what;
      EXPECT_FALSE(refused.CommitWithoutReplacing()) << c.what;  // the target exists
    }
    EXPECT_EQ(ReadFile(target), "second") << c.what;
    EXPECT_TRUE(c.unchanged(neighbour, outside)) << c.what;
    EXPECT_EQ(EntriesOf(dir.Path()), (std::set<std::string>{"save.dat", "save.dat.tmp"})) << c.what;
    EXPECT_EQ(EntriesOf(elsewhere.Path()), std::set<std::string>{"outside"}) << c.what;
  }
}

TEST(AtomicFile, TwoWritersOfOneFileNeverShareTheirTemporaryFile) {
  TempDir dir;
  const fs::path target = dir / "profile.save";
  CAtomicFileWriter first(target);
  ASSERT_TRUE(first.Write("first, ", 7));
  EXPECT_TRUE(WriteFileAtomically(target, std::string("second")));
  EXPECT_EQ(ReadFile(target), "second");
  ASSERT_TRUE(first.Write("whole", 5));
  EXPECT_TRUE(first.Commit());
  EXPECT_EQ(ReadFile(target), "first, whole");
  EXPECT_EQ(EntriesOf(dir.Path()), std::set<std::string>{"profile.save"});
}

TEST(AtomicFile, WhatKilledWritersLeaveDoesNotPileUp) {
  TempDir dir;
  const fs::path target = dir / "profile.save";
  WriteFile(dir / "profile.save.tmp", "the player's");
  ASSERT_TRUE(WriteFileAtomically(target, std::string("saved")));
  // A writer of this process goes on through everything below.
  CAtomicFileWriter live(target);
  ASSERT_TRUE(live.Write("live", 4));
  const std::set<std::string> known = {"profile.save", "profile.save.tmp"};
  const std::set<std::string> liveOnly = Others(dir.Path(), known);
  ASSERT_EQ(liveOnly.size(), 1u);
  EXPECT_TRUE(ORN::System::IsTemporaryFileName(*liveOnly.begin())) << *liveOnly.begin();

  for (int kill = 1; kill <= 4; ++kill) {
    KillWhileWriting(target);
    // The killed writer's file, and the live one's; each new writer cleared the former.
    EXPECT_EQ(Others(dir.Path(), known).size(), 2u) << "after kill " << kill;
    EXPECT_EQ(ReadFile(target), "saved");
  }
  ASSERT_TRUE(live.Write(" and whole", 10));
  EXPECT_TRUE(live.Commit());
  EXPECT_EQ(ReadFile(target), "live and whole");

  ASSERT_TRUE(WriteFileAtomically(target, std::string("last")));
  EXPECT_EQ(EntriesOf(dir.Path()), known);
  EXPECT_EQ(ReadFile(target), "last");
  EXPECT_EQ(ReadFile(dir / "profile.save.tmp"), "the player's");
}

TEST(AtomicFile, NamesUpToTheLongestAFolderTakes) {
  TempDir dir;
  for (const std::size_t length : {1u, 200u, 229u, 230u, 254u, 255u}) {
    const fs::path target = dir / std::string(length, 'n');
    EXPECT_TRUE(WriteFileAtomically(target, std::string("bytes"))) << length;
    EXPECT_TRUE(WriteFileAtomically(target, std::string("again"))) << length;
    EXPECT_EQ(ReadFile(target), "again") << length;
    fs::remove(target);
    EXPECT_TRUE(fs::is_empty(dir.Path())) << length;
  }
}

TEST(AtomicFile, OnlyItsOwnNamesAreTakenForTemporaryFiles) {
  for (const char* name : {"save.dat.tmp", ".save.dat.tmp", "save.dat.0123456789abcdef.orn-tmp",
                           ".save.dat.0123456789abcdeX.orn-tmp", ".save.dat.0123456789abcde.orn-tmp",
                           ".save.dat.0123456789abcdef.orn-tmp.1", ".orn-tmp"}) {
    EXPECT_FALSE(ORN::System::IsTemporaryFileName(name)) << name;
  }
}

}  // namespace
