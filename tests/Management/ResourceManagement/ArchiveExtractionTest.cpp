#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Management/ResourceManagement/ArchiveExtraction.h"
#include "Packs/PackWriter.h"
#include "tests/Management/ResourceManagement/ResourceTestSupport.h"

namespace {

using ORN::ExtractFromArchive;
using ORN::Test::ReadFile;

struct SEntry {
  std::string name;
  std::string bytes;
  std::string password;
};

class ArchiveExtraction : public ORN::Test::ResourceTest {
 protected:
  std::filesystem::path Zip(const std::vector<SEntry>& entries, bool compress = true) {
    const std::filesystem::path file = dir / ("archive" + std::to_string(++zips_) + ".zip");
    ORN::Pack::CPackWriter writer;
    EXPECT_TRUE(writer.Open(file, ""));
    for (const SEntry& e : entries) EXPECT_TRUE(writer.AddEntry(e.name, e.bytes, e.password, compress)) << e.name;
    EXPECT_TRUE(writer.Close());
    return file;
  }
  std::filesystem::path out = dir / "out";

 private:
  int zips_ = 0;
};

TEST_F(ArchiveExtraction, FoldersAndFilesComeOutInArchiveOrder) {
  const auto zip = Zip({{"Setup/", "", ""}, {"Setup/x.exe", "program", ""}, {"readme.txt", "hello", ""},
                        {"Setup/empty.dat", "", ""}, {"Data\\win.txt", "backslashes", ""}});
  EXPECT_TRUE(ExtractFromArchive(zip, out / "deep/er"));
  EXPECT_EQ(ReadFile(out / "deep/er/Setup/x.exe"), "program");
  EXPECT_EQ(ReadFile(out / "deep/er/readme.txt"), "hello");
  // An empty file stays a file; only names ending in "/" are folders.
  EXPECT_TRUE(std::filesystem::is_regular_file(out / "deep/er/Setup/empty.dat"));
  EXPECT_EQ(ReadFile(out / "deep/er/Data/win.txt"), "backslashes");
  EXPECT_EQ(Log().find("Warning:"), std::string::npos) << Log();
}

TEST_F(ArchiveExtraction, FilesWhoseFoldersHaveNoEntryStillComeOut) {
  EXPECT_TRUE(ExtractFromArchive(Zip({{"a/b/c.txt", "c", ""}}, false), out));
  EXPECT_EQ(ReadFile(out / "a/b/c.txt"), "c");
}

TEST_F(ArchiveExtraction, EntriesThatLeaveTheDestinationAreRefused) {
  const char* escaping[] = {"../evil.txt", "a/../../evil.txt", "..", "/tmp/evil.txt", "C:/evil.txt",
                            "..\\evil.txt", "a\\..\\..\\evil.txt", "\\evil.txt"};
  for (const char* name : escaping) {
    const auto zip = Zip({{"fine.txt", "fine", ""}, {name, "evil", ""}, {"after.txt", "after", ""}});
    std::filesystem::remove_all(out);
    EXPECT_FALSE(ExtractFromArchive(zip, out / "in")) << name;
    EXPECT_EQ(ReadFile(out / "in/fine.txt"), "fine") << "entries before it stay";
    EXPECT_FALSE(std::filesystem::exists(out / "in/after.txt")) << "extraction stops at it";
    EXPECT_FALSE(std::filesystem::exists(out / "evil.txt")) << name;
    EXPECT_FALSE(std::filesystem::exists(dir / "evil.txt")) << name;
    EXPECT_TRUE(LoggedWarning(std::string(name) +
                              " - can't extract file: its path is absolute or leaves the destination folder."))
        << Log();
  }
  // Names that only look like it are fine.
  EXPECT_TRUE(ExtractFromArchive(Zip({{"a/..b/c..txt", "dots", ""}, {"./d.txt", "d", ""}}), out / "ok"));
  EXPECT_EQ(ReadFile(out / "ok/a/..b/c..txt"), "dots");
  EXPECT_EQ(ReadFile(out / "ok/d.txt"), "d");
}

TEST_F(ArchiveExtraction, UnreadableArchivesAndEntriesFail) {
  ORN::Test::WriteFile(dir / "not.zip", "no archive here");
  EXPECT_FALSE(ExtractFromArchive(dir / "not.zip", out));
  EXPECT_TRUE(LoggedWarning(Name("not.zip") + " - can't open archive.")) << Log();
  EXPECT_FALSE(ExtractFromArchive(dir / "missing.zip", out));

  // An encrypted entry: no password is given.
  EXPECT_FALSE(ExtractFromArchive(Zip({{"secret.txt", "secret", "password"}}), out));
  EXPECT_TRUE(LoggedWarning("secret.txt - can't extract file: it is encrypted.")) << Log();
  EXPECT_FALSE(std::filesystem::exists(out / "secret.txt"));

  // Damaged data: the checksum does not match.
  const std::string content(300, 'x');
  const auto zip = Zip({{"damaged.txt", content, ""}}, false);
  std::string bytes = ReadFile(zip);
  bytes[bytes.find(content) + 100] = 'y';
  ORN::Test::WriteFile(zip, bytes);
  EXPECT_FALSE(ExtractFromArchive(zip, out));
  EXPECT_TRUE(LoggedWarning("damaged.txt - can't read archived file.")) << Log();
  EXPECT_FALSE(std::filesystem::exists(out / "damaged.txt"));
}

TEST_F(ArchiveExtraction, AnEmptyArchiveExtractsNothing) {
  EXPECT_FALSE(ExtractFromArchive(Zip({}), out));
}

}  // namespace
