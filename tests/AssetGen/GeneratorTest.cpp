// The generator writes only inside its folder, each file once, and the same bytes on
// every run.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "tests/AssetGen/GeneratedAssets.h"

namespace ORN {
namespace Test {
namespace {

using AssetGen::EAssetKind;
using AssetGen::SAssetEntry;
using AssetGen::SGeneratedFile;

// Builds a recipe that ignores both of its arguments and returns the given paths in order. Each
// file's content is derived from its path, so a test can tell which file it has read.
AssetGen::Recipe Files(std::vector<std::string> paths) {
  return [paths](const std::string&, AssetGen::CAssetContext&) {
    std::vector<SGeneratedFile> files;
    for (const auto& p : paths) files.push_back({p, "bytes of " + p});
    return files;
  };
}

TEST(GeneratorTest, WritesFilesInNestedFoldersAndListsThem) {
  TempDir folder;
  AssetGen::CAssetContext context;
  const std::vector<SAssetEntry> table = {{"a.txt", EAssetKind::Image, Files({"a.txt"})},
                                          {"Deep/b.fnt", EAssetKind::Font, Files({"Deep/b.fnt", "Deep/er/b.png"})}};
  // The returned list follows the table, and within an entry the order in which its recipe gave
  // the files.
  EXPECT_EQ(AssetGen::GenerateAssets(table, folder.Path(), context),
            (std::vector<std::string>{"a.txt", "Deep/b.fnt", "Deep/er/b.png"}));
  EXPECT_EQ(ReadFile(folder / "Deep/er/b.png"), "bytes of Deep/er/b.png");
  const auto fonts = [](const SAssetEntry& e) { return e.kind == EAssetKind::Font; };
  TempDir other;
  // Selection works on entries, not files: the single font entry still yields both of its files.
  EXPECT_EQ(AssetGen::GenerateAssets(table, other.Path(), context, fonts).size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(other / "a.txt"));
}

TEST(GeneratorTest, RefusesPathsOutsideTheFolderAndFilesMadeTwice) {
  for (const std::vector<std::string>& paths : std::vector<std::vector<std::string>>{
           {"../escaped.txt"}, {"a/../../escaped.txt"}, {"/tmp/escaped.txt"}, {""}, {"same.txt", "same.txt"}}) {
    SCOPED_TRACE(paths.front());
    TempDir parent;
    // The output folder sits one level below parent, so either climbing path would land in parent,
    // where the last check looks. "a/../../escaped.txt" starts inside the folder but resolves to
    // one level above it.
    const auto folder = parent / "assets";
    AssetGen::CAssetContext context;
    EXPECT_THROW(AssetGen::GenerateAssets({{"x", EAssetKind::Image, Files(paths)}}, folder, context), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(parent / "escaped.txt"));
  }
}

TEST(GeneratorTest, ReportsWhichEntryFailed) {
  TempDir folder;
  // The context is pointed at a folder that this test never creates, so the font can't be found
  // there.
  AssetGen::CAssetContext context(folder / "no-fonts-here");
  const std::vector<SAssetEntry> table = {
      {"Fonts/x.fnt", EAssetKind::Font, AssetGen::BitmapFontFiles("Missing.ttf", 12.0f)}};
  try {
    AssetGen::GenerateAssets(table, folder.Path(), context);
    FAIL() << "a missing font must stop the generator";
  } catch (const std::runtime_error& e) {
    // The message has to name the table entry as well as the font, since the font's name alone
    // wouldn't tell which entry asked for it.
    EXPECT_NE(std::string(e.what()).find("Fonts/x.fnt"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Missing.ttf"), std::string::npos) << e.what();
  }
}

TEST(GeneratorTest, SampleAssetsComeOutTheSameEveryRun) {
  // One asset of each writer; the whole table is generated on every build anyway.
  const std::set<std::string> sample = {"Texture/Backgrounds/pattern.png", "Texture/Pictures/portrait.rgb.jpg",
                                        "Fonts/DejaVuSans_20.fnt",         "Sounds/chime.wav",
                                        "Music/sea_ambience.ogg",          "Video/sparkle_alpha.ogv"};
  const auto select = [&sample](const SAssetEntry& e) { return sample.count(e.path) != 0; };
  const CGeneratedAssets first(select);
  // Each fixture has its own folder and its own context, so the second run can't pick up results
  // from the first through either.
  const CGeneratedAssets second(select);
  // Six entries make eight files; an exact count also shows that every name in sample matched an
  // entry.
  ASSERT_EQ(first.Files().size(), sample.size() + 2);  // the JPEG's mask and the font's picture
  for (const std::string& path : first.Files()) {
    SCOPED_TRACE(path);
    const std::string bytes = first.Read(path);
    // Two empty files would compare equal, so emptiness is ruled out first.
    EXPECT_FALSE(bytes.empty());
    // Comparing inside EXPECT_TRUE keeps whole binary files out of the failure message, which
    // EXPECT_EQ would print.
    EXPECT_TRUE(bytes == second.Read(path));
  }
}

}  // namespace
}  // namespace Test
}  // namespace ORN
