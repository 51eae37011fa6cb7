// Compositions drawn in a real window and read back: the order of layers and of a nested
// composition, blend colours, opacity, and the composition's clipping rectangle.

#include <memory>
#include <vector>

#include "Engine/AE/AEComposition.h"
#include "Engine/AE/AELayer.h"
#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/ObjectManager.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "tests/support/RealWindow.h"

namespace {

using ORN::CAEComposition;
using ORN::CAELayer;

class CompositionDrawing : public ORN::Test::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
    ORN::SetFailureHook([this] { ++failures; });
    ORN::SetLowLevelEngine(lle);
    manager = std::make_unique<ORN::CObjectManager>();
    white = MakeTexture(16, 16, std::vector<std::uint32_t>(256, 0xFFFFFFFFu));
    root = new ORN::CObject();
    manager->AddObject(root);
    root->SetVisible(true);
  }
  void TearDown() override {
    manager.reset();
    ORN::SetLowLevelEngine(nullptr);
    ORN::SetFailureHook(nullptr);
    ORN::CLog::Instance().Close();
    RealWindowTest::TearDown();
  }

  // A 64 x 64 square of one colour with its top left corner at (x, y).
  CAELayer* Square(std::uint32_t colour, float x, float y) {
    auto* animation = new ORN::CAnimation(std::make_shared<lleTexture>(white), 1, 0.0f, 0, 0, 16, 16);
    CAELayer* layer = CAELayer::Create(animation);
    layer->SetXY(x, y);
    layer->SetScale(4.0f);
    layer->SetBlendColor(colour);
    return layer;
  }

  ORN::Test::TempDir dir;
  std::unique_ptr<ORN::CObjectManager> manager;
  lleTexture white = nullptr;
  ORN::CObject* root = nullptr;
  int failures = 0;
};

TEST_F(CompositionDrawing, TheFirstLayerAddedIsDrawnOnTop) {
  // Red, then a nested composition of one blue square, then green: green is drawn first,
  // blue over it, red on top.
  CAEComposition* outer = CAEComposition::Create();
  outer->AddLayer(Square(0xFFFF0000u, 100, 100));
  CAEComposition* inner = CAEComposition::Create();
  inner->AddLayer(Square(0xFF0000FFu, 60, 100));
  outer->AddLayer(inner);
  outer->AddLayer(Square(0xFF00FF00u, 20, 100));
  // Half of white over black, alone on the right.
  CAELayer* grey = Square(0xFFFFFFFFu, 240, 20);
  grey->SetOpacity(0.5f);
  outer->AddLayer(grey);
  outer->AttachTo(root);
  outer->Play();
  inner->Play();
  manager->Update(0.0f);

  Frame([&] { manager->Render(); });
  struct SCase {
    int x, y;
    std::uint32_t colour;
    const char* what;
  };
  const SCase cases[] = {
      {40, 130, 0x00FF00, "green alone"},     {70, 130, 0x0000FF, "blue over green"},
      {110, 130, 0xFF0000, "red over blue"},  {150, 130, 0xFF0000, "red alone"},
      {200, 130, 0x000000, "nothing drawn"},
  };
  for (const SCase& c : cases) EXPECT_EQ(At(c.x, c.y) & 0xFFFFFF, c.colour) << c.what;
  const int half = Channel(At(270, 50), 0);
  EXPECT_NEAR(half, 127, 2) << "half opacity";
  EXPECT_EQ(Channel(At(270, 50), 8), half);

  // The composition's clipping rectangle cuts its layers, and the nested composition's.
  outer->SetClippingRect(0, 0, 320, 120);
  Frame([&] { manager->Render(); });
  EXPECT_EQ(At(70, 110) & 0xFFFFFF, 0x0000FFu) << "above the edge";
  EXPECT_EQ(At(70, 130) & 0xFFFFFF, 0x000000u) << "below the edge";
  EXPECT_EQ(At(110, 130) & 0xFFFFFF, 0x000000u);

  // The composition's blend colour tints every layer; hidden layers are not drawn.
  outer->ResetClippingRect();
  outer->SetBlendColor(0xFFFFFF00u);
  inner->SetVisible(false);
  Frame([&] { manager->Render(); });
  EXPECT_EQ(At(70, 130) & 0xFFFFFF, 0xFFFF00u) << "the green square, tinted";
  EXPECT_EQ(At(110, 130) & 0xFFFFFF, 0xFFFF00u) << "the red square, tinted";
  EXPECT_EQ(failures, 0);
}

}  // namespace
