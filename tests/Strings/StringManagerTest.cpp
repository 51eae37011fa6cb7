/*
 * Checks the string manager against tables written to the fixture's directory, and one served from
 * a pack. A test registers tables in order, calls Load, then reads texts back with GetString;
 * registering alone makes no text visible. Faults are looked for both in the exception that Load
 * throws and in the log, and the fixture's failure count shows that one fault is reported once.
 */
#include <gtest/gtest.h>

#include "Strings/StringManager.h"
#include "tests/Helpers/FileTestSupport.h"

namespace {

using ORN::BadFormatException;
using ORN::CStringManager;
using ORN::Test::WriteFile;

// What a failed lookup returns: with a table registered the key follows the prefix, without one
// the prefix stands alone.
const std::string kNotFound = "STRING NOT FOUND => ";

class StringManagerTest : public ORN::Test::FileHelpersTest {
 protected:
  void SetUp() override {
    FileHelpersTest::SetUp();
    // Tables on disk go through the low-level engine's own resource layer.
    ORN::SetResourceSource(nullptr);
  }
  // Puts the header line in front of the body, so a body must not bring its own.
  std::filesystem::path Table(const std::string& name, const std::string& body) {
    WriteFile(dir / name, "[LLE_STRINGS]\n" + body);
    return dir / name;
  }
  // The message of the error report that the string manager made.
  bool ReportedByManager(const std::string& text) const {
    const std::string log = Log();
    // The report names a source line after the bracket, so the search stops there and matches the
    // message separately; edits to the manager don't break the tests.
    const std::size_t at = log.find("Error:   Strings/StringManager(");
    return at != std::string::npos && log.find("): " + text + "\n", at) != std::string::npos;
  }
  std::string LoadFailure(CStringManager& strings) {
    try {
      strings.Load();
    } catch (const BadFormatException& error) {
      // The message is read from a copy, so it has to survive copying the exception. The returned
      // string is built before the copy is destroyed.
      const BadFormatException copy = error;
      return copy.what();
    }
    ADD_FAILURE() << "no BadFormatException";
    return {};
  }

