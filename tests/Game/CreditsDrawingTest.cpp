// The credits roll drawn for real in a window, its logos read from a pack, its texts in
// the built-in font: the pixels show the gold caption, the white names and the logos where
// the layout puts them, and nothing outside the roll's rectangle.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Scripting/ScriptManager.h"
#include "Strings/StringManager.h"
#include "src/Base/Credits/CreditsObject.h"
#include "tests/lle/PackTestFiles.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/RealWindow.h"

namespace {

using ORN::Test::EncodePng;

// A picture of one colour.
std::string Solid(int width, int height, std::uint32_t argb) {
  return EncodePng(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), argb));
}

class CreditsDrawing : public ORN::Test::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    ORN::SetLowLevelEngine(lle);
  }
  void TearDown() override {
    ORN::SetLowLevelEngine(nullptr);
    RealWindowTest::TearDown();
  }

  // Pixels of the last frame inside the rows [top, bottom) that pass the test.
  int Count(int top, int bottom, const std::function<bool(int r, int g, int b)>& test) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t c = At(x, y);
        count += test(Channel(c, 16), Channel(c, 8), Channel(c, 0)) ? 1 : 0;
      }
    }
    return count;
  }

  ORN::Test::TempDir dir;
};

TEST_F(CreditsDrawing, TheCaptionNamesAndLogosLandWhereTheLayoutPutsThemInsideTheRectangle) {
  ORN::Test::WritePack(dir / "logos.pak", {{"assets/Texture/Logo/company_logo_mini.png", Solid(64, 32, 0xFFFF0000)},
                                           {"assets/Texture/Logo/game_logo.png", Solid(100, 50, 0xFF0000FF)},
                                           {"assets/Texture/Logo/CE.png", Solid(64, 32, 0xFF00FF00)}});
  ASSERT_TRUE(lle->Resource_AttachPack((dir / "logos.pak").string(), ""));
  ORN::Test::WriteFile(dir / "text.txt", "[LLE_STRINGS]\nCREDITS_PROJECT_MANAGERS=Managers\n");
  ORN::CStringManager strings;
  strings.AddStringTableFile(dir / "text.txt");
  strings.Load();
  ORN::CScriptManager scripts;
  scripts.DoString("function GetCreditsFontName() return 'systemfont' end");
  ORN::CResourceManager resources;
  ORN::CObjectManager manager;

  CCreditsObject::SEnvironment environment;
  environment.resources = &resources;
  environment.strings = &strings;
  environment.scripts = &scripts;
  environment.collectorsEdition = true;
  auto* roll = new CCreditsObject(environment);
  manager.AddObject(roll);
  roll->OnVisibilityChanged();
  // The rectangle is x 10 to 310, y 20 to 220; texts at half the font's size (lines of 19).
  roll->SetRect(10, 20, 300, 200);
  roll->SetScale(0.5f);
  // 2 seconds at 30 a second: the first caption at y 160, its names at 195 and 225 (below
  // the rectangle); the game logo's centre at 30, the edition logo's at 130, the company
  // logo's at -200.
  manager.Update(2.0f);
  Frame([&] { manager.Render(); });

  const auto gold = [](int r, int g, int b) { return r >= 0xF0 && g >= 0xA8 && g <= 0xC0 && b <= 0x40; };
  const auto white = [](int r, int g, int b) { return r >= 0xF0 && g >= 0xF0 && b >= 0xF0; };
  const auto lit = [](int r, int g, int b) { return r > 0x20 || g > 0x20 || b > 0x20; };
  EXPECT_GT(Count(160, 180, gold), 20);
  EXPECT_EQ(Count(0, 160, gold) + Count(180, kHeight, gold), 0);
  EXPECT_GT(Count(195, 215, white), 20);
  EXPECT_EQ(Count(0, 195, white), 0);
  // Nothing of the second name (from 225) or of anything else below the rectangle.
  EXPECT_EQ(Count(220, kHeight, lit), 0);

  // The game logo, 57 x 28.5 about (160, 30), cut at the rectangle's top edge.
  EXPECT_EQ(At(160, 30) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(At(140, 40) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(At(160, 18) & 0xFFFFFF, 0u);
  EXPECT_EQ(At(120, 30) & 0xFFFFFF, 0u);
  // The edition logo, 18.6 x 9.3 about (160, 130).
  EXPECT_EQ(At(160, 130) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(Count(0, kHeight, [](int r, int g, int b) { return r > 0x80 && g < 0x40 && b < 0x40; }), 0)
      << "the company logo hangs above the window";
  roll->Destroy();
}

}  // namespace
