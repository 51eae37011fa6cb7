/*
 * Exercises lleSettingsFile against real files in a temporary folder: each test puts some bytes on
 * disk, reads or writes a setting, then checks the result both through the getters and in the file
 * itself. Reads must fall back to the caller's default and leave the disk alone; repairs happen
 * only on a write. A write that meets a damaged file first keeps the old content under a
 * ".corrupt" name, numbered if that is taken, and a write that fails must leave the folder as it
 * was. Tests that read the log file back close the log first, while the others capture its text in
 * memory.
 */
#include <gtest/gtest.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <set>
#include <sstream>

#include "Log/Log.h"
#include "lle/lleSettingsFile.h"
#include "tests/support/FileLimits.h"
#include "tests/support/FileModes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogText.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::EntriesOf;
using ORN::Test::ReadFile;
using ORN::Test::WriteFile;

// Gives each test its own empty folder and a settings object already pointed at config.json in it.
// The file does not exist until a test or a setter creates it.
class SettingsFile : public ::testing::Test {
 protected:
  SettingsFile() { settings.SetPath((dir / "config.json").string()); }
  // Parses the file with boost directly instead of through the getters, so a fault shared by the
  // setters and getters cannot hide itself. It throws when the file is missing or is not valid
  // JSON, which fails the calling test.
  boost::property_tree::ptree Written() const {
    boost::property_tree::ptree tree;
    std::istringstream in(ReadFile(dir / "config.json"));
    boost::property_tree::read_json(in, tree);
    return tree;
  }
  // Declared before settings, so the folder is destroyed after it.
  ORN::Test::TempDir dir;
  lleSettingsFile settings;
};

TEST_F(SettingsFile, DefaultsWithoutFileOrKey) {
  lleSettingsFile none;
  EXPECT_EQ(none.GetInt("Layout", "x", 5), 5);
  none.SetInt("Layout", "x", 1);  // no path: nothing happens, nothing throws

  EXPECT_EQ(settings.GetInt("Layout", "x", 5), 5);  // no file yet
  // The number is stored as a JSON string, as the setters write it, and GetInt must convert it.
  WriteFile(dir / "config.json", R"({"Layout": {"y": "3"}})");
  EXPECT_EQ(settings.GetInt("Layout", "x", 5), 5);  // file without the key
  EXPECT_EQ(settings.GetInt("Layout", "y", 5), 3);
}

TEST_F(SettingsFile, WriteCreatesTheFileWithStringValues) {
  settings.SetInt("Layout", "x", 100);
  const auto tree = Written();
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree.get<std::string>("Layout.x"), "100");
  // The tree holds every value as text, so "100" and a bare 100 look alike in it. Only the raw
  // file shows that the value was written with quotes.
  EXPECT_NE(ReadFile(dir / "config.json").find("\"x\": \"100\""), std::string::npos);
  // No temporary file may stay behind after a successful write.
  EXPECT_FALSE(std::filesystem::exists(dir / "config.json.tmp"));
}

TEST_F(SettingsFile, ValuesRoundTripAndSectionsAccumulate) {
  settings.SetInt("Layout", "FullScreen", 0);
  settings.SetFloat("Configuration", "SoundVolume", 0.25f);
  // The byte 0xE9 on its own is not valid UTF-8, yet it must come back unchanged and must not make
  // the file unreadable to Written() below.
  settings.SetString("Configuration", "Name", "two words \xE9");
  settings.SetInt("Layout", "FullScreen", 1);  // replaces

  EXPECT_EQ(settings.GetInt("Layout", "FullScreen", 7), 1);
  EXPECT_FLOAT_EQ(settings.GetFloat("Configuration", "SoundVolume", 0.5f), 0.25f);
  // A float is kept as its shortest text, and 0.25 is exact in binary, so the string can be
  // compared literally.
  EXPECT_EQ(settings.GetString("Configuration", "SoundVolume", ""), "0.25");
  EXPECT_EQ(settings.GetString("Configuration", "Name", ""), "two words \xE9");
  const auto tree = Written();
  // Four writes leave two top-level sections: later writes join the existing section instead of
  // adding a second one of the same name.
  EXPECT_EQ(tree.size(), 2u);
}

