// The desktop helpers for scripts, without an engine: the desktop's size, the user-data
// folder and the documents folder are the test's own.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <set>

#include "Engine/ExtraContentHelpers.h"
#include "Packs/PackWriter.h"
#include "Scripting/ScriptManager.h"
#include "tests/Helpers/FileTestSupport.h"
#include "tests/System/ScopedEnvironment.h"
#include "tests/support/FileModes.h"
#include "tests/support/KilledWork.h"

namespace {

namespace Extras = ORN::ExtraContentHelpers;
using ORN::Test::EntriesOf;
using ORN::Test::ModeOf;
using ORN::Test::ReadFile;
using ORN::Test::WriteFile;
namespace fs = std::filesystem;

// Every file below the folder, relative to it.
std::set<std::string> FilesBelow(const fs::path& folder) {
  // The result is an ordered set, so comparisons don't depend on the order in which the file
  // system lists entries. Folders are left out, which means an empty folder goes unnoticed by the
  // tests that compare this set.
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
  }
  return files;
}

// An ASSERT in here ends only this helper, not the test that called it. With compress set to false
// the bytes of an entry stand in the archive as given, which lets a test find them and damage
// them.
void WriteZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries,
              bool compress = true) {
  fs::create_directories(file.parent_path());
  ORN::Pack::CPackWriter zip;
  ASSERT_TRUE(zip.Open(file, ""));
  for (const auto& [name, bytes] : entries) ASSERT_TRUE(zip.AddEntry(name, bytes, "", compress));
  ASSERT_TRUE(zip.Close());
}

// Each row is width, height and the expected suffix. The border between the two pictures is the
// midpoint of 4:3 and 16:10, (1.333 + 1.6) / 2 = 1.467. 1320x900 is exactly that, and the tie goes
// to the 4:3 picture. A side of 0 gives no ratio, so the suffix is empty.
TEST(WallpaperChoice, FollowsTheDesktopsShape) {
  struct {
    int width, height;
    const char* suffix;
  } const cases[] = {
      {1280, 1024, "_1024x768.jpg"},  // 1.25
      {1024, 768, "_1024x768.jpg"},
      {768, 1024, "_1024x768.jpg"},   // portrait
      {1920, 1080, "_1280x800.jpg"},  // about 1.78
      {1440, 900, "_1280x800.jpg"},   // 1.6
      {2560, 1080, "_1280x800.jpg"},
      {1320, 900, "_1024x768.jpg"},   // as far from 4:3 as from 16:10
      {0, 0, ""},
      {1280, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Extras::ChooseWallpaperSuffix(c.width, c.height), c.suffix) << c.width << "x" << c.height;
  }
}

// Gives each test its own user-data and documents folders below the temporary folder of the base
// fixture. The paths are built from the base's dir while the object is constructed; only the
// user-data folder is then made on disk.
class ExtraContent : public ORN::Test::FileHelpersTest {
 protected:
  void SetUp() override {
    FileHelpersTest::SetUp();
    fs::create_directories(userData);  // the engine makes it at start
  }
  fs::path userData = dir / "UserData";
  // SetUp does not make this folder, so a save into it also has to create it.
  fs::path documents = dir / "Documents";
  fs::path wallpaper = userData / "Wallpaper.jpg";
  // The path without suffix or extension: InstallWallpaper appends the chosen suffix to it. It is
  // a string so that the suffix joins the file name instead of becoming a further path component.
  std::string picture = (dir / "Extras/Sunset").string();
};

