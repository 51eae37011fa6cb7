// JSON files of player data on disk: written whole through a temporary file, read with a
// fallback to that temporary file.

#include <boost/property_tree/ptree.hpp>
#include <sstream>

#include "Management/Screens/JsonFile.h"
#include "tests/Management/PlayerData/PlayerDataTestSupport.h"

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

TEST_F(JsonFiles, WritesReplaceTheFileWhole) {
  ASSERT_TRUE(WriteJsonFile(file, Tree("1")));
  ASSERT_TRUE(WriteJsonFile(file, Tree("\xE9")));
  EXPECT_EQ(ReadFile(file), "{\"a\":{\"b\":\"\\u00E9\"}}\n");
  EXPECT_FALSE(std::filesystem::exists(temporary));
  JsonTree read;
  ASSERT_TRUE(ReadJsonFile(file, &read));
  EXPECT_EQ(read, Tree("\xE9"));
  EXPECT_EQ(Log().find("Warning"), std::string::npos) << Log();
}

TEST_F(JsonFiles, AFailedWriteKeepsTheOldFileAndSaysSo) {
  WriteFile(file, "old");
  // The temporary file cannot be made: a folder has its name.
  std::filesystem::create_directory(temporary);
  EXPECT_FALSE(WriteJsonFile(file, Tree("new")));
  EXPECT_TRUE(LoggedWarning(file.generic_string() + ": cannot write file: Is a directory")) << Log();
  EXPECT_EQ(ReadFile(file), "old");
  std::filesystem::remove(temporary);

  JsonTree mixed = Tree("x");
  mixed.get_child("a").data() = "value";
  EXPECT_FALSE(WriteJsonFile(file, mixed));
  EXPECT_TRUE(LoggedWarning(file.generic_string() + ": a node holds both a value and children")) << Log();
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_FALSE(std::filesystem::exists(temporary));

  // A folder that does not exist.
  EXPECT_FALSE(WriteJsonFile(dir / "missing" / "data.json", Tree("x")));
}

TEST_F(JsonFiles, ReadingFallsBackToTheTemporaryFile) {
  const std::string name = file.generic_string();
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
  };
  for (const auto& c : cases) {
    std::filesystem::remove(file);
    std::filesystem::remove(temporary);
    if (c.file) WriteFile(file, c.file);
    if (c.temporary) WriteFile(temporary, c.temporary);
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
  }
}

}  // namespace
}  // namespace Test
}  // namespace ORN