TEST_F(SettingsFile, UnconvertibleOrMalformedGivesTheDefault) {
  // Three ways to fail a conversion: no number at all, a number with trailing text, which must not
  // be taken as 12, and a section where a value is expected.
  WriteFile(dir / "config.json", R"({"Layout": {"x": "abc", "y": "12abc", "z": {"deep": "1"}}})");
  EXPECT_EQ(settings.GetInt("Layout", "x", 4), 4);
  EXPECT_EQ(settings.GetInt("Layout", "y", 4), 4);
  EXPECT_EQ(settings.GetInt("Layout", "z", 4), 4);
  EXPECT_FLOAT_EQ(settings.GetFloat("Layout", "x", 0.5f), 0.5f);

  // The last is nested deeper than the reader could follow without overflowing the stack.
  for (const std::string& broken : {std::string(), std::string("{"), std::string("not json at all"),
                                    std::string("{\"Layout\": [1, 2"), "{\"Layout\": " + std::string(200000, '[')}) {
    WriteFile(dir / "config.json", broken);
    // The message is cut to 20 characters because the last input is over 200000 long.
    EXPECT_EQ(settings.GetInt("Layout", "x", 9), 9) << broken.substr(0, 20);
  }
}

TEST_F(SettingsFile, WriteIntoAMalformedFileSetsItAsideAndKeepsOnlyTheNewValue) {
  ORN::Test::TempDir logDir;
  ORN::CLog::Instance().SetFilePath(logDir / "Log.log");
  // A comma is missing between the two sections, so the whole text fails to parse even though each
  // section is good by itself.
  const std::string broken = R"({"Layout": {"x": "3"} "Configuration": {"MusicVolume": "0.2"}})";
  // Takes the first name for a set-aside copy, which forces the write below on to ".corrupt.1".
  WriteFile(dir / "config.json.corrupt", "an older one");
  WriteFile(dir / "config.json", broken);
  EXPECT_EQ(settings.GetInt("Layout", "x", 9), 9);
  EXPECT_EQ(ReadFile(dir / "config.json"), broken) << "reading leaves the file alone";

  settings.SetInt("Debug", "AutoShowLogFileOnFailure", 1);
  const auto tree = Written();
  // Nothing could be parsed from the broken text, so Layout and Configuration do not carry over
  // into the new file.
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree.get<int>("Debug.AutoShowLogFileOnFailure"), 1);
  EXPECT_EQ(ReadFile(dir / "config.json.corrupt.1"), broken) << "what the player had is kept aside";
  EXPECT_EQ(ReadFile(dir / "config.json.corrupt"), "an older one") << "an earlier copy is never replaced";

  settings.SetInt("Debug", "TraceGameplayEvents", 1);  // a good file is not set aside
  EXPECT_EQ(Written().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "config.json.corrupt.2"));

  // Closed before reading, so that the whole log is in the file.
  ORN::CLog::Instance().Close();
  const std::string log = ReadFile(logDir / "Log.log");
  const std::string line = "): The settings file " + (dir / "config.json").string() +
                           " could not be read; it was moved to " + (dir / "config.json.corrupt.1").string() + "\n";
  EXPECT_NE(log.find(line), std::string::npos) << log;
  // The search starts just past the first match, so any second report about the settings file
  // makes it fail.
  EXPECT_EQ(log.find("The settings file", log.find(line) + line.size()), std::string::npos) << "logged once";
}

// A file far larger than any settings file reads as empty, unread; a write sets it aside
// whole and says how large it was.
TEST_F(SettingsFile, AFileFarTooLargeReadsAsEmptyAndAWriteSetsItAside) {
  ORN::Test::CLogCapture log;
  // The file begins with valid JSON holding x = 3, so getting the default 9 below shows that the
  // content was not used. Being sparse, it takes up little real disk space.
  ORN::Test::MakeSparseFile(dir / "config.json", ORN::Test::kHugeFileSize, R"({"Layout": {"x": "3"}})");
  EXPECT_EQ(settings.GetInt("Layout", "x", 9), 9);
  settings.SetInt("Layout", "y", 100);
  // Compared by size alone, since loading 68719476736 bytes (64 GiB) into a string is out of the
  // question.
  ASSERT_EQ(std::filesystem::file_size(dir / "config.json.corrupt"), ORN::Test::kHugeFileSize);
  EXPECT_EQ(settings.GetInt("Layout", "y", 9), 100);
  EXPECT_EQ(Written().size(), 1u);
  EXPECT_TRUE(log.Has("): The settings file " + (dir / "config.json").string() +
                      " could not be read (File too large: 68719476736 bytes, more than the 4194304 bytes such a file "
                      "may hold); it was moved to " +
                      (dir / "config.json.corrupt").string() + "\n"))
      << log.Text();
}

