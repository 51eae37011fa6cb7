// JSON files of player data on disk: written whole through a temporary file, read with a
// fallback to the temporary file that older versions left beside a file.

#include <boost/property_tree/ptree.hpp>
#include <set>
#include <sstream>

#include "Management/Screens/JsonFile.h"
#include "Management/Screens/ProfileRecord.h"
#include "tests/Management/PlayerData/PlayerDataTestSupport.h"
#include "tests/support/FileLimits.h"
#include "tests/support/KilledWork.h"
#include "tests/support/SpecialFiles.h"

namespace ORN {
namespace Test {
namespace {

class JsonFiles : public PlayerDataTest {
 protected:
  std::filesystem::path file = dir / "data.json";
  std::filesystem::path temporary = dir / "data.json.tmp";
};

JsonTree Tree(const std::string& value) {
  JsonTree tree;
  tree.put("a.b", value);
  return tree;
}

// A profile of many game states, as a long game makes it, with its checksum.
JsonTree LongProfile(int save) {
  JsonTree tree;
  for (int i = 0; i < 3000; ++i) {
    tree.put("GameData.State.scene" + std::to_string(i % 50) + ".thing" + std::to_string(i), std::to_string(save));
  }
  tree.put("GameData.Name", "Anna");
  std::string error;
  EXPECT_TRUE(PutProfileChecksum(tree, &error)) << error;
  return tree;
}

TEST_F(JsonFiles, WritesReplaceTheFileWhole) {
  ASSERT_TRUE(WriteJsonFile(file, Tree("1")));
  ASSERT_TRUE(WriteJsonFile(file, Tree("\xE9")));
  EXPECT_EQ(ReadFile(file), "{\"a\":{\"b\":\"\\u00E9\"}}\n");
  EXPECT_EQ(EntriesOf(dir.Path()), (std::set<std::string>{"Players", "data.json"}));
  JsonTree read;
  ASSERT_TRUE(ReadJsonFile(file, &read));
  EXPECT_EQ(read, Tree("\xE9"));
  EXPECT_EQ(Log().find("Warning"), std::string::npos) << Log();
}

TEST_F(JsonFiles, AFailedWriteKeepsTheOldFileAndSaysSo) {
  WriteFile(file, "old");
  {
    CNoNewFiles none;  // the temporary file cannot be made
    EXPECT_FALSE(WriteJsonFile(file, Tree("new")));
  }
  EXPECT_TRUE(LoggedWarning(file.generic_string() + ": cannot write file: Too many open files")) << Log();
  EXPECT_EQ(ReadFile(file), "old");

  JsonTree mixed = Tree("x");
  mixed.get_child("a").data() = "value";
  EXPECT_FALSE(WriteJsonFile(file, mixed));
  EXPECT_TRUE(LoggedWarning(file.generic_string() + ": a node holds both a value and children")) << Log();
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(EntriesOf(dir.Path()), (std::set<std::string>{"Players", "data.json"}));

  // A folder that does not exist.
  EXPECT_FALSE(WriteJsonFile(dir / "missing" / "data.json", Tree("x")));
}

TEST_F(JsonFiles, ReadingFallsBackToTheTemporaryFile) {
  const std::string name = file.generic_string();
  static const char kNamedPipe[] = "(a named pipe)";
  static const char kHuge[] = "(64 GiB)";
  const std::string tooLarge = ": read error: File too large: 68719476736 bytes, more than the 16777216 bytes such a "
                               "file may hold";
  const struct {
    const char* what;
    const char* file;  // null: no file
    const char* temporary;
    EJsonSource source;
    std::vector<std::string> warnings;
  } cases[] = {
      {"good file", "{\"a\":{\"b\":\"f\"}}", "{\"a\":{\"b\":\"t\"}}", EJsonSource::File, {}},
      {"missing file", nullptr, "{\"a\":{\"b\":\"t\"}}", EJsonSource::Temporary,
       {name + ": cannot open file", "Trying to read temporary player file."}},
      {"truncated file", "{\"a\":{\"b\":\"f", "{\"a\":{\"b\":\"t\"}}", EJsonSource::Temporary,
       {name + "(1): unterminated string", "Trying to read temporary player file."}},
      {"both unreadable", "{", nullptr, EJsonSource::None,
       {name + "(1): expected key string", "Trying to read temporary player file.", name + ".tmp: cannot open file"}},
      // Only regular files are read: a named pipe is never waited on.
      {"a named pipe for the temporary file", "{", kNamedPipe, EJsonSource::None,
       {name + "(1): expected key string", "Trying to read temporary player file.",
        name + ".tmp: cannot open file: a named pipe, not a file"}},
      {"a named pipe for the file", kNamedPipe, "{\"a\":{\"b\":\"t\"}}", EJsonSource::Temporary,
       {name + ": cannot open file: a named pipe, not a file", "Trying to read temporary player file."}},
      // A file far larger than any profile is refused unread, with its size.
      {"a file far too large", kHuge, "{\"a\":{\"b\":\"t\"}}", EJsonSource::Temporary,
       {name + tooLarge, "Trying to read temporary player file."}},
      {"a temporary file far too large", "{", kHuge, EJsonSource::None,
       {name + "(1): expected key string", "Trying to read temporary player file.", name + ".tmp" + tooLarge}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(file);
    std::filesystem::remove(temporary);
    std::unique_ptr<CNamedPipe> pipe;
    for (const auto& [path, text] : {std::make_pair(file, c.file), std::make_pair(temporary, c.temporary)}) {
      if (text == kNamedPipe) pipe = std::make_unique<CNamedPipe>(path);
      else if (text == kHuge) MakeSparseFile(path);
      else if (text) WriteFile(path, text);
    }
    const std::string marker = std::string("case: ") + c.what;
    CLog::Instance().Info(marker);
    JsonTree tree = Tree("before");
    EXPECT_EQ(ReadJsonFileFrom(file, &tree), c.source) << c.what;
    const char* expectedValue = c.source == EJsonSource::None ? "before" : c.source == EJsonSource::File ? "f" : "t";
    EXPECT_EQ(tree, Tree(expectedValue)) << c.what;
    std::string expected;
    for (const auto& warning : c.warnings) expected += "Warning: " + warning + "\n";
    std::string logged;
    const std::string log = Log();
    std::istringstream lines(log.substr(log.rfind(marker)));
    for (std::string line; std::getline(lines, line);) {
      const std::size_t at = line.find("Warning: ");
      if (at != std::string::npos) logged += line.substr(at) + "\n";
    }
    EXPECT_EQ(logged, expected) << c.what;
    EXPECT_FALSE(pipe && pipe->WasWaitedOn()) << c.what;
  }
}

// Players quit by killing the game, whenever: a save cut short anywhere leaves the profile
// whole (the previous save or the new one), and what the cut save leaves is gone at the next.
TEST_F(JsonFiles, AProfileStaysWholeThroughKillsInTheMiddleOfSaves) {
  TempDir saves;
  const std::filesystem::path profile = saves / "Anna.save";
  ASSERT_TRUE(WriteJsonFile(profile, LongProfile(0)));
  for (int round = 1; round <= 16; ++round) {
    const JsonTree trees[] = {LongProfile(2 * round), LongProfile(2 * round + 1)};
    // A few whole saves first; then the profile is read while the next save runs, a
    // different number of times each round, so that the kill comes at a different point.
    const auto save = [&](int run) { return WriteJsonFile(profile, trees[run % 2]); };
    const auto readings = [&] {
      for (int reading = 0; reading < round % 4; ++reading) {
        JsonTree read;
        EXPECT_EQ(ReadJsonFileFrom(profile, &read), EJsonSource::File) << "round " << round;
        EXPECT_FALSE(IsProfileTreeCorrupted(read, "GameData")) << "round " << round;
      }
    };
    EXPECT_TRUE(KillInTheMiddleOfWork(save, round % 3 + 1, readings)) << "round " << round;

    JsonTree read;
    EXPECT_EQ(ReadJsonFileFrom(profile, &read), EJsonSource::File) << "round " << round;
    EXPECT_FALSE(IsProfileTreeCorrupted(read, "GameData")) << "round " << round;
    EXPECT_EQ(read.get<std::string>("GameData.Name", ""), "Anna") << "round " << round;
    EXPECT_LE(EntriesOf(saves.Path()).size(), 2u) << "round " << round;  // the profile and one cut save at most
  }
  ASSERT_TRUE(WriteJsonFile(profile, LongProfile(99)));
  EXPECT_EQ(EntriesOf(saves.Path()), std::set<std::string>{"Anna.save"});
}

}  // namespace
}  // namespace Test
}  // namespace ORN
