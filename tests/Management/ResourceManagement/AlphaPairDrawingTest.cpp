// A JPEG colour picture with its JPEG mask, loaded through the resource manager and drawn.

#include <gtest/gtest.h>

#include "Management/ResourceManagement/ResourceManager.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/RealWindow.h"

namespace {

class AlphaPairDrawing : public ORN::Test::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    // Colour: red on the left, green on the right. Mask: white on the left, black on the
    // right, and a grey band below.
    std::vector<std::uint32_t> colour, mask;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        colour.push_back(x < 32 ? 0xFFFF0000u : 0xFF00FF00u);
        mask.push_back(y >= 48 ? 0xFF808080u : (x < 32 ? 0xFFFFFFFFu : 0xFF000000u));
      }
    }
    ORN::Test::WriteFile(dir / "Texture/pair.rgb.jpg", ORN::Test::EncodeJpeg(64, 64, colour));
    ORN::Test::WriteFile(dir / "Texture/pair.alpha.jpg", ORN::Test::EncodeJpeg(64, 64, mask));
  }
  void Draw(lleTexture texture) {
    Frame(
        [&] {
          const lleQuad quad = ORN::Test::TexturedQuad(texture, 64, 64);
          lle->Gfx_RenderQuad(&quad);
        },
        0xFF0000FFu);
  }
  ORN::Test::TempDir dir;
};

TEST_F(AlphaPairDrawing, TheMaskGivesTheColourPictureItsTransparency) {
  ORN::CResourceManager resources;
  const ORN::TexturePtr texture = resources.GetTexture(dir / "Texture/pair.png");
  ASSERT_TRUE(texture);
  ASSERT_NE(*texture, nullptr);
  Draw(*texture);
  const std::uint32_t left = At(16, 20), right = At(48, 20), band = At(16, 56);
  EXPECT_GT(Channel(left, 16), 230) << std::hex << left;  // red, opaque
  EXPECT_LT(Channel(left, 0), 25) << std::hex << left;
  EXPECT_LT(Channel(right, 8), 25) << std::hex << right;  // green, hidden: the blue behind
  EXPECT_GT(Channel(right, 0), 230) << std::hex << right;
  EXPECT_NEAR(Channel(band, 16), 128, 12) << std::hex << band;  // half and half
  EXPECT_NEAR(Channel(band, 0), 127, 12) << std::hex << band;
}

TEST_F(AlphaPairDrawing, NamingTheColourFileItselfGivesItWithoutItsMask) {
  ORN::CResourceManager resources;
  const ORN::TexturePtr texture = resources.GetTexture(dir / "Texture/pair.rgb.jpg");
  ASSERT_NE(*texture, nullptr);
  Draw(*texture);
  EXPECT_GT(Channel(At(48, 20), 8), 230) << "green stays opaque";
}

TEST_F(AlphaPairDrawing, APictureThatFailsToDecodeGivesAnEmptyHandle) {
  ORN::Test::WriteFile(dir / "Texture/broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "truncated");
  ORN::CResourceManager resources;
  const ORN::TexturePtr texture = resources.GetTexture(dir / "Texture/broken.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(*texture, nullptr);
}

}  // namespace
