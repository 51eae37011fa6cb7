// A picture over the pixel limit, asked for through the resource manager of a real engine:
// no texture, and the log names the file and the reason.

#include <gtest/gtest.h>

#include "Management/ResourceManagement/ResourceManager.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealWindow.h"

namespace {

class OversizedPicture : public ORN::Test::RealWindowTest {
 protected:
  ORN::Test::TempDir dir;
};

TEST_F(OversizedPicture, ADdsOverThePixelLimitGivesNoTexture) {
  // 8192x8200 DXT1 with every block in the file: 65.6 megapixels, over the 64 allowed.
  const std::string name = (dir / "Texture/huge.dds").generic_string();
  ORN::Test::WriteFile(dir / "Texture/huge.dds",
                       ORN::Test::DdsHeader(8192, 8200, "DXT1") + std::string(std::size_t{2048} * 2050 * 8, '\0'));
  ORN::Test::CLogCapture log;
  ORN::CResourceManager resources;
  const ORN::TexturePtr texture = resources.GetTexture(dir / "Texture/huge.dds");
  ASSERT_TRUE(texture);
  EXPECT_EQ(*texture, nullptr);
  EXPECT_TRUE(log.Has(name + " - picture cannot be read: DDS: declares 8192x8200 pixels, more than a picture may "
                             "have (sides up to 16384, 64 megapixels in all)\n"))
      << log.Text();
  EXPECT_FALSE(log.Has("unsupported width")) << log.Text();
}

}  // namespace
