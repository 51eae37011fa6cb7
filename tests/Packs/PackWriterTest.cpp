/*
 * Builds packs in a temporary folder and reads them back with minizip, a reader independent of the
 * pack code. The first tests drive CPackWriter directly: Open, then the entries, then Close. The
 * PackBuilder tests work a level higher, where CollectPackFiles turns disk paths into a list of
 * named files and BuildPack reads those files and writes the pack. That gap between listing and
 * reading is what the failed-build test uses.
 */
#include <gtest/gtest.h>
#include <unzip.h>

#include <map>
#include <string>

#include "Packs/PackBuilder.h"
#include "Packs/PackNames.h"
#include "Packs/PackWriter.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

using namespace ORN::Pack;
using ORN::Test::ReadFile;
using ORN::Test::TempDir;
using ORN::Test::WriteFile;

struct SEntry {
  // The general purpose bits of the zip entry; bit 0 means encrypted.
  unsigned long flag = 0;
  std::string bytes;  // read by minizip itself; only for plain entries
};

// The entries of a zip file as minizip sees them.
std::map<std::string, SEntry> ReadZip(const std::filesystem::path& file) {
  std::map<std::string, SEntry> entries;
  unzFile zip = unzOpen64(file.c_str());
  // A file that cannot be opened looks like an empty pack, so callers check the number of entries
  // first.
  if (!zip) return entries;
  for (int result = unzGoToFirstFile(zip); result == UNZ_OK; result = unzGoToNextFile(zip)) {
    // Ample for the 36-character keys and the short plain names used here; minizip adds the
    // closing NUL only when the name is shorter than the buffer.
    char name[300];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    // Entries with the same name would share one element, so a duplicate shows as a size that is
    // too small.
    SEntry& entry = entries[name];
    entry.flag = info.flag;
    // Encrypted entries are listed but not read, as no password is given here; their bytes stay
    // empty.
    if ((info.flag & 1) == 0 && unzOpenCurrentFile(zip) == UNZ_OK) {
      char buffer[4096];
      int got;
      while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) entry.bytes.append(buffer, got);
      // minizip reports a CRC mismatch only on closing an entry that was read to its end, so the
      // result of the close counts as well.
      if (unzCloseCurrentFile(zip) != UNZ_OK || got < 0) entry.bytes = "<read error>";
    }
  }
  unzClose(zip);
  return entries;
}

TEST(PackWriter, WritesResourcesUnderTheirKeysAsStandardZipEntries) {
  TempDir dir;
  CPackWriter writer;
  ASSERT_TRUE(writer.Open(dir / "plain.pak", ""));
  ASSERT_TRUE(writer.AddResource("Data/A.png", std::string(2000, 'a')));
  ASSERT_TRUE(writer.AddResource("empty.txt", ""));
  // AddEntry keeps the name as given and takes its own password, while AddResource stores under
  // the key.
  ASSERT_TRUE(writer.AddEntry("raw/name.txt", "as named", ""));
  ASSERT_TRUE(writer.Close());
  const auto entries = ReadZip(dir / "plain.pak");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries.at(KeyOf("data/a.png")).bytes, std::string(2000, 'a'));
  EXPECT_EQ(entries.at(KeyOf("empty.txt")).bytes, "");
  EXPECT_EQ(entries.at("raw/name.txt").bytes, "as named");
  for (const auto& entry : entries) EXPECT_EQ(entry.second.flag & 1, 0u) << entry.first;
}

TEST(PackWriter, EncryptsEveryResourceOfAPackWithAPassword) {
  TempDir dir;
  CPackWriter writer;
  ASSERT_TRUE(writer.Open(dir / "locked.pak", "pw"));
  ASSERT_TRUE(writer.AddResource("one", "1"));
  ASSERT_TRUE(writer.AddResource("two", std::string(5000, '2')));
  ASSERT_TRUE(writer.Close());
  const auto entries = ReadZip(dir / "locked.pak");
  // Without this check an unreadable pack would pass, as the loop below would have nothing to look
  // at.
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& entry : entries) EXPECT_EQ(entry.second.flag & 1, 1u) << entry.first;
  // The same files make the same pack apart from the random encryption headers.
  ASSERT_TRUE(writer.Open(dir / "plain1.pak", ""));
  // The writer has been closed and opened again, so nothing of the previous pack may carry over
  // into this one.
  ASSERT_TRUE(writer.AddResource("one", "1"));
  ASSERT_TRUE(writer.Close());
  ASSERT_TRUE(writer.Open(dir / "plain2.pak", ""));
  ASSERT_TRUE(writer.AddResource("one", "1"));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(ReadFile(dir / "plain1.pak"), ReadFile(dir / "plain2.pak"));
}

TEST(PackWriter, ReportsMisuseAndFailures) {
  TempDir dir;
  CPackWriter writer;
  EXPECT_FALSE(writer.AddResource("a", "b"));
  EXPECT_FALSE(writer.Close());
  CPackWriter missingFolder;
  // Open does not create missing parent folders.
  EXPECT_FALSE(missingFolder.Open(dir / "no/such/folder/x.pak", ""));
  EXPECT_NE(missingFolder.Error().find("cannot create"), std::string::npos);
}

