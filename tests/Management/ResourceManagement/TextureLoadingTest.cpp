/*
 * Checks how LoadTexture chooses a file, without the manager's cache in between. A file that
 * exists under the given name is taken as it is; otherwise the folder is searched for the same
 * stem with other extensions, and a colour picture found as .rgb.jpg also gets a mask. The
 * engine's list of loaded names shows which files were opened and in what order, and the failure
 * count shows which cases are reported.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Helpers/ResourceAccess.h"
#include "Management/ResourceManagement/TextureLoading.h"
#include "tests/Management/ResourceManagement/ResourceTestSupport.h"

namespace {

using ORN::TextureLoading::LoadTexture;
using TextureLoading = ORN::Test::ResourceTest;

TEST_F(TextureLoading, AFileThatExistsIsLoadedAsNamedWhateverItsExtension) {
  const lleTexture texture = AddPicture("Texture/a.xyz");
  // A decoy: a.png shares the stem, but no search takes place when the exact name exists.
  AddPicture("Texture/a.png");
  EXPECT_EQ(LoadTexture(dir / "Texture/a.xyz"), texture);
  EXPECT_EQ(lle.loadedTextures, std::vector<std::string>{Name("Texture/a.xyz")});
  EXPECT_EQ(failures, 0);
}

TEST_F(TextureLoading, AMissingFileIsLookedForAmongTheKnownExtensionsAndTheLastOneWins) {
  const struct {
    std::set<std::string> present;
    const char* winner;
  } cases[] = {
      {{"png"}, "png"},          {{"png", "jpg"}, "jpg"},  {{"jpg", "dds"}, "dds"},
      {{"dds", "bmp"}, "bmp"},   {{"bmp", "dib"}, "dib"},  {{"png", "jpeg"}, "jpeg"},
      {{"jpeg", "tga"}, "tga"},  {{"tga"}, "tga"},         {{"png", "dds", "bmp", "dib", "jpeg", "tga"}, "tga"},
  };
  int caseNumber = 0;
  for (const auto& c : cases) {
    // Each case has its own folder, so pictures from earlier cases cannot be found.
    const std::string folder = "case" + std::to_string(++caseNumber) + "/Texture";
    std::map<std::string, lleTexture> textures;
    for (const std::string& extension : c.present) textures[extension] = AddPicture(folder + "/a." + extension);
    lle.loadedTextures.clear();
    const int failuresBefore = failures;
    // The name asked for may carry any extension, or none.
    EXPECT_EQ(LoadTexture(dir / (folder + "/a.png.missing")), nullptr) << "another stem";
    // Only the last extension is cut off. The name above keeps the stem "a.png" and matches
    // nothing, while "a" and "a.gif" both give the stem "a".
    EXPECT_EQ(LoadTexture(dir / (folder + "/a")), textures[c.winner]) << c.winner;
    EXPECT_EQ(LoadTexture(dir / (folder + "/a.gif")), textures[c.winner]) << c.winner;
    // One entry for each of the two successful lookups: the files that lose are never loaded.
    EXPECT_EQ(lle.loadedTextures, (std::vector<std::string>(2, Name(folder + "/a." + c.winner))));
    const bool several = c.present.size() > 1;
    // Several candidates are reported on each lookup, though a texture is still returned. For png
    // and jpg that makes two reports, one for "a" and one for "a.gif".
    EXPECT_EQ(failures - failuresBefore, several ? 2 : 0) << c.winner;
  }
  EXPECT_TRUE(Reported("Several target file possible")) << Log();
}

TEST_F(TextureLoading, AColourPictureFoundAsRgbJpgTakesItsMaskBesideIt) {
  const lleTexture colour = AddPicture("Texture/a.rgb.jpg");
  const lleTexture mask = AddPicture("Texture/a.alpha.jpg");
  EXPECT_EQ(LoadTexture(dir / "Texture/a.png"), colour);
  EXPECT_EQ(lle.loadedTextures, (std::vector<std::string>{Name("Texture/a.rgb.jpg"), Name("Texture/a.alpha.jpg")}));
  EXPECT_EQ(lle.freedTextures, std::vector<lleTexture>{mask}) << "the mask goes once applied";
  EXPECT_EQ(failures, 0) << Log();

  // Another mask may be named; the colour file asked for by its own name takes none.
  const lleTexture other = AddPicture("Masks/b.jpg");
  lle.loadedTextures.clear();
  // The second argument replaces the default a.alpha.jpg, which still exists and is not opened.
  EXPECT_EQ(LoadTexture(dir / "Texture/a", dir / "Masks/b.jpg"), colour);
  EXPECT_EQ(lle.loadedTextures, (std::vector<std::string>{Name("Texture/a.rgb.jpg"), Name("Masks/b.jpg")}));
  // The list of freed textures was not cleared, so the first mask is still in it and only the last
  // entry counts.
  EXPECT_EQ(lle.freedTextures.back(), other);
  lle.loadedTextures.clear();
  EXPECT_EQ(LoadTexture(dir / "Texture/a.rgb.jpg"), colour);
  EXPECT_EQ(lle.loadedTextures, std::vector<std::string>{Name("Texture/a.rgb.jpg")});
}

TEST_F(TextureLoading, AMissingMaskLeavesThePictureOpaqueAndIsReported) {
  const lleTexture colour = AddPicture("Texture/a.rgb.jpg");
  // The colour picture is still returned; the one failure is for the mask.
  EXPECT_EQ(LoadTexture(dir / "Texture/a.png"), colour);
  EXPECT_TRUE(Reported("Alpha texture not exists")) << Log();
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(lle.freedTextures.empty());
}

TEST_F(TextureLoading, NothingToFindGivesNoTexture) {
  // No folder part: no search at all.
  EXPECT_EQ(LoadTexture("a.png"), nullptr);
  // A fruitless search is silent here.
  EXPECT_EQ(LoadTexture(dir / "Texture/none.png"), nullptr);
  EXPECT_TRUE(lle.loadedTextures.empty());
  EXPECT_EQ(failures, 0);
  // Comes after the failure count is checked, because an empty path does trip an assertion.
  LoadTexture("");
  EXPECT_TRUE(Reported("Assertion failed: (!texturePath.empty()) ")) << Log();
}

TEST_F(TextureLoading, APictureThatFailsToDecodeIsReported) {
  ORN::Test::WriteFile(dir / "Texture/broken.png", "not a picture");
  EXPECT_EQ(LoadTexture(dir / "Texture/broken.png"), nullptr);
  EXPECT_TRUE(Reported(Name("Texture/broken.png") + " - texture load error")) << Log();
}

TEST_F(TextureLoading, PackedFilesAreFoundToo) {
  class CPacked : public ORN::IResourceSource {
   public:
    // Neither file is on disk, so the search can find them only by asking this source. p.png is
    // not packed, which leads to p.dds.
    bool IsPacked(const std::string& name) override { return name == "Texture/p.dds" || name == "Texture/q.jpg"; }
    bool Load(const std::string&, std::string*) override { return false; }
  } packs;
  ORN::SetResourceSource(&packs);
  lle.textureFiles["Texture/p.dds"] = ORN::Test::FakeLLE::Texture(7);
  lle.textureFiles["Texture/q.jpg"] = ORN::Test::FakeLLE::Texture(8);
  EXPECT_EQ(LoadTexture("Texture/p.png"), ORN::Test::FakeLLE::Texture(7));
  // A file named as it is in the pack is loaded directly.
  EXPECT_EQ(LoadTexture("Texture/q.jpg"), ORN::Test::FakeLLE::Texture(8));
  // The source is a local object, so it has to be unset before the test returns. The checks above
  // use EXPECT, which lets a failing test still reach this line.
  ORN::SetResourceSource(nullptr);
  EXPECT_EQ(failures, 0);
}

}  // namespace
