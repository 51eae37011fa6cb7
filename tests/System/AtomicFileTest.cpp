// Files written whole through a temporary file of the writer's own beside them: whatever
// else lies in the folder stays as it is, two writers never share a temporary file, what a
// killed writer leaves behind is cleared by the next write of the same file, and a file
// saved over keeps its permissions.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "System/AtomicFile.h"
#include "System/TemporaryFile.h"
#include "tests/support/FileModes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ORN::System::CAtomicFileWriter;
using ORN::System::WriteFileAtomically;
using ORN::Test::EntriesOf;
using ORN::Test::ModeOf;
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

// A settings file or profile that its owner made private stays private through every save;
// a new file, or one that replaces a link, gets the mode a plain create gives; and nobody
// else can read the bytes while they are written.
TEST(AtomicFile, AFileSavedOverKeepsItsPermissions) {
  enum class Standing { Nothing, File, LinkToOutside, HardLinkToOutside };
  struct Case {
    const char* what;
    mode_t umask;
    Standing standing;  // under the target's name before the save
    mode_t existing;    // the mode of the file standing there or linked to
    mode_t saved;
  };
  const Case cases[] = {
      {"a new file", 022, Standing::Nothing, 0, 0644},
      {"a new file, under a umask that lets the group write", 002, Standing::Nothing, 0, 0664},
      {"a new file, under a private umask", 077, Standing::Nothing, 0, 0600},
      {"a private file", 022, Standing::File, 0600, 0600},
      {"a file for the group", 022, Standing::File, 0640, 0640},
      {"a file everyone may write, whatever the umask", 077, Standing::File, 0666, 0666},
      {"a program", 022, Standing::File, 0755, 0755},
      {"a read-only file", 022, Standing::File, 0444, 0444},
      {"a set-id program: the permissions only", 022, Standing::File, 06755, 0755},
      {"a link to a private file elsewhere: replaced, not followed", 022, Standing::LinkToOutside, 0600, 0644},
      {"a link to a public file elsewhere", 077, Standing::LinkToOutside, 0666, 0600},
      {"a private file's second name", 022, Standing::HardLinkToOutside, 0600, 0600},
  };
  for (const Case& c : cases) {
    TempDir dir, elsewhere;
    const fs::path target = dir / "profile.save";
    const fs::path outside = elsewhere / "outside";
    WriteFile(outside, "elsewhere");
    fs::permissions(outside, static_cast<fs::perms>(c.existing));
    if (c.standing == Standing::File) {
      WriteFile(target, "old");
      fs::permissions(target, static_cast<fs::perms>(c.existing));
    } else if (c.standing == Standing::LinkToOutside) {
      fs::create_symlink(outside, target);
    } else if (c.standing == Standing::HardLinkToOutside) {
      fs::create_hard_link(outside, target);
    }
    const ORN::Test::CUmask umask(c.umask);
    for (const char* save : {"first", "second"}) {
      CAtomicFileWriter file(target);
      ASSERT_TRUE(file.Write(save, std::string(save).size())) << c.what;
      const std::set<std::string> written = Others(dir.Path(), {"profile.save"});
      ASSERT_EQ(written.size(), 1u) << c.what;
      EXPECT_EQ(ModeOf(dir / *written.begin()), 0600u) << c.what << ": while it is written";
      ASSERT_TRUE(file.Commit()) << c.what;
      EXPECT_EQ(ModeOf(target), c.saved) << c.what << ", " << save << " save";
      EXPECT_EQ(ReadFile(target), save) << c.what;
    }
    EXPECT_FALSE(fs::is_symlink(target)) << c.what;
    EXPECT_EQ(ReadFile(outside), "elsewhere") << c.what;
    EXPECT_EQ(ModeOf(outside), c.existing) << c.what;
    EXPECT_EQ(EntriesOf(dir.Path()), std::set<std::string>{"profile.save"}) << c.what;
  }
}

// A copy of a file takes that file's permissions, so that a copy of a private file is no
// more open than it; what is not a regular file gives none.
TEST(AtomicFile, ACopyTakesThePermissionsOfWhatItCopies) {
  TempDir dir;
  const ORN::Test::CUmask umask(022);
  WriteFile(dir / "private", "p");
  fs::permissions(dir / "private", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(dir / "private", dir / "link");
  WriteFile(dir / "public copy", "older");
  fs::permissions(dir / "public copy", fs::perms::all);
  struct {
    const char* name;
    fs::path modeOf;
    bool replace;
    mode_t mode;
  } const cases[] = {
      {"new copy", dir / "private", false, 0600},
      {"public copy", dir / "private", true, 0600},
      {"copy of a link", dir / "link", false, 0644},
      {"copy of nothing", dir / "missing", false, 0644},
  };
  for (const auto& c : cases) {
    const fs::path copy = dir / c.name;
    EXPECT_TRUE(c.replace ? WriteFileAtomically(copy, std::string("copied"), c.modeOf)
                          : ORN::System::WriteNewFileAtomically(copy, "copied", c.modeOf))
        << c.name;
    EXPECT_EQ(ModeOf(copy), c.mode) << c.name;
    EXPECT_EQ(ReadFile(copy), "copied") << c.name;
  }
  EXPECT_EQ(ModeOf(dir / "private"), 0600u);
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
