#include <gtest/gtest.h>

#include <memory>

#include "Font/Font.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "tests/Management/ResourceManagement/ResourceTestSupport.h"

namespace {

using ORN::CResourceManager;
using ORN::TexturePtr;

class ResourceManager : public ORN::Test::ResourceTest {
 protected:
  std::unique_ptr<CResourceManager> manager = std::make_unique<CResourceManager>();
};

TEST_F(ResourceManager, OneCanonicalPathSharesOneTexture) {
  const lleTexture texture = AddPicture("assets/Texture/a.png");
  const std::string root = dir.Path().generic_string();
  TexturePtr first = manager->GetTexture(root + "\\assets\\Texture\\a.png");
  // The leading space, the doubled slash, "." and "b/.." all drop out, so this becomes
  // root/assets/Texture/a.png, the same key as the backslash spelling above.
  TexturePtr second = manager->GetTexture(" " + root + "/assets/Texture//./b/../a.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(*first, texture);
  EXPECT_EQ(Loads("assets/Texture/a.png"), 1);

  // Other letter case, another key: loaded again (the file system decides whether it exists).
  AddPicture("assets/Texture/A.png");
  TexturePtr upper = manager->GetTexture(dir / "assets/Texture/A.png");
  EXPECT_NE(upper, first);
  EXPECT_EQ(Loads("assets/Texture/A.png"), 1);
  EXPECT_EQ(failures, 0) << Log();
}

// The manager holds no share of its own unless asked to keep a texture. Dropping one of two
// handles therefore frees nothing, dropping the last frees at once, and the next request loads a
// second time.
TEST_F(ResourceManager, ATextureLivesWhileAHandleDoesAndIsLoadedAgainAfterwards) {
  const lleTexture texture = AddPicture("a.png");
  TexturePtr handle = manager->GetTexture(dir / "a.png");
  TexturePtr copy = handle;
  handle.reset();
  EXPECT_EQ(Frees(texture), 0);
  copy.reset();
  EXPECT_EQ(Frees(texture), 1);
  handle = manager->GetTexture(dir / "a.png");
  EXPECT_EQ(Loads("a.png"), 2);
  EXPECT_EQ(*handle, texture);
}

TEST_F(ResourceManager, AKeptTextureOutlivesItsHandlesUntilUncached) {
  const lleTexture texture = AddPicture("a.png");
  // The second argument asks the manager to keep the texture. The reset drops only the caller's
  // handle, so the free count stays 0 and the next request needs no load.
  manager->GetTexture(dir / "a.png", true).reset();
  EXPECT_EQ(Frees(texture), 0);
  TexturePtr again = manager->GetTexture(dir / "a.png");
  EXPECT_EQ(Loads("a.png"), 1);
  // The result is the number of kept entries removed: 1, then 0 once it is gone. Uncaching gives
  // up only the manager's share, so the handle in "again" still delays the free.
  EXPECT_EQ(manager->UncacheTexture(dir / "a.png"), 1u);
  EXPECT_EQ(manager->UncacheTexture(dir / "a.png"), 0u);
  EXPECT_EQ(Frees(texture), 0) << "still held";
  again.reset();
  EXPECT_EQ(Frees(texture), 1);
  // The manager lets go of what it keeps when it ends.
  const lleTexture kept = AddPicture("b.png");
  // The returned handle is dropped at once, which leaves the manager as the sole owner.
  manager->GetTexture(dir / "b.png", true);
  manager.reset();
  EXPECT_EQ(Frees(kept), 1);
}

TEST_F(ResourceManager, WithoutTheCacheEveryRequestLoadsItsOwnTexture) {
  manager->SetUseTextureCache(false);
  EXPECT_FALSE(manager->IsTextureCacheUsed());
  const lleTexture texture = AddPicture("a.png");
  // With the cache off the keep flag has no effect: each handle owns its own load, so the free
  // count goes to 1 and then 2 as they are reset.
  TexturePtr first = manager->GetTexture(dir / "a.png", true);
  TexturePtr second = manager->GetTexture(dir / "a.png", true);
  EXPECT_NE(first, second);
  EXPECT_EQ(Loads("a.png"), 2);
  first.reset();
  EXPECT_EQ(Frees(texture), 1) << "only its own; nothing is kept";
  second.reset();
  EXPECT_EQ(Frees(texture), 2);
  // With the cache back on, the maps were never touched.
  manager->SetUseTextureCache(true);
  TexturePtr cached = manager->GetTexture(dir / "a.png");
  EXPECT_EQ(Loads("a.png"), 3);
}

TEST_F(ResourceManager, AMissingTextureGivesAnEmptyHandleSharedLikeAnyOther) {
  TexturePtr missing = manager->GetTexture(dir / "missing.png");
  // The handle itself is set and the texture inside it is null, so callers have to test both
  // levels.
  ASSERT_TRUE(missing);
  EXPECT_EQ(*missing, nullptr);
  EXPECT_TRUE(Reported("TextureLoad: wrong texture file path \"" + Name("missing.png") + "\"")) << Log();
  EXPECT_EQ(failures, 1);
  // While the empty handle lives, the failed search is not repeated, so the failure count stays at
  // 1.
  EXPECT_EQ(manager->GetTexture(dir / "missing.png"), missing) << "shared while it lives";
  EXPECT_EQ(failures, 1);
  missing.reset();
  EXPECT_TRUE(lle.freedTextures.empty()) << "no texture to free";
  manager->GetTexture("");
  EXPECT_TRUE(Reported("Assertion failed: (!texturePath.empty()) ")) << Log();
}

TEST_F(ResourceManager, OversizedTexturesAreReportedAndUsed) {
  // Each picture breaks the limit of 2048 on one side only, so each gives exactly one report. The
  // textures are still returned.
  const lleTexture wide = AddPicture("wide.png", 4096, 16);
  const lleTexture high = AddPicture("high.png", 16, 4096);
  TexturePtr a = manager->GetTexture(dir / "wide.png");
  TexturePtr b = manager->GetTexture(dir / "high.png");
  EXPECT_EQ(*a, wide);
  EXPECT_EQ(*b, high);
  EXPECT_TRUE(Reported(Name("wide.png") + " - texture has unsupported width. Should be <= 2048")) << Log();
  EXPECT_TRUE(Reported(Name("high.png") + " - texture has unsupported height. Should be <= 2048")) << Log();
  EXPECT_EQ(failures, 2);
  // The surface decides, not the picture inside it.
  const lleTexture padded = lle.AddTexture(9, 2048, 2048, 2000, 100);
  // Registered by hand because AddPicture gives surface and picture the same size. A surface of
  // exactly 2048 is still within the limit.
  ORN::Test::WriteFile(dir / "padded.png", "picture");
  lle.textureFiles[Name("padded.png")] = padded;
  manager->GetTexture(dir / "padded.png");
  EXPECT_EQ(failures, 2);
}

TEST_F(ResourceManager, ExtraFoldersAreSearchedForMissingFiles) {
  const lleTexture inSecond = AddPicture("second/a.png");
  manager->AddTextureFolder(dir / "first");
  // A trailing backslash on the folder is accepted. The search joins the file name to each folder,
  // so assets/a.png is found as second/a.png.
  manager->AddTextureFolder(dir / "second\\");
  TexturePtr found = manager->GetTexture(dir / "assets/a.png");
  EXPECT_EQ(*found, inSecond);
  EXPECT_EQ(failures, 0) << Log();

  // A texture kept under the folder's name is taken as it is.
  const lleTexture kept = AddPicture("first/b.png");
  TexturePtr keptHandle = manager->GetTexture(dir / "first/b.png", true);
  // Cleared so that the check below sees only loads made by the search through the folders.
  lle.loadedTextures.clear();
  TexturePtr viaFolder = manager->GetTexture(dir / "assets/b.png");
  EXPECT_EQ(viaFolder, keptHandle);
  EXPECT_EQ(*viaFolder, kept);
  EXPECT_TRUE(lle.loadedTextures.empty());
}

TEST_F(ResourceManager, HandlesMayOutliveTheManager) {
  const lleTexture texture = AddPicture("a.png");
  TexturePtr handle = manager->GetTexture(dir / "a.png");
  manager.reset();
  EXPECT_EQ(Frees(texture), 0);
  // The release has to reach the engine without going through the manager, which no longer exists
  // here.
  handle.reset();
  EXPECT_EQ(Frees(texture), 1);
}

TEST_F(ResourceManager, FontsAreSharedByCanonicalPath) {
  lle.resources[Name("Fonts/a.fnt")] = "[FONT]\nChar=\"a\",0,0,10,20,0,0\n";
  ORN::FontPtr first = manager->GetFont(dir / "Fonts//a.fnt");
  ORN::FontPtr second = manager->GetFont(dir / "Fonts/x/../a.fnt");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_NE(first->GetGlyph('a'), nullptr);
  EXPECT_EQ(lle.resourceLoads.size(), 1u);
  first.reset();
  second.reset();
  // Both handles are gone, so this reads the file a second time, and now the manager keeps the
  // font. The request after the next reset therefore adds no third read.
  ORN::FontPtr again = manager->GetFont(dir / "Fonts/a.fnt", true);
  EXPECT_EQ(lle.resourceLoads.size(), 2u) << "loaded again once every handle was gone";
  again.reset();
  EXPECT_NE(manager->GetFont(dir / "Fonts/a.fnt"), nullptr);
  EXPECT_EQ(lle.resourceLoads.size(), 2u) << "kept";
  EXPECT_EQ(Log().find("Error:"), std::string::npos) << Log();
  manager->GetFont("");
  EXPECT_TRUE(Reported("Assertion failed: (!fontFileName.empty()) ")) << Log();
}

// Each pass drops its handle at the end of the loop body, so the file is read three times, yet the
// error may appear in the log only once. The search from first + 1 proves that no second copy
// follows.
TEST_F(ResourceManager, AFontFileThatCannotBeReadGivesAnEmptyFontLoggedOnce) {
  const std::string line = "Error:   " + Name("Fonts/missing.fnt") + " - font has no glyphs: missing or unreadable file.\n";
  for (int frame = 0; frame < 3; ++frame) {
    const ORN::FontPtr font = manager->GetFont(dir / "Fonts/missing.fnt");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->IsEmpty());
  }
  EXPECT_EQ(lle.resourceLoads.size(), 3u) << "read again while nobody holds it";
  const std::string log = Log();
  const std::size_t first = log.find(line);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

TEST_F(ResourceManager, TheSystemFontIsBuiltInAndNeverTouchesTheDisk) {
  // Checked before any font is requested: building the manager has already loaded this picture.
  EXPECT_EQ(lle.memoryTextureLoads, 1) << "its picture comes from memory";
  const ORN::FontPtr font = manager->GetFont("systemfont");
  ASSERT_TRUE(font);
  EXPECT_TRUE(lle.resourceLoads.empty());
  EXPECT_TRUE(lle.loadedTextures.empty());
  EXPECT_EQ(manager->GetFont("systemfont", true), font);
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int code = 0; code < 256; ++code) {
    ASSERT_NE(font->GetGlyph(static_cast<unsigned char>(code)), nullptr) << code;
  }
  EXPECT_EQ(font->GetHeight(), 38.0f);
}

}  // namespace