// A file that parses but holds something else where the key must go: the write keeps a
// copy of its bytes aside, replaces only what was in the way and keeps everything else.
TEST_F(SettingsFile, WriteIntoAFileOfTheWrongShapeKeepsACopyAndTheOtherSettings) {
  const std::string others = R"("Configuration": {"MusicVolume": "0.2"}, "Debug": {"TraceGameplayEvents": "1"})";
  struct Case {
    const char* what;
    std::string text;
    // False where the top level is not an object: there are then no named sections to carry over,
    // and only the set-aside copy still has the old content.
    bool keepsOthers;
  };
  // The obstacle sits at one of three depths: the section Layout, the value x inside it, or the
  // top of the document. The text parses in every case, so these take the copying path and not the
  // one for malformed files.
  const Case cases[] = {
      {"section is a string", R"({"Layout": "abc", )" + others + "}", true},
      {"section is a number", R"({"Layout": 12, )" + others + "}", true},
      {"section is an array", R"({"Layout": ["1", {"x": "2"}], )" + others + "}", true},
      {"section is a bool", R"({)" + others + R"(, "Layout": false})", true},
      {"section is null", R"({"Layout": null, )" + others + "}", true},
      {"value's place is a section", R"({"Layout": {"y": "7", "x": {"deep": "1"}}, )" + others + "}", true},
      {"top is a string", R"("Layout")", false},
      {"top is an array", R"([{"Layout": {"x": "1"}}, {)" + others + "}]", false},
      {"top is a number", "42", false},
  };
  for (const Case& c : cases) {
    // Frees the first name again. Otherwise the second case would be kept as ".corrupt.1" and the
    // checks on both names would fail.
    std::filesystem::remove(dir / "config.json.corrupt");
    WriteFile(dir / "config.json", c.text);
    EXPECT_EQ(settings.GetInt("Layout", "x", 9), 9) << c.what;
    EXPECT_EQ(ReadFile(dir / "config.json"), c.text) << c.what << ": reading changes nothing";
    EXPECT_FALSE(std::filesystem::exists(dir / "config.json.corrupt")) << c.what;

    settings.SetInt("Layout", "x", 100);
    EXPECT_EQ(settings.GetInt("Layout", "x", 9), 100) << c.what;
    EXPECT_EQ(ReadFile(dir / "config.json.corrupt"), c.text) << c.what << ": the original bytes are kept aside";
    if (c.keepsOthers) {
      EXPECT_EQ(settings.GetString("Configuration", "MusicVolume", ""), "0.2") << c.what;
      EXPECT_EQ(settings.GetInt("Debug", "TraceGameplayEvents", 0), 1) << c.what;
    }
    settings.SetInt("Layout", "y", 5);  // the mended file takes further writes without a copy
    EXPECT_EQ(settings.GetInt("Layout", "x", 9), 100) << c.what;
    EXPECT_EQ(settings.GetInt("Layout", "y", 9), 5) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "config.json.corrupt.1")) << c.what;
  }
  // The file here is the one mended in the last case, where the top level was the number 42.
  EXPECT_EQ(Written().get<std::string>("Layout.x"), "100");
}

