/*
 * Tries the disk wrappers on real files in a temporary folder, then checks how the file helpers
 * get hold of the low-level engine. Without a living engine they leave none behind, and with one
 * they use it without ending it.
 */
#include <gtest/gtest.h>

#include "Helpers/FileContent.h"
#include "Helpers/FileExistence.h"
#include "Helpers/FileSystemWrappers.h"
#include "lle/LLE_Impl.h"
#include "tests/support/TempDir.h"

namespace {

namespace FS = ORN::FS;
using ORN::Test::TempDir;
using ORN::Test::WriteFile;

TEST(FileSystemWrappers, FoldersFilesAndRemoval) {
  TempDir dir;
  EXPECT_TRUE(FS::CreateFolders(dir / "a/b/c"));
  EXPECT_FALSE(FS::CreateFolder(dir / "a"));  // already there
  EXPECT_TRUE(FS::IsDirectory(dir / "a/b"));
  WriteFile(dir / "a/b/c/f.txt", "12345");
  EXPECT_EQ(FS::GetFileSize(dir / "a/b/c/f.txt"), 5u);
  EXPECT_TRUE(FS::IsRegularFile(dir / "a/b/c/f.txt"));
  EXPECT_FALSE(FS::IsDirectory(dir / "a/b/c/f.txt"));
  std::filesystem::create_symlink(dir / "a/b/c/f.txt", dir / "link");
  // The link points to a plain file, so the answer comes from the link itself and not from its
  // target.
  EXPECT_TRUE(FS::IsDirectory(dir / "link"));  // links count as folders
  FS::RenameFile(dir / "a/b/c/f.txt", dir / "g.txt");
  EXPECT_TRUE(FS::IsExistsOnDisk(dir / "g.txt"));
  EXPECT_FALSE(FS::IsExistsOnDisk(dir / "a/b/c/f.txt"));
  EXPECT_THROW(FS::RenameFile(dir / "none", dir / "other"), std::filesystem::filesystem_error);
  EXPECT_TRUE(FS::GetAbsolutePath("x").is_absolute());

  WriteFile(dir / "a/b/c/f.txt", "x");
  EXPECT_TRUE(FS::RemoveTree(dir / "a", true));
  EXPECT_FALSE(FS::IsExistsOnDisk(dir / "a"));
  // Removing a tree that is already gone counts as success, so callers need not check first.
  EXPECT_TRUE(FS::RemoveTree(dir / "a", true));
  WriteFile(dir / "d/e.txt", "x");
  EXPECT_TRUE(FS::RemoveTree(dir / "d", false));
  EXPECT_GT(FS::GetCurrentTimeSeconds(), 1600000000);
}

TEST(FileHelpersOnTheEngine, AskTheSharedLowLevelEngineAndLetItGo) {
  TempDir dir;
  WriteFile(dir / "a.txt", "a");
  // An engine left over from elsewhere would make the later null check meaningless, so the test
  // stops here if there is one.
  ASSERT_EQ(LLE_Impl::Instance(), nullptr);
  EXPECT_TRUE(FS::IsFileExists(dir / "a.txt"));
  EXPECT_FALSE(FS::IsFileExists(dir / "missing.txt"));
  EXPECT_EQ(FS::ReadTextFile(dir / "missing.txt"), "");
  EXPECT_EQ(LLE_Impl::Instance(), nullptr);
  // With an engine alive, the calls share it.
  LLE* lle = lleCreate();
  EXPECT_FALSE(FS::IsFileExists("Text/nowhere.txt"));
  // The helper must not give up the caller's hold on the engine, which is still released below.
  EXPECT_EQ(LLE_Impl::Instance(), lle);
  lle->Release();
}

}  // namespace
