/*
 * Checks the file helpers against a real temporary folder and against packed entries held in
 * memory, so that a name can be found on disk, in a pack, or in neither. Files are prepared and
 * inspected with the test support's own plain reads and writes, so a conversion made by a helper
 * cannot hide itself. The tests also pin down how each kind of failure is told: reads and writes
 * log it and return an empty or false result, a copy with no source goes through the failure hook
 * too, and refused disk copies and listings of a missing folder throw. Callers depend on these
 * differences, so a change to one of them is a change of behaviour.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "Helpers/DirectoryListing.h"
#include "Helpers/FileContent.h"
#include "Helpers/FileCopy.h"
#include "Helpers/FileExistence.h"
#include "Helpers/FileScriptForms.h"
#include "tests/Helpers/FileTestSupport.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SpecialFiles.h"

namespace {

namespace FS = ORN::FS;
using ORN::Test::FileHelpersTest;
using ORN::Test::ReadFile;
using ORN::Test::WriteFile;

// Forward slashes are the form used both for pack keys and for paths in log messages, so one
// spelling serves for adding entries and for matching the log.
std::string Generic(const std::filesystem::path& path) { return path.generic_string(); }

TEST_F(FileHelpersTest, ExistenceOnDiskAndInPacks) {
  WriteFile(dir / "assets/a.txt", "a");
  // Added to the pack alone; there is no such file on disk, which is what separates the lookups
  // below.
  packs.Add(Generic(dir / "packed/b.txt"), "b");
  EXPECT_TRUE(FS::IsFileExists(dir / "assets/a.txt"));
  EXPECT_TRUE(FS::IsFileExists(dir / "assets"));  // folders count
  EXPECT_TRUE(FS::IsFileExistsRaw(Generic(dir / "assets/a.txt")));

  EXPECT_TRUE(FS::IsFileExists(dir / "packed/b.txt"));
  // The raw check asks the disk alone, while the other two fall back on the packs.
  EXPECT_FALSE(FS::IsFileExistsRaw(Generic(dir / "packed/b.txt")));
  EXPECT_TRUE(FS::IsFileExistsAnsi(Generic(dir / "packed/b.txt")));
  // The pack layer gets the generic form, whatever separators the caller used.
  EXPECT_TRUE(FS::IsFileExistsAnsi(Generic(dir.Path()) + "\\packed\\b.txt"));

  EXPECT_FALSE(FS::IsFileExists(dir / "missing.txt"));
  EXPECT_FALSE(FS::IsFileExistsRaw(Generic(dir / "missing.txt")));
}

TEST_F(FileHelpersTest, RawExistenceTakesWindows1252Names) {
  // On disk the accented letter is UTF-8, two bytes; the caller passes the single byte 0xE9. The
  // names match only if the helper converts before it asks the system.
  WriteFile(dir / std::filesystem::u8path(u8"caf\u00E9.txt"), "x");
  EXPECT_TRUE(FS::IsFileExistsRaw(Generic(dir.Path()) + "/caf\xE9.txt"));
}

TEST_F(FileHelpersTest, PathCaseIsExactForEveryPathThisFileSystemFinds) {
  WriteFile(dir / "assets/Texture/a.png", "png");
  packs.Add("assets/Texture/b.png", "png");
  EXPECT_TRUE(FS::IsPathCaseExact(dir / "assets/Texture/a.png"));
  EXPECT_TRUE(FS::IsPathCaseExact(dir / "assets/Texture/"));
  // ".." is not a name found in a folder's listing, so it must not be held against the path.
  EXPECT_TRUE(FS::IsPathCaseExact(dir / "assets/Texture/.."));
  // Paths that are not on disk are never faulted: a missing file, a packed one.
  EXPECT_TRUE(FS::IsPathCaseExact(dir / "assets/texture/a.png"));
  EXPECT_TRUE(FS::IsPathCaseExact("assets/Texture/b.png"));
}

TEST_F(FileHelpersTest, TextModeReadsCrLfAsLfAndBinaryModeReadsBytes) {
  // The explicit length is needed because of the zero inside. It also takes in the literal's
  // closing zero, so the data has 19 bytes and the last \r is followed by one more.
  const std::string bytes = std::string("one\r\ntwo\rthree\n\0\xFF\r", 19);
  WriteFile(dir / "t.txt", bytes);
  EXPECT_EQ(FS::ReadTextFile(dir / "t.txt", true), bytes);
  // One byte shorter, as there is one \r\n pair. A lone \r, a zero and 0xFF pass through text mode
  // unchanged.
  EXPECT_EQ(FS::ReadTextFile(dir / "t.txt"), std::string("one\ntwo\rthree\n\0\xFF\r", 18));
  WriteFile(dir / "empty.txt", "");
  // The old value shows that an empty file clears the output and still counts as a success; a
  // result left untouched would fail here.
  std::string content = "old";
  EXPECT_TRUE(FS::TryReadFile(dir / "empty.txt", false, &content));
  EXPECT_EQ(content, "");
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
}

TEST_F(FileHelpersTest, PackedFilesAreReadUnchangedEvenInTextMode) {
  packs.Add("Text/a.txt", "x\r\ny");
  packs.Add("Text/empty.txt", "");
  // Line ends are converted for files on disk, not for packed ones: \r\n survives even without the
  // binary flag.
  EXPECT_EQ(FS::ReadTextFile("Text/a.txt"), "x\r\ny");
  EXPECT_EQ(FS::ReadTextFile("Text\\a.txt", true), "x\r\ny");
  std::string content = "old";
  EXPECT_TRUE(FS::TryReadFile("Text/empty.txt", false, &content));
  EXPECT_EQ(content, "");
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
}

TEST_F(FileHelpersTest, ReadFailuresAreLoggedAndGiveNothing) {
  std::filesystem::create_directories(dir / "folder");
  // The index knows this entry but loading it fails, so the error must speak of the pack and not
  // of a missing file.
  packs.AddBroken("Text/broken.txt");
  // An empty string is also what an empty file gives; with this function the log alone tells the
  // two apart, while TryReadFile returns false.
  EXPECT_EQ(FS::ReadTextFile(dir / "missing.txt"), "");
  EXPECT_TRUE(LoggedError("Error. " + Generic(dir / "missing.txt") + " file doesn't exists.")) << Log();
  // A folder passes the existence check and is refused at the next step, with two lines: the
  // general one and the cause.
  EXPECT_EQ(FS::ReadTextFile(dir / "folder"), "");
  EXPECT_TRUE(LoggedError("Error. Can't open file for reading " + Generic(dir / "folder"))) << Log();
  EXPECT_TRUE(LoggedError(Generic(dir / "folder") + ": a folder, not a file")) << Log();
  // Only regular files are read: a named pipe is never waited on.
  ORN::Test::CNamedPipe pipe(dir / "pipe.txt");
  EXPECT_EQ(FS::ReadTextFile(pipe.Path()), "");
  EXPECT_FALSE(pipe.WasWaitedOn());
  EXPECT_TRUE(LoggedError("Error. Can't open file for reading " + Generic(pipe.Path()))) << Log();
  EXPECT_TRUE(LoggedError(Generic(pipe.Path()) + ": a named pipe, not a file")) << Log();
  // A file far larger than any game file is refused unread.
  ORN::Test::MakeSparseFile(dir / "huge.txt");
  // The limit is 1 GiB and the file claims 64 GiB, so the size has to be checked before any memory
  // is taken for the content.
  EXPECT_EQ(FS::ReadTextFile(dir / "huge.txt"), "");
  EXPECT_TRUE(LoggedError(Generic(dir / "huge.txt") +
                          ": File too large: 68719476736 bytes, more than the 1073741824 bytes such a file may hold"))
      << Log();
  std::string content;
  EXPECT_FALSE(FS::TryReadFile("Text/broken.txt", true, &content));
  EXPECT_TRUE(LoggedError("Error. Can't open file from pack for reading Text/broken.txt")) << Log();
  EXPECT_EQ(failures, 0);  // reads log only
}

TEST_F(FileHelpersTest, WritesReplaceTheWholeFile) {
  // Longer than what replaces it, so any old bytes left behind the new end would show.
  WriteFile(dir / "w.txt", "a much longer old content");
  EXPECT_TRUE(FS::WriteTextFile("one\ntwo\n", dir / "w.txt"));
  // Text mode writes \r\n for each \n, so 8 characters become 10 bytes; reading in text mode turns
  // them back.
  EXPECT_EQ(ReadFile(dir / "w.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(FS::ReadTextFile(dir / "w.txt"), "one\ntwo\n");
  const std::string bytes("a\nb\0\xFF", 5);
  // With the binary flag, \n stays one byte and the zero does not end the content: all 5 bytes
  // arrive.
  EXPECT_TRUE(FS::WriteTextFile(bytes, dir / "w.txt", true));
  EXPECT_EQ(ReadFile(dir / "w.txt"), bytes);
  EXPECT_EQ(FS::ListDirectory(dir.Path()), std::vector<std::string>{"w.txt"});  // no temporary left
}

TEST_F(FileHelpersTest, WriteIntoAMissingFolderFails) {
  EXPECT_FALSE(FS::WriteTextFile("x", dir / "no/such/folder/w.txt"));
  EXPECT_TRUE(LoggedError("Error. Can't open file for writing " + Generic(dir / "no/such/folder/w.txt"))) << Log();
  // The write must not create folders on the way, not even the first one of the path.
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST_F(FileHelpersTest, CopiesFromDiskAndOutOfPacks) {
  // A \r\n pair and a zero in the data would expose a copy that went through text mode or stopped
  // at the zero.
  const std::string bytes("pic\r\n\0\x89", 7);
  WriteFile(dir / "a.bin", bytes);
  WriteFile(dir / "out/old.bin", "old content that is longer");
  FS::CopyFile(dir / "a.bin", dir / "out/old.bin");
  EXPECT_EQ(ReadFile(dir / "out/old.bin"), bytes);

  packs.Add("Wallpapers/w_1024x768.jpg", bytes);
  // The source exists in the pack alone, so a copy done purely by the file system would not find
  // it.
  FS::DuplicateFile("Wallpapers/w_1024x768.jpg", dir / "out/Wallpaper.jpg");
  EXPECT_EQ(ReadFile(dir / "out/Wallpaper.jpg"), bytes);  // byte for byte
  EXPECT_EQ(failures, 0);
}

TEST_F(FileHelpersTest, CopyOfAMissingSourceWritesNothing) {
  FS::CopyFile(dir / "missing.jpg", dir / "copy.jpg");
  EXPECT_FALSE(std::filesystem::exists(dir / "copy.jpg"));
  EXPECT_TRUE(Reported(Generic(dir / "missing.jpg") + " - source file doesn't exists.")) << Log();
  // Unlike a failed read, a copy without a source is reported through the failure hook.
  EXPECT_EQ(failures, 1);
}

TEST_F(FileHelpersTest, CopyOfAnUnreadablePackEntryKeepsTheDestination) {
  packs.AddBroken("Wallpapers/w.jpg");
  WriteFile(dir / "Wallpaper.jpg", "the old picture");
  FS::CopyFile("Wallpapers/w.jpg", dir / "Wallpaper.jpg");
  // This holds only if the pack entry is read before the destination is opened for writing;
  // opening first would already have emptied the old picture.
  EXPECT_EQ(ReadFile(dir / "Wallpaper.jpg"), "the old picture");
  EXPECT_TRUE(LoggedError("Error. Can't open file from pack for reading Wallpapers/w.jpg")) << Log();
}

// What the system refuses raises the file-system error and leaves the destination as it
// was. A source that is not a regular file is refused, a pipe without waiting for a writer.
TEST_F(FileHelpersTest, RefusedDiskCopyRaisesTheFileSystemError) {
  WriteFile(dir / "a.bin", "a");
  WriteFile(dir / "out/old.bin", "old");
  std::filesystem::create_directories(dir / "folder");
  // Nothing ever writes to this pipe, so a plain open for reading would hang the test.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  const struct {
    const char* what;
    std::filesystem::path source;
    std::filesystem::path destination;
  } cases[] = {
      {"a missing folder", dir / "a.bin", dir / "no/folder/a.bin"},
      {"a folder as the source", dir / "folder", dir / "out/old.bin"},
      {"a pipe as the source", dir / "pipe", dir / "out/old.bin"},
      {"a folder as the destination", dir / "a.bin", dir / "folder"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(FS::CopyFile(c.source, c.destination), std::filesystem::filesystem_error) << c.what;
  }
  EXPECT_EQ(ReadFile(dir / "out/old.bin"), "old");
  // The exact listings catch what a refused copy could leave behind: a temporary file here, or a
  // newly made "no" folder in the one below.
  EXPECT_EQ(FS::ListDirectory(dir / "out"), std::vector<std::string>{"old.bin"});
  EXPECT_EQ(FS::ListDirectory(dir.Path()), (std::vector<std::string>{"a.bin", "folder", "out", "pipe"}));
  // A folder given as the destination is an error; the file is not put inside it under its own
  // name.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

// A large file is copied in pieces: the copy never holds the whole of it.
TEST_F(FileHelpersTest, ALargeCopyGoesInPieces) {
  // 64 MiB, or 67108864 bytes: large enough for a copy held in memory to stand out from ordinary
  // growth.
  constexpr std::uintmax_t kSize = 64ull << 20;
  const std::filesystem::path large = dir / "large.bin";
  WriteFile(large, "head");
  std::filesystem::resize_file(large, kSize - 4);  // zeros, which take no room on disk
  // The stream is a temporary and closes at the end of this statement, so the four bytes are on
  // file before the size is checked. They bring the length from kSize - 4 to kSize.
  std::ofstream(large, std::ios::binary | std::ios::app) << "tail";
  ASSERT_EQ(std::filesystem::file_size(large), kSize);

  const long growthKiB = ORN::Test::PeakGrowthInChild([&] {
    FS::CopyFile(large, dir / "copy.bin");
    return true;
  });
  // A negative value means that the measured run failed; it has to be ruled out before the
  // conversion to an unsigned type, where it would turn into a huge number.
  ASSERT_GE(growthKiB, 0) << "the copy failed";
  // The limit is 8 MiB; a copy that held the whole file would need about 64.
  EXPECT_LT(static_cast<std::uintmax_t>(growthKiB) * 1024, kSize / 8)
      << "the peak memory rose by " << growthKiB / 1024 << " MiB";
  ASSERT_EQ(std::filesystem::file_size(dir / "copy.bin"), kSize);
  std::ifstream copy(dir / "copy.bin", std::ios::binary);
  std::string head(4, '\0'), tail(4, '\0');
  copy.read(&head[0], 4);
  // Four bytes back from the end is where "tail" must start. With the size checked above, this
  // shows that the last piece arrived in its place.
  copy.seekg(-4, std::ios::end);
  copy.read(&tail[0], 4);
  EXPECT_EQ(head + tail, "headtail");
}

TEST_F(FileHelpersTest, RemoveTellsWhetherThePathIsGone) {
  WriteFile(dir / "f.txt", "x");
  WriteFile(dir / "full/f.txt", "x");
  std::filesystem::create_directories(dir / "empty");
  EXPECT_TRUE(FS::RemoveFile(dir / "f.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "f.txt"));
  EXPECT_TRUE(FS::RemoveFile(dir / "empty"));
  // The result tells whether the path is gone, not whether something was deleted, so a name that
  // never existed gives true.
  EXPECT_TRUE(FS::RemoveFile(dir / "never.txt"));
  // A folder with content is refused and its files stay; an empty one, as above, is removed.
  EXPECT_FALSE(FS::RemoveFile(dir / "full"));
  EXPECT_TRUE(std::filesystem::exists(dir / "full/f.txt"));
  // exists() follows a link and would call this one missing although it is there, so the helper
  // must act on the link itself. The check afterwards uses is_symlink for the same reason.
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
  EXPECT_TRUE(FS::RemoveFile(dir / "dangling"));
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "dangling"));
}

TEST_F(FileHelpersTest, ListingGivesNamesInNameOrder) {
  for (const char* name : {"b.txt", "A.txt", "a.txt", "sub/deep.txt", "c"}) WriteFile(dir / name, "x");
  WriteFile(dir / std::filesystem::u8path(u8"\u00E9.txt"), "x");
  // The order is by byte value: "A" (0x41) before "a" (0x61), and 0xE9 last. Names come back in
  // Windows-1252, one byte for the accented letter, and "sub" is listed without the file in it.
  const std::vector<std::string> expected = {"A.txt", "a.txt", "b.txt", "c", "sub", "\xE9.txt"};
  EXPECT_EQ(FS::ListDirectory(dir.Path()), expected);
  EXPECT_EQ(FS::ParseDirectory(Generic(dir.Path())), expected);
}

TEST_F(FileHelpersTest, ListingAMissingFolderRaisesTheFileSystemError) {
  // An exception, not an empty list, so that a missing folder cannot be taken for an empty one.
  EXPECT_THROW(FS::ListDirectory(dir / "missing"), std::filesystem::filesystem_error);
  EXPECT_THROW(FS::ParseDirectory(Generic(dir / "missing")), std::filesystem::filesystem_error);
}

}  // namespace
