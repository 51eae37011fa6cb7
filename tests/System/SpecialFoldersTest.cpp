/*
 * Checks which path each folder id gives for a chosen state of the environment. Each test first
 * sets or clears HOME and the XDG variables through a ScopedEnvironment, then asks
 * GetSpecialFolder, which reports failure as an empty path. Documents has one source more than the
 * others: its own variable, then the user-dirs.dirs file in the configuration directory, then a
 * default below HOME. The tests therefore also control XDG_CONFIG_HOME, to keep the machine's own
 * file out of the results.
 */
#include <gtest/gtest.h>

#include "System/SpecialFolders.h"
#include "tests/System/ScopedEnvironment.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::System::ESpecialFolder;
using ORN::System::GetSpecialFolder;
using std::filesystem::path;

TEST(SpecialFolders, FromTheXdgVariablesOrTheirDefaults) {
  struct Case {
    int folder;
    const char* variable;
    const char* value;  // null: unset
    const char* expected;
  };
  // A relative value counts as unset for a single folder, so "relative/path" gives the default
  // below HOME. In the XDG_DATA_DIRS list the first absolute entry wins: "relative:/second" gives
  // /second, but a list with none gives an empty path and not /usr/local/share. A trailing slash
  // is kept, since path comparison tells "/state/home/" from "/state/home". An unknown id gives an
  // empty path.
  const Case cases[] = {
      {ESpecialFolder::RoamingAppData, "XDG_DATA_HOME", "/data/home", "/data/home"},
      {ESpecialFolder::RoamingAppData, "XDG_DATA_HOME", nullptr, "/home/player/.local/share"},
      {ESpecialFolder::RoamingAppData, "XDG_DATA_HOME", "relative/path", "/home/player/.local/share"},
      {ESpecialFolder::LocalAppData, "XDG_STATE_HOME", "/state/home/", "/state/home/"},
      {ESpecialFolder::LocalAppData, "XDG_STATE_HOME", "", "/home/player/.local/state"},
      {ESpecialFolder::CommonAppData, "XDG_DATA_DIRS", "/first:/second", "/first"},
      {ESpecialFolder::CommonAppData, "XDG_DATA_DIRS", "relative:/second", "/second"},
      {ESpecialFolder::CommonAppData, "XDG_DATA_DIRS", nullptr, "/usr/local/share"},
      {ESpecialFolder::CommonAppData, "XDG_DATA_DIRS", "relative", ""},
      {ESpecialFolder::Documents, "XDG_DOCUMENTS_DIR", "/docs", "/docs"},
      {ESpecialFolder::Documents, "XDG_DOCUMENTS_DIR", nullptr, "/home/player/Documents"},
      {12345, "XDG_DATA_HOME", "/data/home", ""},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so that no variable set by one row reaches the next.
    ORN::Test::ScopedEnvironment environment;
    environment.Set("HOME", "/home/player");
    // With no user-dirs.dirs to find there, the Documents row without a variable has to reach the
    // default.
    environment.Set("XDG_CONFIG_HOME", "/nonexistent-config");
    if (c.value) environment.Set(c.variable, c.value);
    else environment.Clear(c.variable);
    EXPECT_EQ(GetSpecialFolder(c.folder), path(c.expected)) << c.variable << "=" << (c.value ? c.value : "(unset)");
  }
}

TEST(SpecialFolders, WithoutAHomeTheUserFoldersCannotBeHad) {
  ORN::Test::ScopedEnvironment environment;
  environment.Clear("HOME");
  for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME"}) {
    environment.Clear(name);
  }
  EXPECT_EQ(GetSpecialFolder(ESpecialFolder::RoamingAppData), path());
  EXPECT_EQ(GetSpecialFolder(ESpecialFolder::LocalAppData), path());
  EXPECT_EQ(GetSpecialFolder(ESpecialFolder::Documents), path());
}

TEST(SpecialFolders, DocumentsFromTheUserDirsFile) {
  ORN::Test::TempDir dir;
  ORN::Test::ScopedEnvironment environment;
  environment.Set("HOME", "/home/player");
  environment.Clear("XDG_DOCUMENTS_DIR");
  environment.Set("XDG_CONFIG_HOME", dir.Path().string());
  // The wanted entry comes after a comment and another folder's entry, and its $HOME has to be
  // replaced by the value set above.
  ORN::Test::WriteFile(dir / "user-dirs.dirs",
                       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(GetSpecialFolder(ESpecialFolder::Documents), path("/home/player/Dokumente"));
  ORN::Test::WriteFile(dir / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/papers\"\n");
  EXPECT_EQ(GetSpecialFolder(ESpecialFolder::Documents), path("/srv/papers"));
  // A value without quotes is not accepted, and the default is used as if the entry were absent.
  ORN::Test::WriteFile(dir / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=unquoted\n");
  EXPECT_EQ(GetSpecialFolder(ESpecialFolder::Documents), path("/home/player/Documents"));
  // Only a regular file is read: a named pipe is never waited on.
  std::filesystem::remove(dir / "user-dirs.dirs");
  // Opening a pipe for reading normally blocks until a writer comes, so a reader that did not
  // check the file type first could hang here.
  ORN::Test::CNamedPipe pipe(dir / "user-dirs.dirs");
  EXPECT_EQ(GetSpecialFolder(ESpecialFolder::Documents), path("/home/player/Documents"));
  EXPECT_FALSE(pipe.WasWaitedOn());
  // Nor is a file far larger than any such list.
  std::filesystem::remove(dir / "user-dirs.dirs");
  // The entry is a valid one, so /srv/papers as the result would show that the file had been read
  // after all.
  ORN::Test::MakeSparseFile(dir / "user-dirs.dirs", ORN::Test::kHugeFileSize, "XDG_DOCUMENTS_DIR=\"/srv/papers\"\n");
  EXPECT_EQ(GetSpecialFolder(ESpecialFolder::Documents), path("/home/player/Documents"));
}

}  // namespace
