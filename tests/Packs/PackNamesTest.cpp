/*
 * Pins down how resource names become pack keys and how a pack password becomes the archive
 * password. Different spellings of a name meet in NormaliseName's form, so they share one key.
 */
#include <gtest/gtest.h>

#include <string>

#include "Packs/PackNames.h"
#include "Packs/PackPassword.h"

namespace {

using namespace ORN::Pack;

TEST(PackNames, NormalisingTurnsBackslashesAndLowersWindows1252Letters) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Data\\A.PNG", "data/a.png"},
      {"\\\\x//Y", "//x//y"},
      {"\xC0\xC9\xD6\xD7\xD8\xDE\xDF", "\xE0\xE9\xF6\xD7\xF8\xFE\xDF"},  // × and ß stay
      {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"},                          // Š Œ Ž Ÿ
      {"\xE0\xFF\x80\x81 [1]_~", "\xE0\xFF\x80\x81 [1]_~"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseName(c.first), c.second) << c.first;
}

TEST(PackNames, KeysAreFixedNameBasedIdentifiers) {
  // These values are what packs already built hold: they must never change.
  EXPECT_EQ(KeyOf("assets/data/a.png"), "3f1546dc-5378-5604-a35b-a8fa420c87b3");
  // The same key as above: case and slash direction do not count.
  EXPECT_EQ(KeyOf("Assets\\Data\\A.PNG"), "3f1546dc-5378-5604-a35b-a8fa420c87b3");
  EXPECT_EQ(KeyOf("Text/\xDCn\xEF.txt"), "915251b7-b678-5069-a01b-e1068b4d2f14");
  EXPECT_EQ(KeyOf(""), "6a0da658-e817-5c38-962a-f306b8ff9044");
  EXPECT_NE(KeyOf("a"), KeyOf("b"));
}

TEST(PackNames, ArchivePasswordIsTheDigestOfThePackPassword) {
  // An empty password must stay empty, since EncodeEntry encrypts for any other.
  EXPECT_EQ(ArchivePassword(""), "");
  EXPECT_EQ(ArchivePassword("Qv7rN-kE2wz.Ht9Lp"), "931c95cd-91d5-5922-9f6a-a0a0646b363a");
  // The password keeps its case.
  EXPECT_NE(ArchivePassword("Secret"), ArchivePassword("secret"));
}

TEST(PackNames, DefaultPasswordIsLongAndStable) {
  const std::string password = DefaultPassword();
  EXPECT_GE(password.size(), 15u);
  EXPECT_EQ(password, DefaultPassword());
  // The same digest as in the test above, so a changed default password fails here.
  EXPECT_EQ(ArchivePassword(password), "931c95cd-91d5-5922-9f6a-a0a0646b363a");
}

}  // namespace
