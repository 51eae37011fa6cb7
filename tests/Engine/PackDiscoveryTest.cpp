/*
 * Writes small packs into a temporary assets folder, lets DiscoverPacks attach them and checks
 * what can then be loaded through the engine's resource functions. Packs are written and closed
 * before discovery runs, and Load gives back either the bytes or nothing. The tests settle which
 * files count as packs, which one wins when a resource occurs in several, which password opens
 * them and what a folder that is empty or missing does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Engine/PackDiscovery.h"
#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "System/FileBounds.h"
#include "lle/lle.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::WriteFile;

// The engine's pack layer, with packs in a temporary assets folder. Resource names are
// distinct per test: the pack index lives as long as the process.
class PackDiscovery : public ::testing::Test {
 protected:
  PackDiscovery() : lle_(lleCreate()) { std::filesystem::create_directories(assets_); }
  ~PackDiscovery() override { lle_->Release(); }

  // A failed ASSERT_TRUE leaves just this helper; the calling test is marked as failed but goes
  // on.
  void MakePack(const std::string& file, const std::map<std::string, std::string>& resources,
                const std::string& password) {
    ORN::Pack::CPackWriter writer;
    ASSERT_TRUE(writer.Open(assets_ / file, password));
    for (const auto& resource : resources) ASSERT_TRUE(writer.AddResource(resource.first, resource.second));
    ASSERT_TRUE(writer.Close());
  }

  std::optional<std::string> Load(const std::string& name) {
    std::size_t size = 0;
    unsigned char* buffer = lle_->Resource_Load(name, &size, ORN::System::FileBound::kGameFile);
    if (!buffer) return std::nullopt;
    // The bytes are copied by size, zeros included, so that the buffer can be given back to the
    // engine before this function ends.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    lle_->Resource_Free(buffer);
    return bytes;
  }

  ORN::Test::TempDir dir_;
  // Built from dir_, so it has to stay declared after it.
  std::filesystem::path assets_ = dir_ / "assets";
  LLE* lle_;
};

TEST_F(PackDiscovery, AttachesRegularPakFilesDirectlyInTheFolderInAnyCase) {
  const std::string password = ORN::Pack::DefaultPassword();
  std::filesystem::create_directories(assets_ / "Sub");
  MakePack("Data.PAK", {{"discover1/upper.txt", "upper"}}, password);
  MakePack("more.pak", {{"discover1/lower.txt", "lower"}}, password);
  MakePack("data.pak.bak", {{"discover1/backup.txt", "backup"}}, password);
  MakePack("Sub/more.pak", {{"discover1/sub.txt", "sub"}}, password);
  std::filesystem::create_directories(assets_ / "x.pak");
  // Comes before more.pak in name order, so loading lower.txt below shows that an unreadable pack
  // does not stop the discovery.
  WriteFile(assets_ / "broken.pak", "not a zip");

  ORN::DiscoverPacks(assets_, "", *lle_);
  EXPECT_EQ(Load("discover1/upper.txt"), "upper");
  EXPECT_EQ(Load("discover1/lower.txt"), "lower");
  EXPECT_FALSE(lle_->Resource_Exists("discover1/backup.txt"));
  EXPECT_FALSE(lle_->Resource_Exists("discover1/sub.txt"));
  // Discovering again attaches nothing twice.
  ORN::DiscoverPacks(assets_, "", *lle_);
  EXPECT_EQ(Load("discover1/upper.txt"), "upper");
}

TEST_F(PackDiscovery, PacksAreAttachedInNameOrderSoTheLastNameWins) {
  // Made out of order, so that the folder's own order is unlikely to be the name order.
  for (const char* name : {"p07", "p15", "p02", "p11", "p00", "p09", "p13", "p04", "p14", "p01", "p10", "p06",
                           "p12", "p03", "p08", "p05"}) {
    // Each pack holds the same resource with the pack's own name as its text, so the loaded text
    // tells which pack answered.
    MakePack(std::string(name) + ".pak", {{"discover2/same.txt", name}}, "");
  }
  ORN::DiscoverPacks(assets_, "", *lle_);
  EXPECT_EQ(Load("discover2/same.txt"), "p15");
}

TEST_F(PackDiscovery, PasswordIsTheDefaultOneUnlessAnotherIsGiven) {
  MakePack("default.pak", {{"discover3/default.txt", "default"}}, ORN::Pack::DefaultPassword());
  MakePack("other.pak", {{"discover3/other.txt", "other"}}, "another password");
  ORN::DiscoverPacks(assets_, "", *lle_);
  EXPECT_EQ(Load("discover3/default.txt"), "default");
  EXPECT_EQ(Load("discover3/other.txt"), std::nullopt);

  // Without this the packs attached under the default password could still answer, and the checks
  // below would not show what the second password opens.
  lle_->Resource_RemoveAllPacks();
  ORN::DiscoverPacks(assets_, "another password", *lle_);
  EXPECT_EQ(Load("discover3/default.txt"), std::nullopt);
  EXPECT_EQ(Load("discover3/other.txt"), "other");
}

TEST_F(PackDiscovery, WithoutPacksEverythingComesFromTheDisk) {
  WriteFile(dir_ / "loose.txt", "loose");
  ORN::DiscoverPacks(assets_, "", *lle_);
  EXPECT_EQ(Load(lle_->Resource_MakePath((dir_ / "loose.txt").string())), "loose");
  EXPECT_FALSE(lle_->Resource_Exists("discover4/anything.txt"));
}

TEST_F(PackDiscovery, AMissingAssetsFolderIsAFileSystemError) {
  // A missing folder throws, while the folder without packs in the test above is accepted.
  EXPECT_THROW(ORN::DiscoverPacks(dir_ / "no-assets", "", *lle_), std::filesystem::filesystem_error);
}

}  // namespace
