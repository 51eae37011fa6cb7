#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "Management/ResourceManagement/ArchiveExtraction.h"
#include "Packs/PackWriter.h"
#include "tests/Management/ResourceManagement/ResourceTestSupport.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SpecialFiles.h"

namespace {

using ORN::ExtractFromArchive;
using ORN::Test::EntriesOf;
using ORN::Test::PeakGrowthInChild;
using ORN::Test::ReadFile;

struct SEntry {
  std::string name;
  std::string bytes;
  std::string password;
};

// An archive of one entry of that many zero bytes, deflated (to about a thousandth), written
// in pieces so that the test never holds the entry; the entry's CRC-32.
std::uint32_t WriteZerosArchive(const std::filesystem::path& file, const std::string& name, std::uint64_t size) {
  const zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
  EXPECT_NE(zip, nullptr);
  if (!zip) return 0;
  zip_fileinfo info{};
  EXPECT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_BEST_SPEED, 1),
            ZIP_OK);
  const std::vector<char> zeros(1 << 20, 0);
  uLong crc = crc32(0, nullptr, 0);
  for (std::uint64_t left = size; left > 0;) {
    const auto piece = static_cast<unsigned>(std::min<std::uint64_t>(left, zeros.size()));
    EXPECT_EQ(zipWriteInFileInZip(zip, zeros.data(), piece), ZIP_OK);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), piece);
    left -= piece;
  }
  EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
  return static_cast<std::uint32_t>(crc);
}

// The CRC-32 of the file, read in pieces.
std::uint32_t FileCrc(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> piece(1 << 20);
  uLong crc = crc32(0, nullptr, 0);
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(in.gcount()));
  }
  return static_cast<std::uint32_t>(crc);
}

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
  // Nor does a file take a name of the files being written, which would be cleared away.
  for (const char* name : {".fine.txt.0123456789abcdef.orn-tmp", "a/.b.0123456789abcdef.orn-tmp"}) {
    const auto zip = Zip({{name, "taken", ""}, {"fine.txt", "fine", ""}});
    std::filesystem::remove_all(out);
    EXPECT_FALSE(ExtractFromArchive(zip, out)) << name;
    EXPECT_FALSE(std::filesystem::exists(out / "fine.txt")) << name;
    EXPECT_TRUE(LoggedWarning(std::string(name) + " - can't extract file: the name is kept for files being written."))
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
  EXPECT_TRUE(LoggedWarning(Name("missing.zip") + ": No such file or directory")) << Log();
  // Only a regular file is read: a named pipe is never waited on.
  ORN::Test::CNamedPipe pipe(dir / "pipe.zip");
  EXPECT_FALSE(ExtractFromArchive(pipe.Path(), out));
  EXPECT_FALSE(pipe.WasWaitedOn());
  EXPECT_TRUE(LoggedWarning(Name("pipe.zip") + " - can't open archive.")) << Log();
  EXPECT_TRUE(LoggedWarning(Name("pipe.zip") + ": a named pipe, not a file")) << Log();

  // An encrypted entry: no password is given.
  EXPECT_FALSE(ExtractFromArchive(Zip({{"secret.txt", "secret", "password"}}), out));
  EXPECT_TRUE(LoggedWarning("secret.txt - can't extract file: it is encrypted.")) << Log();
  EXPECT_FALSE(std::filesystem::exists(out / "secret.txt"));

  // Damaged data: the checksum does not match, which shows only after the last piece of
  // the entry. Neither a half file nor a wrong one is left, and an older file stays.
  const std::string content(300 * 1024, 'x');
  const auto zip = Zip({{"damaged.txt", content, ""}}, false);
  std::string bytes = ReadFile(zip);
  bytes[bytes.find(content) + content.size() - 100] = 'y';
  ORN::Test::WriteFile(zip, bytes);
  EXPECT_FALSE(ExtractFromArchive(zip, out));
  EXPECT_TRUE(LoggedWarning("damaged.txt - can't read archived file.")) << Log();
  EXPECT_TRUE(EntriesOf(out).empty());
  ORN::Test::WriteFile(out / "damaged.txt", "older");
  EXPECT_FALSE(ExtractFromArchive(zip, out));
  EXPECT_EQ(ReadFile(out / "damaged.txt"), "older");
  EXPECT_EQ(EntriesOf(out), std::set<std::string>{"damaged.txt"});
}

// A small archive can hold an entry far larger than the memory extraction may take: the
// entry goes to its file in pieces.
TEST_F(ArchiveExtraction, ALargeEntryIsStreamedToItsFile) {
  constexpr std::uint64_t kSize = 256ull << 20;
  const std::filesystem::path zip = dir / "zeros.zip";
  const std::uint32_t crc = WriteZerosArchive(zip, "data/zeros.bin", kSize);
  ASSERT_LT(std::filesystem::file_size(zip), kSize / 100);

  const long growthKiB = PeakGrowthInChild([&] { return ExtractFromArchive(zip, out); });
  ASSERT_GE(growthKiB, 0) << "the extraction failed";
  EXPECT_LT(static_cast<std::uint64_t>(growthKiB) * 1024, kSize / 8)
      << "the peak memory rose by " << growthKiB / 1024 << " MiB";
  EXPECT_EQ(std::filesystem::file_size(out / "data/zeros.bin"), kSize);
  EXPECT_EQ(FileCrc(out / "data/zeros.bin"), crc);
  EXPECT_EQ(EntriesOf(out / "data"), std::set<std::string>{"zeros.bin"});
}

TEST_F(ArchiveExtraction, AnEmptyArchiveExtractsNothing) {
  EXPECT_FALSE(ExtractFromArchive(Zip({}), out));
}

}  // namespace
