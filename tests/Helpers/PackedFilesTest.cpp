// The file helpers and the string tables over real packs on the real low-level engine.

#include <gtest/gtest.h>

#include "Helpers/FileUtilities.h"
#include "Log/Log.h"
#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "Strings/StringManager.h"
#include "lle/lle.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::ReadFile;

class PackedFiles : public ::testing::Test {
 protected:
  // gtest still calls TearDown after a failed ASSERT in SetUp, though it skips the test body. The
  // engine is therefore created before the first ASSERT, so that lle is set when TearDown releases
  // it.
  void SetUp() override {
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
    lle = lleCreate();
    const auto pack = dir / "Data.pak";
    ORN::Pack::CPackWriter writer;
    ASSERT_TRUE(writer.Open(pack, ORN::Pack::DefaultPassword()));
    ASSERT_TRUE(writer.AddResource("packed/Text/table.txt", "[LLE_STRINGS]\r\nGREETING=Hello from the pack\r\n"));
    ASSERT_TRUE(writer.AddResource("packed/Scripts/start.lua", "print('packed')\n"));
    // A section header followed by a line without "=" is what makes Load throw in the string table
    // test.
    ASSERT_TRUE(writer.AddResource("packed/broken.txt", "[LLE_STRINGS]\r\nno equals sign here\r\n"));
    // The pack is closed before it is attached, so the engine opens a finished file; both sides
    // use the same password.
    ASSERT_TRUE(writer.Close());
    ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), ORN::Pack::DefaultPassword()));
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the engine and the log let go while dir
    // still exists.
    lle->Release();
    ORN::CLog::Instance().Close();
  }
  ORN::Test::TempDir dir;
  LLE* lle = nullptr;
};

TEST_F(PackedFiles, FileHelpersSeeThePack) {
  EXPECT_TRUE(ORN::FS::IsFileExists("packed/Scripts/start.lua"));
  EXPECT_TRUE(ORN::FS::IsFileExists("PACKED\\Scripts\\START.lua"));  // separators and case are normalised
  // The raw check answers no for the very name found above: it does not look into attached packs.
  EXPECT_FALSE(ORN::FS::IsFileExistsRaw("packed/Scripts/start.lua"));
  EXPECT_FALSE(ORN::FS::IsFileExists("packed/Scripts/missing.lua"));
  EXPECT_EQ(ORN::FS::ReadTextFile("packed/Scripts/start.lua", true), "print('packed')\n");

  const auto copy = dir / "out" / "start.lua";
  std::filesystem::create_directories(copy.parent_path());
  ORN::FS::CopyFile("packed/Scripts/start.lua", copy);
  EXPECT_EQ(ReadFile(copy), "print('packed')\n");
}

TEST_F(PackedFiles, StringTablesLoadFromThePack) {
  ORN::CStringManager strings;
  strings.AddStringTableFile("packed/Text/table.txt");
  strings.Load();
  // The value ends before the "\r\n" of its line, so neither character may show up in it.
  EXPECT_EQ(strings.GetString("GREETING"), "Hello from the pack");

  ORN::CStringManager broken;
  broken.AddStringTableFile("packed/broken.txt");
  EXPECT_THROW(broken.Load(), ORN::BadFormatException);
}

}  // namespace
