// The crash reporter's zip writer, read back with minizip.

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "System/CrashArchive.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipContents.h"

namespace {

using ORN::System::CCrashArchive;
using ORN::Test::ReadZip;
using ORN::Test::TempDir;
using ORN::Test::WriteFile;

class CrashArchive : public ::testing::Test {
 protected:
  TempDir dir;
  // Initialised from dir, so it must stay declared after it. The archive comes last and is
  // therefore destroyed before the directory.
  std::filesystem::path path = dir / "archive.zip";
  // Large: it holds its copy buffer.
  std::unique_ptr<CCrashArchive> archive = std::make_unique<CCrashArchive>();
};

TEST_F(CrashArchive, EntriesWrittenInEveryWayReadBack) {
  const std::string big(100000, 'q');  // more than one copy buffer
  WriteFile(dir / "source.txt", "skipped part|" + big);

  ASSERT_TRUE(archive->Create(path.c_str(), 0, 0x21));
  ASSERT_TRUE(archive->BeginEntry("written.txt"));
  ASSERT_TRUE(archive->Write("hello ", 6));
  // Straight into the descriptor, as writers that take one do.
  ASSERT_EQ(write(archive->Descriptor(), "world", 5), 5);
  ASSERT_TRUE(archive->EndEntry());

  ASSERT_TRUE(archive->BeginEntry("empty"));
  ASSERT_TRUE(archive->EndEntry());

  const int source = open((dir / "source.txt").c_str(), O_RDONLY);
  ASSERT_GE(source, 0);
  // Moves past the 13 bytes of "skipped part|"; CopyFrom starts at the descriptor's current
  // position, not at the start of the file.
  ASSERT_EQ(lseek(source, 13, SEEK_SET), 13);
  ASSERT_TRUE(archive->BeginEntry("copied.log"));
  // The limit is far above the 100000 bytes left, and reaching the end of the source first still
  // counts as success.
  EXPECT_TRUE(archive->CopyFrom(source, 1000000));
  ASSERT_TRUE(archive->EndEntry());
  close(source);

  ASSERT_TRUE(archive->Finish());
  const auto zip = ReadZip(path);
  ASSERT_TRUE(zip.readable) << zip.error;
  EXPECT_TRUE(zip.allStored);
  ASSERT_EQ(zip.entries.size(), 3u);
  EXPECT_EQ(zip.entries[0].first, "written.txt");
  EXPECT_EQ(zip.entries[0].second, "hello world");
  EXPECT_EQ(zip.entries[1].first, "empty");
  EXPECT_EQ(zip.entries[1].second, "");
  EXPECT_EQ(zip.entries[2].first, "copied.log");
  EXPECT_EQ(zip.entries[2].second, big);
}

TEST_F(CrashArchive, CopiesNoMoreThanTheLimit) {
  WriteFile(dir / "source.txt", "0123456789");
  const int source = open((dir / "source.txt").c_str(), O_RDONLY);
  ASSERT_GE(source, 0);
  ASSERT_TRUE(archive->Create(path.c_str(), 0, 0x21));
  ASSERT_TRUE(archive->BeginEntry("part"));
  // Stopping at the limit is a success too, although 6 of the 10 bytes stay uncopied.
  EXPECT_TRUE(archive->CopyFrom(source, 4));
  ASSERT_TRUE(archive->Finish());  // ends the open entry
  close(source);
  EXPECT_EQ(ReadZip(path).Entry("part"), "0123");
}

TEST_F(CrashArchive, MisuseFailsInsteadOfWritingABrokenArchive) {
  EXPECT_FALSE(archive->Create((dir / "missing" / "archive.zip").c_str(), 0, 0x21));
  EXPECT_FALSE(archive->BeginEntry("x"));
  EXPECT_FALSE(archive->Finish());

  ASSERT_TRUE(archive->Create(path.c_str(), 0, 0x21));
  EXPECT_FALSE(archive->Write("x", 1));  // no entry open
  // Create succeeded here, so it is the refused Write that makes Finish fail: one failed call
  // spoils the whole archive.
  EXPECT_FALSE(archive->Finish());

  // A new Create on the same object and path clears the earlier failure, so each kind of misuse
  // starts afresh.
  ASSERT_TRUE(archive->Create(path.c_str(), 0, 0x21));
  for (int i = 0; i < CCrashArchive::kMaxEntries; ++i) {
    ASSERT_TRUE(archive->BeginEntry(("e" + std::to_string(i)).c_str()));
    ASSERT_TRUE(archive->EndEntry());
  }
  // Exactly kMaxEntries entries fit. The refused one fails the archive even though those before it
  // were ended properly.
  EXPECT_FALSE(archive->BeginEntry("one too many"));
  EXPECT_FALSE(archive->Finish());

  ASSERT_TRUE(archive->Create(path.c_str(), 0, 0x21));
  // A name of kNameCapacity characters is already too long; it is refused, not shortened.
  EXPECT_FALSE(archive->BeginEntry(std::string(CCrashArchive::kNameCapacity, 'n').c_str()));
  EXPECT_FALSE(archive->Finish());
}

}  // namespace