// 1280x1024 is 1.25 and takes the 4:3 picture; 1920x1080 is 1.78 and takes the 16:10 one. Both
// land under the same name, so the second call has to overwrite the first copy.
TEST_F(ExtraContent, WallpaperCopyIsReplacedOnTheSecondCall) {
  WriteFile(picture + "_1024x768.jpg", "four by three");
  WriteFile(picture + "_1280x800.jpg", "sixteen by ten");
  Extras::InstallWallpaper(picture, 1280, 1024, userData);
  EXPECT_EQ(ReadFile(wallpaper), "four by three");
  Extras::InstallWallpaper(picture, 1920, 1080, userData);
  EXPECT_EQ(ReadFile(wallpaper), "sixteen by ten");
  // The desktop itself cannot be told: said plainly each time.
  const std::string failure =
      "Error:   " + wallpaper.generic_string() +
      " - can't set the desktop wallpaper: this desktop offers programs no common way to set it.\n";
  const std::string log = Log();
  const std::size_t first = log.find(failure);
  ASSERT_NE(first, std::string::npos) << log;
  // Searching on from just past the first match proves that the message was logged by both calls,
  // not once for the two.
  EXPECT_NE(log.find(failure, first + 1), std::string::npos) << log;
  // The message about the desktop reads as an error in the log but is not counted as a failure.
  EXPECT_EQ(failures, 0);
}

TEST_F(ExtraContent, WallpaperFromAPack) {
  // Nothing is written to disk under this name, so the picture can come only from the pack.
  // 1440x900 is exactly 1.6, hence the _1280x800 suffix.
  packs.Add("Extras/Packed_1280x800.jpg", "packed picture");
  Extras::InstallWallpaper("Extras/Packed", 1440, 900, userData);
  EXPECT_EQ(ReadFile(wallpaper), "packed picture");
}

TEST_F(ExtraContent, AMissingPictureKeepsTheOlderWallpaper) {
  WriteFile(wallpaper, "older");
  // No picture was written, so the source is missing. The older wallpaper survives only if the
  // target is left alone until the source has been found.
  Extras::InstallWallpaper(picture, 1280, 1024, userData);
  EXPECT_EQ(ReadFile(wallpaper), "older");
  EXPECT_TRUE(Reported(picture + "_1024x768.jpg - source file doesn't exists.")) << Log();
  EXPECT_NE(Log().find(" - can't set the desktop wallpaper: "), std::string::npos) << "offered all the same";
}

TEST_F(ExtraContent, ADesktopWithoutShapeFailsTheCheckAndCopiesThePlainPath) {
  WriteFile(picture, "no suffix");
  // A height of 0 gives an empty suffix. The check reports it but does not stop the call, which
  // goes on with the picture's path and nothing appended.
  Extras::InstallWallpaper(picture, 1280, 0, userData);
  EXPECT_TRUE(Reported("Assertion failed: (!suffix.empty()) ")) << Log();
  EXPECT_EQ(ReadFile(wallpaper), "no suffix");
}

TEST_F(ExtraContent, WallpaperWithoutAUserDataFolderIsRefused) {
  WriteFile(picture + "_1024x768.jpg", "four by three");
  Extras::InstallWallpaper(picture, 1024, 768, fs::path());
  EXPECT_TRUE(Reported(picture + " - can't make the wallpaper: there is no user-data folder.")) << Log();
  // Joining an empty folder path with the file name would give a relative path, so a copy made in
  // spite of the refusal would turn up in the current directory.
  EXPECT_FALSE(fs::exists("Wallpaper.jpg"));
}