// A settings file its owner made private stays private through every write, and so does
// what is kept aside of it; a new file gets the mode a plain create gives.
TEST_F(SettingsFile, APrivateFileStaysPrivate) {
  using ORN::Test::ModeOf;
  // Fixes the mask so that the mode of a new file does not depend on who runs the test: 0666
  // without 022 gives the 0644 expected at the end.
  const ORN::Test::CUmask umask(022);
  const struct {
    const char* what;
    const char* text;
    bool keptAside;
  } cases[] = {
      {"a good file", R"({"Layout": {"y": "3"}})", false},
      {"a file of the wrong shape, copied aside", R"({"Layout": "abc"})", true},
      {"a damaged file, moved aside", "{ broken", true},
  };
  const std::filesystem::path file = dir / "config.json";
  const std::filesystem::path aside = dir / "config.json.corrupt";
  for (const auto& c : cases) {
    std::filesystem::remove(aside);
    WriteFile(file, c.text);
    // Set after the content is written and before the first setting, so the 0600 is what the write
    // finds and has to carry over.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    settings.SetInt("Layout", "x", 100);
    // The first write may mend the file and the second meets a good one; the mode has to survive
    // both.
    settings.SetInt("Layout", "x", 101);
    EXPECT_EQ(settings.GetInt("Layout", "x", 9), 101) << c.what;
    EXPECT_EQ(ModeOf(file), 0600u) << c.what;
    if (c.keptAside) {
      EXPECT_EQ(ReadFile(aside), c.text) << c.what;
      EXPECT_EQ(ModeOf(aside), 0600u) << c.what;
    }
  }
  // With the private file gone there is no mode to carry over, so the next write creates a fresh
  // file.
  std::filesystem::remove(file);
  settings.SetInt("Layout", "x", 102);
  EXPECT_EQ(ModeOf(file), 0644u);
}

TEST_F(SettingsFile, EveryDamagedFileKeepsItsOwnCopy) {
  ORN::Test::TempDir logDir;
  ORN::CLog::Instance().SetFilePath(logDir / "Log.log");
  // Malformed texts, which are moved, alternate with wrongly shaped ones, which are copied. Both
  // kinds draw names from the same sequence, so the four end up at no number, 1, 2 and 3.
  const std::string damaged[] = {"{ broken", R"({"Layout": "abc"})", "{ broken again", R"(["Layout"])"};
  for (const std::string& text : damaged) {
    WriteFile(dir / "config.json", text);
    settings.SetInt("Layout", "x", 1);
    EXPECT_EQ(settings.GetInt("Layout", "x", 9), 1) << text;
  }
  EXPECT_EQ(ReadFile(dir / "config.json.corrupt"), damaged[0]);
  EXPECT_EQ(ReadFile(dir / "config.json.corrupt.1"), damaged[1]);
  EXPECT_EQ(ReadFile(dir / "config.json.corrupt.2"), damaged[2]);
  EXPECT_EQ(ReadFile(dir / "config.json.corrupt.3"), damaged[3]);

  ORN::CLog::Instance().Close();
  const std::string log = ReadFile(logDir / "Log.log");
  // Checks the report for the second text, the first of the copied ones, which is why it names
  // ".corrupt.1". It also names the full key, Layout.x.
  EXPECT_TRUE(ORN::Test::HasErrorReport(log, "The settings file " + (dir / "config.json").string() +
                                                 " holds something else where Layout.x must go; a copy of it was "
                                                 "kept as " +
                                                 (dir / "config.json.corrupt.1").string() +
                                                 " and only what was in the way was replaced"))
      << log;
}

TEST_F(SettingsFile, ADamagedFileThatCannotBeSetAsideIsNotReplaced) {
  // The copy's name would be longer than a file name may be.
  lleSettingsFile longName;
  // 246 letters and ".json" make 251 characters, within the usual limit of 255. Adding ".corrupt"
  // makes 259, so only the copy's name is too long, while ".tmp" would just fit at 255.
  const std::filesystem::path path = dir / (std::string(246, 'n') + ".json");
  longName.SetPath(path.string());
  for (const char* text : {"{ broken", R"({"Layout": "abc"})"}) {
    WriteFile(path, text);
    longName.SetInt("Layout", "x", 1);
    // With no copy possible the new setting is dropped: the old bytes matter more than the write.
    EXPECT_EQ(ReadFile(path), text);
  }
  // Another file in the way of the first name is no reason to stay.
  WriteFile(dir / "config.json", "{ broken");
  WriteFile(dir / "config.json.corrupt" / "in the way", "");  // a folder takes the name
  settings.SetInt("Layout", "x", 1);
  EXPECT_EQ(settings.GetInt("Layout", "x", 9), 1);
  EXPECT_EQ(ReadFile(dir / "config.json.corrupt.1"), "{ broken");
}

TEST_F(SettingsFile, AnUnwritableFolderChangesNothing) {
  lleSettingsFile elsewhere;
  elsewhere.SetPath((dir / "missing-folder" / "config.json").string());
  elsewhere.SetInt("Layout", "x", 1);
  // The value was not stored anywhere, not even in memory, so the getter still gives the default.
  EXPECT_EQ(elsewhere.GetInt("Layout", "x", 2), 2);
}

