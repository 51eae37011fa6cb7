/*
 * Tests the lookup of resources in a temporary program folder, with loose files on disk and with
 * packs written on the spot. A load tries the disk under the name as given, then the attached
 * packs under a normalised name, and yields a buffer the caller must free, or null. Attaching
 * reads a pack's directory into an index that outlives the pack, so a name can exist while its
 * load fails. Damage to the directory is refused at attaching, whereas a wrong password or a
 * damaged entry shows at loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Packs/PackNames.h"
#include "Packs/PackWriter.h"
#include "System/FileBounds.h"
#include "System/Paths.h"
#include "lle/LLE_Impl.h"
#include "lle/lle.h"
#include "lle/lleResourcePacks.h"
#include "tests/lle/PackTestFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::ReadFile;
using ORN::Test::WriteFile;
using ORN::Test::WritePack;

// A pack layer with an index of its own, working from a temporary program folder.
class ResourcePacks : public ::testing::Test {
 protected:
  // Joining an empty name ends the path with a separator, so the layer is given a folder name that
  // others can be appended to directly.
  ResourcePacks() : packs_(index_) { packs_.SetApplicationFolder(ORN::System::AnsiFromPath(dir_.Path() / "")); }

  std::string PackPath(const std::string& name) const { return ORN::System::AnsiFromPath(dir_ / name); }

  bool Attach(const std::string& name, const std::string& password = std::string()) {
    return packs_.AttachPack(PackPath(name), password);
  }

  std::optional<std::string> Load(const std::string& name, std::size_t bound = ORN::System::FileBound::kGameFile) {
    // Starts from a wrong value on purpose: if a successful load forgot to set the size, the bytes
    // compared would not match. An empty resource gives an empty string, and nullopt is kept for a
    // null buffer.
    std::size_t size = 12345;
    unsigned char* buffer = packs_.Load(name, &size, bound);
    if (!buffer) return std::nullopt;
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    lleResourcePacks::Free(buffer);
    return bytes;
  }

  // The folder is declared first and therefore removed last, after the pack layer that works in
  // it. The index comes before the layer because the layer's constructor is given it.
  ORN::Test::TempDir dir_;
  llePackIndex index_;
  lleResourcePacks packs_;
};

TEST_F(ResourcePacks, MakePathKeepsAbsoluteNamesAndPrefixesTheRest) {
  const std::string folder = packs_.ApplicationFolder();
  ASSERT_EQ(folder.back(), '/');
  // A leading slash, a leading backslash or a drive makes a name absolute. A lone "/" is the
  // exception and gets the folder in front like other names of one character.
  const std::pair<std::string, std::string> cases[] = {
      {"", folder},          {"x", folder + "x"},       {"/", folder + "/"},   {"C:\\x", "C:\\x"},
      {"/x", "/x"},          {"\\x", "\\x"},            {"ab", folder + "ab"}, {"Data/a.png", folder + "Data/a.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(packs_.MakePath(c.first), c.second) << "name '" << c.first << "'";
}

TEST_F(ResourcePacks, LooseRegularFileOnDiskWinsButAFolderDoesNot) {
  WritePack(dir_ / "data.pak", {{"Data/a.png", "packed a"}, {"Data/b.png", "packed b"}});
  WriteFile(dir_ / "Data/a.png", "loose a");
  // A folder bearing the resource's name: a check for mere existence would stop here and never
  // reach the pack.
  std::filesystem::create_directories(dir_ / "Data/b.png");
  ASSERT_TRUE(Attach("data.pak"));
  EXPECT_EQ(Load("Data/a.png"), "loose a");
  EXPECT_EQ(Load("Data/b.png"), "packed b");
}

TEST_F(ResourcePacks, NamesAreNormalisedBeforeTheirKeyIsMade) {
  // "Ünï.txt" in Windows-1252, asked for with other case.
  WritePack(dir_ / "data.pak", {{"data/a.png", "packed a"}, {"Text/\xDCn\xEF.txt", "umlauts"}});
  ASSERT_TRUE(Attach("data.pak"));
  for (const char* name : {"data/a.png", "DATA\\A.PNG", "Data/A.png"}) {
    EXPECT_TRUE(packs_.Exists(name)) << name;
    EXPECT_EQ(Load(name), "packed a") << name;
  }
  // The same letters with their cases swapped, 0xDC against 0xFC and 0xEF against 0xCF, so the
  // folding of case has to cover more than ASCII.
  EXPECT_EQ(Load("TEXT\\\xFCN\xCF.TXT"), "umlauts");
  EXPECT_FALSE(packs_.Exists("data/b.png"));
  // The disk check of the same call uses the name as given.
  WriteFile(dir_ / "DATA/A.PNG", "loose");
  // Both names have the same key, and only the disk tells them apart. This relies on a file system
  // that distinguishes case; on another, the second name would find the loose file too.
  EXPECT_EQ(Load("DATA/A.PNG"), "loose");
  EXPECT_EQ(Load("data/a.png"), "packed a");
}

TEST_F(ResourcePacks, AttachingTheSamePackTwiceFails) {
  WritePack(dir_ / "data.pak", {{"a", "1"}});
  EXPECT_TRUE(Attach("data.pak"));
  EXPECT_FALSE(Attach("data.pak"));
  // A relative name of the same file is made absolute first.
  EXPECT_FALSE(packs_.AttachPack("data.pak", ""));
  // Removal completes a relative name in the same way as attaching does, otherwise the pack would
  // still count as attached on the next line.
  packs_.RemovePack("data.pak");
  EXPECT_TRUE(Attach("data.pak"));
}

TEST_F(ResourcePacks, RemovedPackKeepsItsNamesButReadsGoToTheDisk) {
  WritePack(dir_ / "data.pak", {{"Data/a.png", "packed a"}, {"Data/c.png", "packed c"}});
  WriteFile(dir_ / "DATA/A.PNG", "loose");
  ASSERT_TRUE(Attach("data.pak"));
  EXPECT_EQ(Load("DATA/A.PNG"), "loose");
  EXPECT_EQ(Load("data/a.png"), "packed a");
  packs_.RemovePack(PackPath("data.pak"));
  // The index still knows the name, so existing does not promise a load. The lower-case name has
  // neither a pack nor a file of its own now and fails, though the upper-case one is on disk.
  EXPECT_TRUE(packs_.Exists("Data/a.png"));
  EXPECT_EQ(Load("data/a.png"), std::nullopt);
  EXPECT_EQ(Load("DATA/A.PNG"), "loose");
  EXPECT_EQ(Load("Data/c.png"), std::nullopt);
  packs_.RemovePack(PackPath("data.pak"));  // no longer there: nothing happens
}

TEST_F(ResourcePacks, ZeroLengthResourcesAreNonNullBuffers) {
  WritePack(dir_ / "data.pak", {{"empty/packed", ""}}, "secret");
  WriteFile(dir_ / "empty/loose", "");
  ASSERT_TRUE(Attach("data.pak", "secret"));
  for (const char* name : {"empty/packed", "empty/loose"}) {
    std::size_t size = 99;
    // A bound of 0 still admits a resource of 0 bytes, as just a larger size is refused. The
    // buffer must not be null, because null means failure to callers.
    unsigned char* buffer = packs_.Load(name, &size, 0);
    EXPECT_NE(buffer, nullptr) << name;
    EXPECT_EQ(size, 0u) << name;
    lleResourcePacks::Free(buffer);
  }
}

TEST_F(ResourcePacks, AbsoluteNamesAndMissingNamesAreReadFromDiskOnly) {
  WritePack(dir_ / "data.pak", {{"Data/a.png", "packed a"}});
  ASSERT_TRUE(Attach("data.pak"));
  WriteFile(dir_ / "loose.txt", "absolute");
  EXPECT_EQ(Load(PackPath("loose.txt")), "absolute");
  // The full path names a file that is not on disk. The pack has the relative name, but an
  // absolute one is not cut down to it.
  EXPECT_EQ(Load(PackPath("Data/a.png")), std::nullopt);
  EXPECT_EQ(Load("Data/missing.png"), std::nullopt);
  // A folder is no resource.
  std::filesystem::create_directories(dir_ / "folder");
  EXPECT_EQ(Load("folder"), std::nullopt);
}

// A loose file far larger than any game file is refused unread, with its size in the log.
TEST_F(ResourcePacks, ALooseFileFarTooLargeIsRefused) {
  ORN::Test::CLogCapture log;
  // A sparse file has the size without taking up the space: 64 GiB are claimed here, against a
  // bound of 1 GiB.
  ORN::Test::MakeSparseFile(dir_ / "Data/huge.png");
  EXPECT_EQ(Load("Data/huge.png"), std::nullopt);
  EXPECT_TRUE(log.Has("Error:   " + PackPath("Data/huge.png") +
                      ": File too large: 68719476736 bytes, more than the 1073741824 bytes such a file may hold\n"))
      << log.Text();
}

// A resource is read within the bound its reader gives: one of exactly the bound is read,
// one byte more is refused before anything of it is read, in a pack (stored, deflated or
// encrypted) as on disk, and the log names it with its size in the same words. (The
// pack's directory declares the size: the entry is never opened.)
TEST_F(ResourcePacks, AResourceBeyondTheBoundOfItsReaderIsRefusedUnread) {
  ORN::Test::CLogCapture log;
  constexpr std::size_t kBound = 1000;
  const std::string atBound(kBound, 'a');
  const std::string beyond = std::string(kBound, 'b') + "!";
  // Each pack has names of its own, so a load cannot be answered by one of the other packs
  // attached at the same time.
  WritePack(dir_ / "stored.pak", {{"stored/at", atBound}, {"stored/beyond", beyond}}, "", false);
  WritePack(dir_ / "deflated.pak", {{"deflated/at", atBound}, {"deflated/beyond", beyond}});
  WritePack(dir_ / "encrypted.pak", {{"encrypted/at", atBound}, {"encrypted/beyond", beyond}}, "secret");
  WriteFile(dir_ / "loose/at", atBound);
  WriteFile(dir_ / "loose/beyond", beyond);
  ASSERT_TRUE(Attach("stored.pak"));
  ASSERT_TRUE(Attach("deflated.pak"));
  ASSERT_TRUE(Attach("encrypted.pak", "secret"));

  const std::string tooLarge = ": File too large: 1001 bytes, more than the 1000 bytes such a file may hold\n";
  for (const std::string kind : {"stored", "deflated", "encrypted", "loose"}) {
    SCOPED_TRACE(kind);
    // The four loads stand on either side of the limit: 1000 bytes pass at 1000 and fail at 999,
    // 1001 bytes fail at 1000 and pass at 1001.
    EXPECT_EQ(Load(kind + "/at", kBound), atBound);
    EXPECT_EQ(Load(kind + "/at", kBound - 1), std::nullopt);
    EXPECT_EQ(Load(kind + "/beyond", kBound), std::nullopt);
    EXPECT_EQ(Load(kind + "/beyond", kBound + 1), beyond);
    // The log gives a loose file by its full path and a packed one by its resource name.
    const std::string shown = kind == "loose" ? PackPath("loose/beyond") : kind + "/beyond";
    EXPECT_TRUE(log.Has("Error:   " + shown + tooLarge)) << log.Text();
  }
}

TEST_F(ResourcePacks, PackAttachedLastWins) {
  WritePack(dir_ / "old.pak", {{"shared.txt", "old"}, {"only-old.txt", "old only"}});
  WritePack(dir_ / "new.pak", {{"shared.txt", "new"}});
  ASSERT_TRUE(Attach("old.pak"));
  ASSERT_TRUE(Attach("new.pak"));
  // The name is in both packs and the later one answers. A name it lacks still comes from the
  // earlier pack.
  EXPECT_EQ(Load("shared.txt"), "new");
  EXPECT_EQ(Load("only-old.txt"), "old only");
}

TEST_F(ResourcePacks, AnotherEntryAtTheRecordedPlaceIsNotTakenForTheOneAsked) {
  // Two packs of the same layout: each entry's record lies at the same place in both.
  WritePack(dir_ / "first.pak", {{"first.txt", "from the first!"}}, "", false);
  WritePack(dir_ / "second.pak", {{"second.txt", "from the second"}}, "", false);
  // Guards the setup: if the records lay at different places, a lookup by place would miss by
  // itself and the test would prove nothing about comparing names.
  ASSERT_EQ(ORN::Test::ReadZipLayout(ReadFile(dir_ / "first.pak")).central,
            ORN::Test::ReadZipLayout(ReadFile(dir_ / "second.pak")).central);
  ASSERT_TRUE(Attach("first.pak"));
  ASSERT_TRUE(Attach("second.pak"));
  EXPECT_EQ(Load("first.txt"), "from the first!");
  EXPECT_EQ(Load("second.txt"), "from the second");
}

TEST_F(ResourcePacks, OlderPackStillServesANameWhoseRecordedPlaceWasInARemovedPack) {
  WritePack(dir_ / "old.pak", {{"b.txt", "old b"}});
  WritePack(dir_ / "new.pak", {{"a.txt", "new a"}, {"b.txt", "new b"}});
  ASSERT_TRUE(Attach("old.pak"));
  ASSERT_TRUE(Attach("new.pak"));
  EXPECT_EQ(Load("b.txt"), "new b");
  // The index recorded b.txt at its place in new.pak. With that pack gone the place means nothing
  // for old.pak, so the entry has to be found there by name.
  packs_.RemovePack(PackPath("new.pak"));
  EXPECT_EQ(Load("b.txt"), "old b");
  EXPECT_EQ(Load("a.txt"), std::nullopt);
}

TEST_F(ResourcePacks, PasswordProtectedPacks) {
  const std::string big(200000, 'x');
  WritePack(dir_ / "locked.pak", {{"small.txt", "secret text"}, {"big.txt", big}}, "pass word");
  WritePack(dir_ / "plain.pak", {{"plain.txt", "plain text"}});

  // Right password; plain entries read as well in a pack attached with one.
  ASSERT_TRUE(Attach("locked.pak", "pass word"));
  ASSERT_TRUE(Attach("plain.pak", "pass word"));
  EXPECT_EQ(Load("small.txt"), "secret text");
  EXPECT_EQ(Load("big.txt"), big);
  EXPECT_EQ(Load("plain.txt"), "plain text");

  // Wrong password, or none: the entry is found but cannot be read, and a loose file of
  // another case is not taken instead.
  WriteFile(dir_ / "SMALL.TXT", "loose");
  for (const char* password : {"Pass word", ""}) {
    // The same pack cannot be attached twice, so it is dropped before it is tried with another
    // password.
    packs_.RemoveAll();
    // Attaching succeeds whatever the password, as the directory can be read without it. The
    // failure comes when an entry is loaded.
    ASSERT_TRUE(Attach("locked.pak", password));
    EXPECT_EQ(Load("small.txt"), std::nullopt) << "password '" << password << "'";
    EXPECT_EQ(Load("big.txt"), std::nullopt) << "password '" << password << "'";
  }
}

TEST_F(ResourcePacks, ArchivesThatCannotBeReadAreNotAttached) {
  WritePack(dir_ / "good.pak", {{"one.txt", "1"}, {"two.txt", "2"}, {"three.txt", "3"}});
  const std::string good = ReadFile(dir_ / "good.pak");
  const auto layout = ORN::Test::ReadZipLayout(good);

  std::string moreEntries = good;  // the end record claims one entry more than there is
  // The end record states the number of entries twice. Both are raised from 3 to 4, so that they
  // agree with each other and just the directory itself contradicts them.
  ORN::Test::PutU16(&moreEntries, layout.endRecord + ORN::Test::kEndEntries, 4);
  ORN::Test::PutU16(&moreEntries, layout.endRecord + ORN::Test::kEndEntriesOnDisk, 4);
  std::string badRecord = good;  // the second central record is broken
  badRecord[layout.central[1]] = 'X';

  const std::map<std::string, std::string> files = {
      {"text.pak", "this is no zip archive"},
      {"empty.pak", ""},
      {"truncated.pak", good.substr(0, good.size() / 2)},
      {"cut-in-directory.pak", good.substr(0, layout.central[1] + 10)},
      {"more-entries.pak", moreEntries},
      {"bad-record.pak", badRecord},
  };
  for (const auto& file : files) {
    WriteFile(dir_ / file.first, file.second);
    EXPECT_FALSE(Attach(file.first)) << file.first;
  }
  std::filesystem::create_directories(dir_ / "folder.pak");
  EXPECT_FALSE(Attach("folder.pak"));
  EXPECT_FALSE(Attach("missing.pak"));
  // Nothing of the damaged archives reached the index.
  EXPECT_FALSE(packs_.Exists("one.txt"));
  EXPECT_FALSE(packs_.Exists("three.txt"));
  EXPECT_EQ(Load("one.txt"), std::nullopt);
}

// One pack with a stored and a deflated entry, damaged in one field at a time.
class DamagedEntries : public ResourcePacks {
 protected:
  void SetUp() override {
    // Entry 0 is stored and entry 1 deflated. The tests below address them by these numbers, both
    // in the layout and in the list of names.
    ORN::Pack::CPackWriter writer;
    ASSERT_TRUE(writer.Open(dir_ / "good.pak", ""));
    ASSERT_TRUE(writer.AddResource("stored.txt", "stored bytes, not compressed", false));
    ASSERT_TRUE(writer.AddResource("deflated.txt", std::string(5000, 'z') + "end"));
    ASSERT_TRUE(writer.Close());
    good_ = ReadFile(dir_ / "good.pak");
    layout_ = ORN::Test::ReadZipLayout(good_);
    ASSERT_EQ(layout_.central.size(), 2u);
  }

  // Sets a 32-bit field in both the local header and the central record of an entry.
  std::string WithField(std::size_t entry, std::size_t local, std::size_t central, std::uint32_t value) const {
    // Works on a copy, so the good bytes stay as the base for each case. Header and directory are
    // changed alike, because a difference between the two could be the reason for the refusal and
    // hide the check meant.
    std::string zip = good_;
    ORN::Test::PutU32(&zip, layout_.local[entry] + local, value);
    ORN::Test::PutU32(&zip, layout_.central[entry] + central, value);
    return zip;
  }
  std::uint32_t Field(std::size_t entry, std::size_t central) const {
    return ORN::Test::GetU32(good_, layout_.central[entry] + central);
  }

  std::string good_;
  ORN::Test::SZipLayout layout_;
};

TEST_F(DamagedEntries, AreFailedLoadsNotData) {
  using namespace ORN::Test;
  const std::uint32_t archive = static_cast<std::uint32_t>(good_.size());
  std::string flipped = good_;  // one byte of the deflated data changed, the CRC kept
  // Aims behind the local header, inside the compressed bytes, so the directory remains readable
  // and the fault is met while inflating or at the CRC.
  flipped[EntryDataOffset(good_, layout_.local[1]) + 2] ^= 0x55;

  struct Case {
    const char* what;
    std::size_t entry;
    std::string zip;
  };
  const Case cases[] = {
      {"wrong CRC, stored", 0, WithField(0, kLocalCrc, kCentralCrc, Field(0, kCentralCrc) ^ 1)},
      {"wrong CRC, deflated", 1, WithField(1, kLocalCrc, kCentralCrc, Field(1, kCentralCrc) ^ 0x80000000u)},
      {"corrupt deflate data", 1, flipped},
      {"size of gigabytes", 1, WithField(1, kLocalUncompressed, kCentralUncompressed, 0xFFFFFFF0u)},
      {"deflated size one short", 1,
       WithField(1, kLocalUncompressed, kCentralUncompressed, Field(1, kCentralUncompressed) - 1)},
      {"deflated size one over", 1,
       WithField(1, kLocalUncompressed, kCentralUncompressed, Field(1, kCentralUncompressed) + 1)},
      {"stored sizes disagree", 0,
       WithField(0, kLocalUncompressed, kCentralUncompressed, Field(0, kCentralUncompressed) + 1)},
      {"raw size beyond the archive", 1, WithField(1, kLocalCompressed, kCentralCompressed, archive + 1)},
      {"short read", 0, [&] {
         std::string zip = WithField(0, kLocalCompressed, kCentralCompressed, archive);
         PutU32(&zip, layout_.local[0] + kLocalUncompressed, archive);
         PutU32(&zip, layout_.central[0] + kCentralUncompressed, archive);
         return zip;
       }()},
  };
  const char* names[] = {"stored.txt", "deflated.txt"};
  int n = 0;
  for (const Case& c : cases) {
    const std::string pack = "damaged" + std::to_string(n++) + ".pak";
    WriteFile(dir_ / pack, c.zip);
    // The directory is intact in each case, so attaching succeeds and the refusal has to come from
    // the load.
    ASSERT_TRUE(Attach(pack)) << c.what;
    EXPECT_EQ(Load(names[c.entry]), std::nullopt) << c.what;
    // Removed before the next case, so that a later load cannot be answered by this pack. Its
    // names stay in the index, which must not keep the good pack below from being read.
    packs_.RemovePack(PackPath(pack));
  }
  // The undamaged pack reads.
  ASSERT_TRUE(Attach("good.pak"));
  EXPECT_EQ(Load("stored.txt"), "stored bytes, not compressed");
  EXPECT_EQ(Load("deflated.txt"), std::string(5000, 'z') + "end");
}

TEST_F(ResourcePacks, PacksAreGoneWhenTheEngineIsReleased) {
  // Through the engine's interface and its process-wide index.
  WritePack(dir_ / "engine.pak", {{"release-test/only-packed.txt", "in the pack"}});
  LLE* lle = lleCreate();
  ASSERT_TRUE(lle->Resource_AttachPack(PackPath("engine.pak"), ""));
  EXPECT_FALSE(lle->Resource_AttachPack(PackPath("engine.pak"), ""));
  EXPECT_TRUE(lle->Resource_Exists("Release-Test\\Only-Packed.txt"));
  std::size_t size = 0;
  // The bound of 11 is exactly the length of the text, so the load must succeed with nothing to
  // spare.
  unsigned char* buffer = lle->Resource_Load("release-test/only-packed.txt", &size, 11);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), "in the pack");
  lle->Resource_Free(buffer);
  lle->Resource_Free(nullptr);
  lle->Release();

  lle = lleCreate();
  EXPECT_TRUE(lle->Resource_Exists("release-test/only-packed.txt"));  // the index is never pruned
  // The release dropped the pack but not the name. That the same file can be attached again below
  // shows that the new engine does not count it as attached.
  EXPECT_EQ(lle->Resource_Load("release-test/only-packed.txt", &size, 11), nullptr);
  EXPECT_TRUE(lle->Resource_AttachPack(PackPath("engine.pak"), ""));
  lle->Release();
}

}  // namespace