TEST_F(ExtraContent, DocumentsCopyGoesToTheXdgDocumentsFolder) {
  ORN::Test::ScopedEnvironment environment;
  // SaveResourceIntoMyDocumetsFolder takes no folder, so the variable must be set before the first
  // save. SaveIntoFolder, used by the tests further down, is handed the folder directly.
  environment.Set("XDG_DOCUMENTS_DIR", documents.string());
  WriteFile(dir / "Extras/Guide.txt", "guide");
  packs.Add("Extras/Packed.txt", "packed");
  // The folder is made when missing; names may lead into subfolders, with either separator.
  Extras::SaveResourceIntoMyDocumetsFolder((dir / "Extras/Guide.txt").string(), "Guide.txt");
  // On Linux a backslash is an ordinary character in a file name. The expected Game/Strategy
  // Guide.txt shows that it is turned into a separator first.
  Extras::SaveResourceIntoMyDocumetsFolder((dir / "Extras/Guide.txt").string(), "Game\\Strategy Guide.txt");
  Extras::SaveResourceIntoMyDocumetsFolder("Extras/Packed.txt", "./Game/Packed.txt");
  EXPECT_EQ(FilesBelow(documents), (std::set<std::string>{"Guide.txt", "Game/Strategy Guide.txt", "Game/Packed.txt"}));
  EXPECT_EQ(ReadFile(documents / "Game/Strategy Guide.txt"), "guide");
  EXPECT_EQ(ReadFile(documents / "Game/Packed.txt"), "packed");
  // A second save overwrites.
  WriteFile(dir / "Extras/Guide.txt", "second edition");
  Extras::SaveResourceIntoMyDocumetsFolder((dir / "Extras/Guide.txt").string(), "Guide.txt");
  EXPECT_EQ(ReadFile(documents / "Guide.txt"), "second edition");
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(ExtraContent, AMissingResourceWritesNothing) {
  WriteFile(documents / "Guide.zip", "the player's own file");
  // The name ends in .zip and a file already stands under it, so a call that went on after the
  // missing source would take the player's file for the archive to unpack.
  Extras::SaveIntoFolder(dir / "Extras/Missing.zip", "Guide.zip", documents);
  EXPECT_TRUE(Reported((dir / "Extras/Missing.zip").generic_string() + " - source file doesn't exists.")) << Log();
  EXPECT_EQ(ReadFile(documents / "Guide.zip"), "the player's own file") << "neither replaced nor unpacked";
}

TEST_F(ExtraContent, AZipNameIsUnpackedAndTheArchiveRemoved) {
  // The entry ending in a slash stands for a folder and has no bytes. The targets below end in
  // .ZIP and .Zip, so the extension has to be recognised whatever its case.
  WriteZip(dir / "Extras/Bonus.zip", {{"Bonus/", ""}, {"Bonus/Art/one.txt", "one"}, {"two.txt", "two"}});
  packs.Add("Extras/Packed.zip", ReadFile(dir / "Extras/Bonus.zip"));
  Extras::SaveIntoFolder(dir / "Extras/Bonus.zip", "Bonus.ZIP", documents);
  EXPECT_EQ(FilesBelow(documents), (std::set<std::string>{"Bonus/Art/one.txt", "two.txt"}));
  EXPECT_EQ(ReadFile(documents / "Bonus/Art/one.txt"), "one");
  // Out of a pack, and into a subfolder: the contents still go to the documents folder.
  fs::remove_all(documents);
  // The subfolder in the name says only where the archive itself is put. Its entries are unpacked
  // from the documents folder down, so nothing is expected below Extras.
  Extras::SaveIntoFolder("Extras/Packed.zip", "Extras/Packed.Zip", documents);
  EXPECT_EQ(FilesBelow(documents), (std::set<std::string>{"Bonus/Art/one.txt", "two.txt"}));
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(ExtraContent, AFailedExtractionKeepsTheArchive) {
  WriteFile(dir / "Extras/Broken.zip", "not an archive");
  // The second entry climbs one level out of Documents, so it would land in dir/outside.txt, the
  // path checked below.
  WriteZip(dir / "Extras/Climbing.zip", {{"fine.txt", "fine"}, {"../outside.txt", "escaped"}});
  Extras::SaveIntoFolder(dir / "Extras/Broken.zip", "Broken.zip", documents);
  Extras::SaveIntoFolder(dir / "Extras/Climbing.zip", "Climbing.zip", documents);
  EXPECT_EQ(ReadFile(documents / "Broken.zip"), "not an archive");
  // The archive that is kept must be the complete copy, byte for byte, so that the player can
  // still open it with another tool.
  EXPECT_EQ(ReadFile(documents / "Climbing.zip"), ReadFile(dir / "Extras/Climbing.zip"));
  EXPECT_FALSE(fs::exists(dir / "outside.txt"));
  EXPECT_TRUE(Reported((documents / "Broken.zip").generic_string() +
                       " - archive can't be unpacked; it stays in the documents folder."))
      << Log();
  EXPECT_TRUE(Reported((documents / "Climbing.zip").generic_string() +
                       " - archive can't be unpacked; it stays in the documents folder."))
      << Log();
}

// An archive unpacked where the player keeps other files: each entry replaces its own file
// only, whatever else stands beside it, and reports success only with everything out.
TEST_F(ExtraContent, UnpackingTouchesNothingButTheArchivesFiles) {
  // Serves as content and as marker: the run of 4096 equal bytes is easy to find in the stored
  // archive, and only the case that holds it gets damaged.
  const std::string damagedData(4096, 'd');
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::pair<std::string, std::string>> playersFiles;
    bool unpacked;
    std::set<std::string> files;  // below the documents folder afterwards, the archive aside
  };
  // The first two cases fail if an entry is written by way of a fixed name such as its own plus
  // .tmp: that would overwrite the player's readme.txt.tmp, or the data.tmp just unpacked. In the
  // third, the good entry stays, the damaged one leaves no file, and the archive is kept.
  const Case cases[] = {
      {"a file of the player's beside an entry", {{"readme.txt", "new"}}, {{"readme.txt.tmp", "the player's"}}, true,
       {"readme.txt", "readme.txt.tmp"}},
      {"an entry named like another's old temporary file", {{"data.tmp", "first"}, {"data", "second"}}, {}, true,
       {"data", "data.tmp"}},
      {"a damaged entry after a good one", {{"data.tmp", "first"}, {"data", damagedData}}, {}, false,
       {"Bundle.zip", "data.tmp"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(documents);
    for (const auto& [name, bytes] : c.playersFiles) WriteFile(documents / name, bytes);
    const fs::path zip = dir / "Extras/Bundle.zip";
    // Stored, not compressed: otherwise the search for the marker below would find nothing and the
    // damaged case would run on an intact archive.
    WriteZip(zip, c.entries, false);
    std::string bytes = ReadFile(zip);
    const std::size_t data = bytes.find(damagedData);
    if (data != std::string::npos) {
      bytes[data + 10] = 'x';  // stored as it is: the checksum no longer matches
      WriteFile(zip, bytes);
    }
    // The failure count runs on through all cases, so each one is judged by whether it added to
    // it.
    const int failuresBefore = failures;
    Extras::SaveIntoFolder(zip, "Bundle.zip", documents);
    EXPECT_EQ(FilesBelow(documents), c.files) << c.what;
    EXPECT_EQ(failures == failuresBefore, c.unpacked) << c.what << Log();
    for (const auto& [name, content] : c.playersFiles) EXPECT_EQ(ReadFile(documents / name), content) << c.what;
    for (const auto& [name, content] : c.entries) {
      // Skips entries that are not expected to come out, such as the damaged one, whose file must
      // not exist.
      if (c.files.count(name) && content != damagedData) {
        EXPECT_EQ(ReadFile(documents / name), content) << c.what;
      }
    }
  }

  // A link named like an old temporary file does not take the bytes where it points.
  fs::remove_all(documents);
  WriteFile(dir / "Elsewhere/outside.txt", "outside");
  fs::create_directories(documents);
  // Opening this name for writing would follow the link and change outside.txt, so the unpacking
  // has to choose a temporary name that is not yet taken.
  fs::create_symlink(dir / "Elsewhere/outside.txt", documents / "readme.txt.tmp");
  WriteZip(dir / "Extras/Readme.zip", {{"readme.txt", "new"}});
  Extras::SaveIntoFolder(dir / "Extras/Readme.zip", "Readme.zip", documents);
  EXPECT_EQ(ReadFile(documents / "readme.txt"), "new");
  EXPECT_FALSE(fs::is_symlink(documents / "readme.txt"));
  EXPECT_TRUE(fs::is_symlink(documents / "readme.txt.tmp"));
  EXPECT_EQ(ReadFile(dir / "Elsewhere/outside.txt"), "outside");
}

// A link standing under a copy's name, in the documents folder or as the wallpaper, is
// replaced by the copy, which gets the usual mode: what the link leads to outside keeps
// what it had, and so does a file's other name.
TEST_F(ExtraContent, ACopyReplacesALinkUnderItsNameAndNeverWritesThroughIt) {
  // Fixes the mode of newly made files whatever the user's own setting: 0666 without the bits of
  // 022 is 0644, the value expected below.
  const ORN::Test::CUmask umask(022);
  WriteFile(dir / "Extras/Guide.txt", "guide");
  WriteFile(picture + "_1024x768.jpg", "four by three");
  packs.Add("Extras/Packed.txt", "packed");
  struct Copy {
    const char* what;
    fs::path target;
    std::function<void()> make;
    std::string bytes;
  };
  // The order matters: Guide.txt is copied while Documents has no Game folder yet, and the check
  // of the folder's entries expects the copy alone.
  const Copy copies[] = {
      {"a documents copy", documents / "Guide.txt",
       [&] { Extras::SaveIntoFolder(dir / "Extras/Guide.txt", "Guide.txt", documents); }, "guide"},
      {"a documents copy out of a pack", documents / "Game/Packed.txt",
       [&] { Extras::SaveIntoFolder("Extras/Packed.txt", "Game/Packed.txt", documents); }, "packed"},
      {"the wallpaper", wallpaper, [&] { Extras::InstallWallpaper(picture, 1280, 1024, userData); }, "four by three"},
  };
  enum class Standing { Link, LinkToNothing, SecondName };
  const std::pair<Standing, const char*> standings[] = {{Standing::Link, "a link to a private file"},
                                                        {Standing::LinkToNothing, "a link to nothing"},
                                                        {Standing::SecondName, "a private file's second name"}};
  for (const Copy& copy : copies) {
    for (const auto& [standing, what] : standings) {
      ORN::Test::TempDir elsewhere;
      const fs::path letter = elsewhere / "letter.txt";
      WriteFile(letter, "the player's letter");
      fs::permissions(letter, fs::perms::owner_read | fs::perms::owner_write);
      fs::create_directories(copy.target.parent_path());
      // Clears what the previous round left, since a link can't be created under a name in use. It
      // removes a link itself, never the file it points to.
      fs::remove(copy.target);
      if (standing == Standing::Link) fs::create_symlink(letter, copy.target);
      if (standing == Standing::LinkToNothing) fs::create_symlink(elsewhere / "nothing.txt", copy.target);
      // A hard link works only within one file system, so the temporary folder and the copy's
      // folder have to share one.
      if (standing == Standing::SecondName) fs::create_hard_link(letter, copy.target);

      copy.make();
      EXPECT_FALSE(fs::is_symlink(copy.target)) << copy.what << " over " << what;
      EXPECT_EQ(ReadFile(copy.target), copy.bytes) << copy.what << " over " << what;
      // A second name is an ordinary file with a mode of its own, and the copy that replaces it
      // keeps that 0600. A symbolic link has no such mode to pass on, so the copy gets 0644.
      EXPECT_EQ(ModeOf(copy.target), standing == Standing::SecondName ? 0600u : 0644u) << copy.what << " over " << what;
      EXPECT_EQ(ReadFile(letter), "the player's letter") << copy.what << " over " << what;
      EXPECT_EQ(ModeOf(letter), 0600u) << copy.what << " over " << what;
      // Writing through the link to nothing would have created nothing.txt here.
      EXPECT_EQ(EntriesOf(elsewhere.Path()), std::set<std::string>{"letter.txt"}) << copy.what << " over " << what;
      EXPECT_EQ(EntriesOf(copy.target.parent_path()), std::set<std::string>{copy.target.filename().string()})
          << copy.what << " over " << what;
    }
  }
  EXPECT_EQ(failures, 0) << Log();
}

// Players quit by killing the game, whenever: a copy cut short anywhere leaves the older
// copy or the new one whole, and readers meanwhile see one or the other. What the cut copy
// leaves is gone at the next.
TEST_F(ExtraContent, ACopyCutShortLeavesNoPartWrittenFile) {
  // One MiB of a single letter each: a shortened copy or a mixture of the two equals neither
  // edition, and the size gives the kill time to land inside a copy.
  const std::string editions[] = {std::string(1 << 20, 'a'), std::string(1 << 20, 'b')};
  WriteFile(dir / "Extras/First.bin", editions[0]);
  WriteFile(dir / "Extras/Second.bin", editions[1]);
  const fs::path copy = documents / "Guide.bin";
  Extras::SaveIntoFolder(dir / "Extras/First.bin", "Guide.bin", documents);
  ASSERT_EQ(ReadFile(copy), editions[0]);
  // Even runs write the second edition and odd runs the first, so successive runs change the
  // content.
  const auto copyAgain = [&](int run) {
    Extras::SaveIntoFolder(dir / (run % 2 == 0 ? "Extras/Second.bin" : "Extras/First.bin"), "Guide.bin", documents);
    return true;
  };
  for (int round = 1; round <= 12; ++round) {
    // A few whole copies first; then the copy is read while the next one runs, a different
    // number of times each round, so that the kill comes at a different point.
    const auto readings = [&] {
      for (int reading = 0; reading < round % 4; ++reading) {
        const std::string read = ReadFile(copy);
        EXPECT_TRUE(read == editions[0] || read == editions[1]) << "round " << round << ": " << read.size() << " bytes";
      }
    };
    // The number of whole copies is 1 to 3 and the number of readings 0 to 3. Over twelve rounds
    // each pairing comes up once: round 5, for example, has 5 % 3 + 1 = 3 copies and 5 % 4 = 1
    // reading.
    EXPECT_TRUE(ORN::Test::KillInTheMiddleOfWork(copyAgain, round % 3 + 1, readings)) << "round " << round;
    const std::string left = ReadFile(copy);
    EXPECT_TRUE(left == editions[0] || left == editions[1]) << "round " << round << ": " << left.size() << " bytes";
    // The same limit holds in the twelfth round as in the first, so leftovers of cut copies must
    // not pile up.
    EXPECT_LE(EntriesOf(documents).size(), 2u) << "round " << round;  // the copy and one cut copy at most
  }
  Extras::SaveIntoFolder(dir / "Extras/Second.bin", "Guide.bin", documents);
  EXPECT_EQ(ReadFile(copy), editions[1]);
  EXPECT_EQ(EntriesOf(documents), std::set<std::string>{"Guide.bin"});
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(ExtraContent, NamesThatLeaveTheDocumentsFolderAreRefused) {
  const fs::path source = dir / "Extras/Guide.txt";
  WriteFile(source, "guide");
  // The target lies one level below Documents, so a name that climbs out of it still lands inside
  // dir, where the last check would see it.
  const fs::path inner = documents / "Inner";
  fs::create_directories(inner);
  // Besides climbing and absolute paths, these are names without a file part, names with a drive,
  // and one with a zero byte. The last needs its length of 9 given, or the string would end after
  // "nul".
  const std::string names[] = {
      "",
      (dir / "absolute.txt").string(),
      "/absolute.txt",
      "../climb.txt",
      "Game/../../climb.txt",
      "..\\climb.txt",
      "Game\\..\\..\\climb.txt",
      "..",
      ".",
      "Game/",
      "C:\\drive.txt",
      "C:drive.txt",
      std::string("nul\0l.txt", 9),
  };
  int expectedFailures = 0;
  for (const std::string& name : names) {
    Extras::SaveIntoFolder(source, name, inner);
    // The count goes up by exactly one for each name, so a refusal is neither silent nor reported
    // twice.
    EXPECT_EQ(failures, ++expectedFailures) << name;
    EXPECT_TRUE(Reported(name + " - can't save into the documents folder: the name must stay inside it.")) << name;
  }
  EXPECT_EQ(FilesBelow(dir.Path()), std::set<std::string>{"Extras/Guide.txt"});
}

TEST_F(ExtraContent, ScriptsReachTheThreeFunctions) {
  ORN::Test::ScopedEnvironment environment;
  environment.Set("XDG_DOCUMENTS_DIR", documents.string());
  WriteFile(dir / "Extras/Guide.txt", "guide");
  ORN::CScriptManager scripts({{"ExtraContentHelpers", &Extras::Register}});
  scripts.RegisterScriptApi();
  // The first two functions are only looked up, not called; the third is called below, and its
  // copy shows that the binding passes both arguments on.
  scripts.DoString("assert(type(SetSystemWallpaper) == 'function' and type(SetSystemScreenSaver) == 'function')");
  scripts.DoString("SaveResourceIntoMyDocumetsFolder('" + (dir / "Extras/Guide.txt").string() + "', 'Saved.txt')");
  EXPECT_EQ(ReadFile(documents / "Saved.txt"), "guide");
}

}  // namespace