class PackBuilder : public ::testing::Test {
 protected:
  bool Collect(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& skip = {}) {
    // Cleared so that a message found afterwards comes from this call.
    error_.clear();
    return CollectPackFiles(dir_ / "game", sources, skip, &files_, &error_);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& file : files_) names.push_back(file.name);
    return names;
  }

  TempDir dir_;
  std::vector<SPackFile> files_;
  std::string error_;
};

TEST_F(PackBuilder, CollectsFilesInNameOrderRelativeToTheRoot) {
  // Data.pak lies in a collected folder but is passed as the file to skip, as a pack must not
  // swallow itself.
  for (const char* name : {"assets/b.txt", "assets/Sub/c.txt", "assets/A.txt", "assets/Data.pak", "other.txt"}) {
    WriteFile(dir_ / "game" / name, name);
  }
  WriteFile(dir_ / "game/assets/Caf\xC3\xA9.txt", "accent");  // UTF-8 on disk
  // b.txt is reached twice, through its folder and by its own path, yet is listed once.
  ASSERT_TRUE(Collect({dir_ / "game/assets", dir_ / "game/other.txt", dir_ / "game/assets/b.txt"},
                      dir_ / "game/assets/Data.pak"))
      << error_;
  // The order is by byte value with case kept, so capitals come before small letters: A, C, S,
  // then b. The two UTF-8 bytes C3 A9 have become the single Windows-1252 byte E9.
  const std::vector<std::string> expected = {"assets/A.txt", "assets/Caf\xE9.txt", "assets/Sub/c.txt", "assets/b.txt",
                                             "other.txt"};
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(files_.front().file, dir_ / "game/assets/A.txt");
}

TEST_F(PackBuilder, RefusesWhatCannotBeNamedInAPack) {
  WriteFile(dir_ / "game/assets/x.txt", "x");
  WriteFile(dir_ / "outside.txt", "o");
  EXPECT_FALSE(Collect({dir_ / "outside.txt"}));
  EXPECT_NE(error_.find("not inside the root"), std::string::npos) << error_;
  EXPECT_FALSE(Collect({dir_ / "game/missing"}));
  EXPECT_NE(error_.find("no such file"), std::string::npos) << error_;
  // Differs from x.txt only in case, so both get one key. This needs a file system that tells the
  // two names apart.
  WriteFile(dir_ / "game/assets/X.TXT", "X");
  EXPECT_FALSE(Collect({dir_ / "game/assets"}));
  EXPECT_NE(error_.find("same pack entry"), std::string::npos) << error_;
  // Removes the clash, so the next refusal can only come from the new name.
  std::filesystem::remove(dir_ / "game/assets/X.TXT");
  WriteFile(dir_ / "game/assets/\xE6\x97\xA5.txt", "kanji");
  EXPECT_FALSE(Collect({dir_ / "game/assets"}));
  EXPECT_NE(error_.find("Windows-1252"), std::string::npos) << error_;
}

TEST_F(PackBuilder, AFailedBuildLeavesTheOldPack) {
  WriteFile(dir_ / "game/assets/a.txt", "a");
  WriteFile(dir_ / "game/assets/b.txt", "b");
  ASSERT_TRUE(Collect({dir_ / "game/assets"}));
  WriteFile(dir_ / "out.pak", "old pack");
  // The file vanishes after it was listed, so the build fails on its second file, when a.txt has
  // already had its turn.
  std::filesystem::remove(dir_ / "game/assets/b.txt");
  std::string error;
  EXPECT_FALSE(BuildPack(dir_ / "out.pak", files_, "pw", true, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(dir_ / "out.pak"), "old pack");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.pak.tmp"));
  // A file far larger than any game file is refused unread.
  ORN::Test::MakeSparseFile(dir_ / "game/assets/b.txt");
  EXPECT_FALSE(BuildPack(dir_ / "out.pak", files_, "pw", true, &error));
  // The sizes are 64 GiB and 1 GiB.
  EXPECT_EQ(error, "cannot read " + (dir_ / "game/assets/b.txt").string() +
                       ": File too large: 68719476736 bytes, more than the 1073741824 bytes such a file may hold");
  EXPECT_EQ(ReadFile(dir_ / "out.pak"), "old pack");

  // The old list still serves, as it holds paths and the contents are read during the build. The
  // empty password lets ReadZip see the bytes.
  WriteFile(dir_ / "game/assets/b.txt", "b");
  ASSERT_TRUE(BuildPack(dir_ / "out.pak", files_, "", true, &error)) << error;
  const auto entries = ReadZip(dir_ / "out.pak");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.at(KeyOf("assets/a.txt")).bytes, "a");
  EXPECT_EQ(entries.at(KeyOf("assets/b.txt")).bytes, "b");
}

}  // namespace
