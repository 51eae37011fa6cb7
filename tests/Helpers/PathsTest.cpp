/*
 * Pins down the helpers that work on path text, mostly through tables of an input and its expected
 * result. The canonical form is checked first, then the split into folder, stem and extension, and
 * last the program's own path and the generated names. Results are compared as UTF-8 text, because
 * comparing path objects could hide a difference in separators. Each table loop streams its input
 * into the message, so a failure names its row.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "Helpers/CanonicalPath.h"
#include "Helpers/FileScriptForms.h"
#include "Helpers/PathParts.h"
#include "Helpers/UniqueName.h"

namespace {

namespace FS = ORN::FS;

struct SCanonicalCase {
  const char* given;
  const char* expected;
};

// In the first row the outer blanks go, backslashes become "/", the doubled one shrinks to one,
// "." is dropped and "a/.." cancels out, which leaves "C:/Games/x/assets/b.png".
TEST(CanonicalPath, NormalisesSeparatorsBlanksAndFolderSteps) {
  const SCanonicalCase cases[] = {
      {"  C:\\Games\\x\\\\assets\\.\\a\\..\\b.png ", "C:/Games/x/assets/b.png"},
      {"Assets/A.PNG", "Assets/A.PNG"},  // case is kept: two spellings, two keys
      {"a/b/../c", "a/c"},
      {"a/b/..", "a"},
      {"a/b/c/../../d", "a/d"},
      {"//server//share///x", "/server/share/x"},
      {"a/./b/./c", "a/b/c"},
      {"a/././b", "a/b"},
      {"/././", "/"},
      {"a/b/", "a/b/"},      // a trailing "/" stays
      {"a/b/.", "a/b/."},    // and so does a trailing "/."
      {"\t a \n", "a"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FS::GetCanonicalPath(c.given).u8string(), c.expected) << c.given;
}

// A parent step with nothing left to remove stays in a relative path and is dropped after a root.
// In "x/y/../../../z" the first two steps remove y and x and the third remains, giving "../z",
// while "/a/../.." ends at "/".
TEST(CanonicalPath, ParentStepsThatCannotFoldEndSafely) {
  const SCanonicalCase cases[] = {
      {"a/../b", "b"},
      {"a/..", ""},
      {"x/y/../../../z", "../z"},
      {"../../x", "../../x"},
      {"./../x", "../x"},
      {"/../x", "/x"},
      {"/..", "/"},
      {"/a/..", "/"},
      {"/a/../..", "/"},
      {"..", ".."},
  };
  for (const auto& c : cases) EXPECT_EQ(FS::GetCanonicalPath(c.given).u8string(), c.expected) << c.given;
}

TEST(CanonicalPath, OnlyWholeComponentsAreFolded) {
  // "..x" is a name like any other, not a step to the parent.
  EXPECT_EQ(FS::GetCanonicalPath("a/..x/b").u8string(), "a/..x/b");
  EXPECT_EQ(FS::GetCanonicalPath("a/b/...").u8string(), "a/b/...");
  // "..x" is also removed like any other name when a real parent step follows it.
  EXPECT_EQ(FS::GetCanonicalPath("a/b/..x/../c").u8string(), "a/b/c");
}

TEST(CanonicalPath, TheCanonicalFormIsAFixedPoint) {
  // Caches are keyed by the result, so canonicalising it again must change nothing.
  for (const char* given : {"/././", "a/./././b", " b/../ c", "x/../\t./y", "a/.//./b", "/a/../ ./b/", "a/b/../..//.. "}) {
    const std::string once = FS::GetCanonicalPath(given).u8string();
    EXPECT_EQ(FS::GetCanonicalPath(once).u8string(), once) << given;
  }
  // Folding "b/.." exposes the blank before "c", which must be trimmed as well. Trimming only
  // before the folding would give " c" here and "c" on a second pass.
  EXPECT_EQ(FS::GetCanonicalPath(" b/../ c").u8string(), "c");
}

TEST(CanonicalPath, KeepsCharactersOutsideTheAnsiCodePage) {
  EXPECT_EQ(FS::GetCanonicalPath(std::filesystem::u8path(u8"Spiel/\u6587\u5B57/../\u00C4.png")).u8string(),
            u8"Spiel/\u00C4.png");
}

struct SPartsCase {
  const char* path;
  const char* parent;
  const char* stem;
  const char* extension;
};

// The extension is the text after the last dot, without the dot. ".hidden" thus has an empty stem
// and the extension "hidden", where std::filesystem would call the whole name the stem. "." and
// ".." count as stems.
TEST(PathParts, SplitIntoFolderStemAndExtension) {
  const SPartsCase cases[] = {
      {"Scripts/Screens/Panel.lua", "Scripts/Screens", "Panel", "lua"},
      {"a/b.c.png", "a", "b.c", "png"},
      {"README", "", "README", ""},
      {"a/b.", "a", "b", ""},
      {"a/.hidden", "a", "", "hidden"},
      {"a/.", "a", ".", ""},
      {"a/..", "a", "..", ""},
      {"/x.zip", "/", "x", "zip"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FS::GetParentPath(c.path).u8string(), c.parent) << c.path;
    EXPECT_EQ(FS::GetStem(c.path).u8string(), c.stem) << c.path;
    EXPECT_EQ(FS::GetExtension(c.path).u8string(), c.extension) << c.path;
  }
}

TEST(PathParts, ScriptFormsTakeAndGiveAnsiText) {
  EXPECT_EQ(FS::ExtractFileName("Scripts/Screens/Panel.lua"), "Panel");
  EXPECT_EQ(FS::ExtractFileExtension("Scripts/Screens/Panel.lua"), "lua");
  EXPECT_EQ(FS::ExtractFilePath("Scripts/Screens/Panel.lua"), "Scripts/Screens");
  // Backslashes split the path too, and the folder comes back with "/".
  EXPECT_EQ(FS::ExtractFilePath("Scripts\\Screens\\Panel.lua"), "Scripts/Screens");
  // Windows-1252 bytes survive the trip through the platform's path.
  EXPECT_EQ(FS::ExtractFileName("Text/caf\xE9.txt"), "caf\xE9");
}

TEST(PathParts, ProgramFileAndItsFolder) {
  const std::filesystem::path file = FS::GetFilePath();
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  // This is the file name of the test program itself, so renaming the build target means changing
  // it here.
  EXPECT_EQ(file.filename(), "helpers_tests");
  EXPECT_EQ(FS::GetResourcePath(), file.parent_path());
}

TEST(UniqueName, IsAFreshLowerCaseUuid) {
  // regex_match must cover the whole name, so an upper-case digit, braces or an added extension
  // would fail.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string name = FS::GenerateUniqueName().u8string();
    EXPECT_TRUE(std::regex_match(name, uuid)) << name;
    seen.insert(name);
  }
  // The set drops duplicates, so a size of 100 means that no name came twice.
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