// A write that does not reach the disk says so, naming the file and the reason, and leaves
// everything as it was: the file keeps its bytes, and no copy of it piles up aside.
TEST_F(SettingsFile, AFailedWriteIsReportedAndChangesNothing) {
  const std::filesystem::path config = dir / "config.json";
  // 128 KiB is above the 64 KiB limit set below but far under the 4194304 bytes a settings file
  // may hold, so the same value can be saved and read back once the limit is gone.
  const std::string big(128 * 1024, 'v');  // longer than any file may grow below
  const std::string notWritten = "The settings file " + config.string() + " could not be written (File too large); " +
                                 "it is left as it was and the setting is not saved";
  for (const std::string text : {R"({"Layout": "abc"})", "{ broken"}) {
    ORN::Test::CLogCapture log;
    WriteFile(config, text);
    {
      // The limit lasts only for this block, so the checks and the later successful write run
      // without it.
      ORN::Test::CFileSizeLimit full(64 * 1024);
      // Repeated because a write that kept a copy before failing would leave one more file each
      // time.
      for (int write = 0; write < 5; ++write) settings.SetString("Layout", "x", big);
    }
    EXPECT_EQ(ReadFile(config), text);
    // The exact listing rules out both a leftover temporary file and a set-aside copy.
    EXPECT_EQ(EntriesOf(dir.Path()), std::set<std::string>{"config.json"}) << text;
    EXPECT_EQ(log.failures, 5) << text;
    const std::string written = log.Text();
    EXPECT_TRUE(ORN::Test::HasErrorReport(written, notWritten)) << written;
    // A report of replacing or moving would be untrue here, since neither took effect.
    EXPECT_EQ(written.find("was replaced"), std::string::npos) << written;
    EXPECT_EQ(written.find("moved to"), std::string::npos) << written;

    // Once the disk takes it, the first write keeps the one original aside.
    settings.SetString("Layout", "x", big);
    EXPECT_EQ(settings.GetString("Layout", "x", ""), big);
    EXPECT_EQ(ReadFile(dir / "config.json.corrupt"), text);
    EXPECT_EQ(EntriesOf(dir.Path()), (std::set<std::string>{"config.json", "config.json.corrupt"})) << text;
    // Clears the name for the second text, whose folder listing must again start from config.json
    // alone.
    std::filesystem::remove(dir / "config.json.corrupt");
  }
}

TEST_F(SettingsFile, AWriteWhereNoFileCanBeIsReported) {
  const std::filesystem::path folder = dir / "config.json";
  // The folder is given something inside, so the test can also tell that a write did not empty or
  // replace it.
  std::filesystem::create_directories(folder / "inside");
  WriteFile(dir / "plain", "a file, not a folder");
  lleSettingsFile throughAFile;
  // This path runs through a plain file, so it fails for a different reason than the folder does.
  throughAFile.SetPath((dir / "plain" / "config.json").string());
  ORN::Test::CLogCapture log;

  settings.SetInt("Layout", "x", 1);
  throughAFile.SetInt("Layout", "x", 1);
  EXPECT_EQ(settings.GetInt("Layout", "x", 2), 2);
  EXPECT_EQ(throughAFile.GetInt("Layout", "x", 2), 2);
  EXPECT_EQ(EntriesOf(dir.Path()), (std::set<std::string>{"config.json", "plain"}));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
  EXPECT_EQ(ReadFile(dir / "plain"), "a file, not a folder");
  // One failure for each write. The two reads in between also found no usable file, and they must
  // not add to the count.
  EXPECT_EQ(log.failures, 2);
  const std::string written = log.Text();
  // The reasons are the system's own error texts, so each report must carry the real cause for its
  // path and not one general message.
  const std::pair<std::filesystem::path, std::string> expected[] = {{folder, "Is a directory"},
                                                                    {dir / "plain" / "config.json", "Not a directory"}};
  for (const auto& [path, reason] : expected) {
    EXPECT_TRUE(ORN::Test::HasErrorReport(written, "The settings file " + path.string() + " could not be written (" +
                                                       reason + "); it is left as it was and the setting is not saved"))
        << written;
  }
}

}  // namespace