  CStringManager strings;
};

TEST_F(StringManagerTest, LaterTablesWinAndBuiltInTextsFillTheGaps) {
  strings.AddStringTableFile(Table("common.txt", "TITLE=Common\nWARNING=Look out!\nONLY_COMMON=1\n"));
  strings.AddStringTableFile(Table("project.txt", "TITLE=Project\n"));
  strings.Load();
  EXPECT_EQ(strings.GetString("TITLE"), "Project");
  EXPECT_EQ(strings.GetString("ONLY_COMMON"), "1");
  // The built-in text for this key is "Warning!", so a table entry takes precedence over it.
  EXPECT_EQ(strings.GetString("WARNING"), "Look out!");
  EXPECT_EQ(strings.GetString("SOUND_CARD_NOT_DETECTED"),
            "Sound card not installed or disabled. The game will continue without sound.");
  EXPECT_EQ(strings.GetString("FORCING_FULLSCREEN"),
            "Your screen resolution is not supported for windowed mode.\nGame will run in the full screen mode.");
  EXPECT_EQ(strings.GetString("CANNOT_SWITCH_WINDOWED"),
            "The game cannot be switched to windowed mode.\nYour screen resolution is not supported.");
  EXPECT_TRUE(strings.HasString("TITLE"));
  EXPECT_FALSE(strings.HasString("MISSING"));
  EXPECT_EQ(strings.GetString("MISSING"), kNotFound + "MISSING");
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();  // not in test mode
}

TEST_F(StringManagerTest, MissingTableIsSkippedSilently) {
  strings.AddStringTableFile(dir / "missing.txt");
  strings.AddStringTableFile(Table("project.txt", "A=1\n"));
  strings.Load();
  EXPECT_EQ(strings.GetString("A"), "1");
  EXPECT_EQ(strings.GetString("WARNING"), "Warning!");
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
  EXPECT_EQ(failures, 0);
}

TEST_F(StringManagerTest, TablesComeFromPacksToo) {
  ORN::SetResourceSource(&packs);
  packs.Add("assets/Text/text_project.txt", "[LLE_STRINGS]\r\nGAME_TITLE=Harbour Lights\r\n");
  // Registered with backslashes while the pack entry has forward slashes; the two spellings must
  // lead to the same table.
  strings.AddStringTableFile("assets\\Text\\text_project.txt");
  strings.Load();
  EXPECT_EQ(strings.GetString("GAME_TITLE"), "Harbour Lights");
}

TEST_F(StringManagerTest, BadHeaderThrowsAndReports) {
  const auto path = dir / "bad.txt";
  WriteFile(path, "[LLE_STRING]\nA=1\n");
  strings.AddStringTableFile(path);
  const std::string message = path.generic_string() + " - string table file header is not recognized.";
  EXPECT_EQ(LoadFailure(strings), message);
  EXPECT_TRUE(ReportedByManager(message)) << Log();
  EXPECT_EQ(failures, 1);
}

TEST_F(StringManagerTest, BadEntryStopsTheLoadingWithWhatCameBefore) {
  const auto first = Table("first.txt", "A=1\nKEY\nB=2\n");
  strings.AddStringTableFile(first);
  strings.AddStringTableFile(Table("second.txt", "C=3\n"));
  const std::string message =
      "File: " + first.generic_string() + ". Line: 2. Bad string table format near string \"KEY\"";
  EXPECT_EQ(LoadFailure(strings), message);
  EXPECT_TRUE(ReportedByManager(message)) << Log();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(strings.GetString("A"), "1");
  EXPECT_FALSE(strings.HasString("B"));
  EXPECT_FALSE(strings.HasString("C"));  // later tables are not read
  EXPECT_EQ(strings.GetString("WARNING"), kNotFound + "WARNING");  // nor the built-in texts added
}

TEST_F(StringManagerTest, LoadRebuildsFromScratch) {
  const auto common = Table("common.txt", "A=1\n");
  const auto project = Table("project.txt", "B=2\n");
  strings.AddStringTableFile(common);
  strings.AddStringTableFile(project);
  strings.AddStringTableFile(common);  // held once: project still wins below
  // Rewritten after it was registered: Load has to read the file as it is now, or B would be
  // missing once the project table is removed.
  WriteFile(common, "[LLE_STRINGS]\nA=1\nB=common\n");
  strings.Load();
  EXPECT_EQ(strings.GetString("B"), "2");
  strings.SetString("C", "set");
  EXPECT_EQ(strings.GetString("C"), "set");
  strings.RemoveStringTableFile(project);
  strings.Load();
  EXPECT_EQ(strings.GetString("B"), "common");
  // Load also discards what SetString put in, since no table holds C.
  EXPECT_FALSE(strings.HasString("C"));
}

TEST_F(StringManagerTest, WithoutTablesTheCheckFailsAndLookupsGiveThePrefix) {
  EXPECT_EQ(strings.GetString("A"), kNotFound);
  const auto table = Table("t.txt", "A=1\n");
  strings.AddStringTableFile(table);
  EXPECT_EQ(strings.GetString("A"), kNotFound + "A");  // added but not loaded yet
  strings.RemoveStringTableFile(table);
  // The failed check is reported and Load returns normally, so an empty table list is no exception
  // for the caller.
  strings.Load();
  EXPECT_TRUE(ReportedByManager("Assertion failed: (!stringTableFilePaths_.empty()) ")) << Log();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(strings.GetString("WARNING"), kNotFound);
}

TEST_F(StringManagerTest, TestModeReportsMissingKeys) {
  strings.AddStringTableFile(Table("t.txt", "A=1\n"));
  strings.Load();
  strings.SetTestMode(true);
  EXPECT_EQ(strings.GetString("A"), "1");
  EXPECT_EQ(failures, 0);
  // Test mode adds a report but leaves the returned text as it is outside test mode.
  EXPECT_EQ(strings.GetString("NOPE"), kNotFound + "NOPE");
  EXPECT_TRUE(ReportedByManager("NOPE - key is not present in String Table")) << Log();
  EXPECT_EQ(failures, 1);
}

}  // namespace
