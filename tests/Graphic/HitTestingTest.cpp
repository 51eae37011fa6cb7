// Pixel-exact hit tests on real textures, and drawing with opacity read back from a real
// window.

#include <memory>
#include <vector>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Object/ObjectManager.h"
#include "Graphic/DrawingUtilities.h"
#include "Graphic/HitTesting.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "tests/support/RealWindow.h"

namespace {

using ORN::CAnimation;
using ORN::CGameObject;

// Both are white and differ in alpha alone, so a hit can depend on nothing but alpha.
constexpr std::uint32_t kOpaque = 0xFFFFFFFFu;
constexpr std::uint32_t kClear = 0x00FFFFFFu;

// Gives each test an object manager and two 8 x 8 textures whose opaque texels are known, so
// expected hits can be worked out by hand from an object's position.
class HitTesting : public ORN::Test::RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    ORN::CLog::Instance().SetFilePath(dir / "Log.log");
    ORN::SetFailureHook([this] { ++failures; });
    manager = std::make_unique<ORN::CObjectManager>();
    // 8 x 8, opaque in the middle 4 x 4, clear at the edges.
    std::vector<std::uint32_t> centre(64, kClear);
    // With its corner at 100, such an object is opaque on pixels 102 to 105 in both directions;
    // the overlap tests count on these numbers.
    for (int y = 2; y < 6; ++y)
      for (int x = 2; x < 6; ++x) centre[static_cast<std::size_t>(y * 8 + x)] = kOpaque;
    centreTexture = MakeTexture(8, 8, centre);
    // 8 x 8, opaque in its two left columns only.
    std::vector<std::uint32_t> left(64, kClear);
    for (int y = 0; y < 8; ++y) left[static_cast<std::size_t>(y * 8)] = left[static_cast<std::size_t>(y * 8 + 1)] = kOpaque;
    leftTexture = MakeTexture(8, 8, left);
  }
  void TearDown() override {
    // The manager goes first, while the window, the log and the hook are still up, so that a
    // failure reported during its clean-up still has somewhere to go.
    manager.reset();
    ORN::SetFailureHook(nullptr);
    ORN::CLog::Instance().Close();
    RealWindowTest::TearDown();
  }

  // Each call wraps the texture in an animation of its own, so objects that share a texture can be
  // flipped or given a hot spot separately. Visibility is set here because a hidden object is
  // never found by the search for the topmost one.
  CGameObject* Object(lleTexture texture, float x, float y, float z = 0.0f) {
    auto* animation = new CAnimation(std::make_shared<lleTexture>(texture), 1, 0.0f, 0, 0, 8, 8);
    CGameObject* object = CGameObject::Create("object", animation, x, y, z, 0, 1, 1);
    object->SetVisible(true);
    return object;
  }
  // The point is in screen coordinates; position, scale, angle, flip and hot spot have to be
  // undone to find the texel under it.
  bool Hit(const CGameObject* object, float x, float y) {
    return ORN::IsPointInObject(*object, lleVector(x, y), *object->GetAnimation());
  }

  ORN::Test::TempDir dir;
  std::unique_ptr<ORN::CObjectManager> manager;
  lleTexture centreTexture = nullptr;
  lleTexture leftTexture = nullptr;
  int failures = 0;
};

TEST_F(HitTesting, PointsHitTheTexelsDrawnThere) {
  CGameObject* plain = Object(centreTexture, 100, 100);
  CGameObject* flipped = Object(leftTexture, 200, 100);
  // Mirrored, screen x 200.5 shows texel 7.5, which is clear, and 207.5 shows texel 0.5, which is
  // opaque.
  flipped->GetAnimation()->SetFlip(true, false);
  CGameObject* scaled = Object(centreTexture, 300, 100);
  // Screen distances halve: (307 - 300) / 2 = 3.5 is in the opaque middle, (315 - 300) / 2 = 7.5
  // is on the clear edge.
  scaled->SetScale(2.0f);
  CGameObject* rotated = Object(leftTexture, 100, 200);
  // A quarter turn about the corner puts the frame to the left of x 100: the texel column is y -
  // 200 and the texel row is 100 - x. Point (99.5, 207.5) is thus texel (7.5, 0.5), and x 103.5
  // gives row -3.5, outside the frame.
  rotated->SetAngle(90.0f);
  CGameObject* centred = Object(centreTexture, 50, 50);
  // The hot spot is what lies at (50, 50), so the frame runs from 46 to 54; x 45 is texel -1.
  centred->GetAnimation()->SetHotSpot(4, 4);
  const struct {
    const CGameObject* object;
    float x, y;
    bool hit;
    const char* what;
  } cases[] = {
      {plain, 103.5f, 103.5f, true, "opaque centre"},
      {plain, 100.5f, 100.5f, false, "transparent edge"},
      {plain, 99.5f, 103.5f, false, "left of the frame"},
      {plain, 108.5f, 103.5f, false, "right of the frame"},
      {flipped, 200.5f, 103.5f, false, "flipped: the left edge shows the clear right texels"},
      {flipped, 207.5f, 103.5f, true, "flipped: the right edge shows the opaque left texels"},
      {scaled, 307.0f, 107.0f, true, "scaled: texel (3.5, 3.5)"},
      {scaled, 315.0f, 107.0f, false, "scaled: texel (7.5, 3.5)"},
      {rotated, 99.5f, 200.5f, true, "rotated: texel (0.5, 0.5)"},
      {rotated, 99.5f, 207.5f, false, "rotated: texel (7.5, 0.5)"},
      {rotated, 103.5f, 200.5f, false, "rotated: above the turned frame"},
      {centred, 50.0f, 50.0f, true, "on the hot spot"},
      {centred, 45.0f, 50.0f, false, "one pixel left of the frame"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hit(c.object, c.x, c.y), c.hit) << c.what;

  // A width of 0 leaves nothing to divide by on the way back from screen to texel; the answer has
  // to be a plain miss.
  plain->SetScaleXY(0.0f, 1.0f);
  EXPECT_FALSE(Hit(plain, 100.0f, 103.5f)) << "scaled to nothing";
  // A frame without a texture never hits, and divides by nothing.
  CGameObject* bare = Object(nullptr, 400, 100);
  EXPECT_FALSE(Hit(bare, 403.5f, 103.5f));
  // A miss is an ordinary answer, so none of the cases above may reach the failure hook.
  EXPECT_EQ(failures, 0);
}

TEST_F(HitTesting, TheTopmostHitByScreenDepthAndWhatIsNeverHit) {
  CGameObject* low = Object(centreTexture, 100, 100, 5.0f);
  CGameObject* high = Object(centreTexture, 100, 100, 7.0f);
  const lleVector point(103.5f, 103.5f);
  // The greater z wins, and the swapped list below shows that the order of the candidates does not
  // matter while depths differ.
  EXPECT_EQ(ORN::FindGameObjectUnderPoint(point, {low, high}), high);
  EXPECT_EQ(ORN::FindGameObjectUnderPoint(point, {high, low}), high);
  CGameObject* twin = Object(centreTexture, 100, 100, 7.0f);
  EXPECT_EQ(ORN::FindGameObjectUnderPoint(point, {twin, high}), twin);  // the first of equals
  // Texel (0.5, 0.5) is clear in all three, so depth does not help: a transparent texel lets the
  // point through.
  EXPECT_EQ(ORN::FindGameObjectUnderPoint(lleVector(100.5f, 100.5f), {low, high, twin}), nullptr);

  // This object and the other excluded ones lie at depth 9 with an opaque texel under the point.
  // If one exclusion failed, that object would be returned instead of `low` at depth 5.
  CGameObject* ignored = Object(centreTexture, 100, 100, 9.0f);
  ignored->SetIgnoreHitTest(true);
  CGameObject* faded = Object(centreTexture, 100, 100, 9.0f);
  faded->SetOpacity(0.0f);
  CGameObject* switchedOff = Object(centreTexture, 100, 100, 9.0f);
  switchedOff->SetVisible(false);
  // A parent at the origin with depth 0 keeps the child's numbers the same whether they are taken
  // relative to it or to the screen. The child itself stays visible; hiding the parent must be
  // enough.
  CGameObject* parent = Object(centreTexture, 0, 0, 0.0f);
  CGameObject* underHidden = Object(centreTexture, 100, 100, 9.0f);
  underHidden->AttachTo(parent);
  parent->Hide();
  CGameObject* destroyed = Object(centreTexture, 100, 100, 9.0f);
  // The pointer is still handed to the search below, so the test relies on a destroyed object
  // staying readable for now.
  destroyed->Destroy();
  EXPECT_EQ(ORN::FindGameObjectUnderPoint(point, {ignored, faded, switchedOff, underHidden, destroyed, low}), low);

  std::vector<ORN::CObject*> none;
  EXPECT_EQ(ORN::FindTopmostByScreenZ(none.begin(), none.end()), none.end());
}

TEST_F(HitTesting, ObjectsOverlapPixelExactly) {
  CGameObject* a = Object(centreTexture, 100, 100);
  // The opaque squares cover 102 to 105 and 105 to 108, so they share the single pixel (105, 105).
  CGameObject* b = Object(centreTexture, 103, 103);  // the opaque squares overlap
  EXPECT_TRUE(CGameObject::IsIntersect(a, b, 0));
  // The last argument is an alpha limit that both texels must exceed: even alpha 255 does not pass
  // a limit of 255, and at 0 a clear texel does not count.
  EXPECT_FALSE(CGameObject::IsIntersect(a, b, 255));
  // The frames share columns 105 to 107, but a's opaque part ends at 105 and b's starts at 107.
  b->SetXY(105, 100);  // frames overlap, opaque parts do not
  EXPECT_FALSE(CGameObject::IsIntersect(a, b, 0));
  b->SetXY(200, 200);  // apart: the boxes tell
  EXPECT_FALSE(CGameObject::IsIntersect(a, b, 0));

  // Flips count: b's opaque columns are drawn on its right edge when flipped.
  CGameObject* edge = Object(leftTexture, 110, 102);
  CGameObject* right = Object(centreTexture, 112, 100);  // opaque from x 114
  // The opaque columns are 110 and 111, short of 114. Flipped, they become 116 and 117 and meet
  // the other square, which covers 114 to 117, in rows 102 to 105.
  EXPECT_FALSE(CGameObject::IsIntersect(edge, right, 0));
  edge->GetAnimation()->SetFlip(true, false);
  EXPECT_TRUE(CGameObject::IsIntersect(edge, right, 0));
  // Rotated and scaled: turned 180 degrees about its hot spot, the opaque columns lie
  // left of the hot spot.
  edge->GetAnimation()->SetFlip(false, false);
  // Turned about (118, 106), the frame covers x 110 to 118 and y 98 to 106. Texel columns 0 and 1
  // land on pixels 117 and 116, inside the other's opaque square.
  edge->SetXY(118, 106);
  edge->SetAngle(180.0f);
  EXPECT_TRUE(CGameObject::IsIntersect(edge, right, 0));
  edge->SetScale(0.0f);
  EXPECT_FALSE(CGameObject::IsIntersect(edge, right, 0));
  EXPECT_EQ(failures, 0);
}

TEST_F(HitTesting, OpacityIsDrawnAndTheRectangleHelpersNormalise) {
  std::vector<std::uint32_t> white(64, kOpaque);
  CGameObject* object = Object(MakeTexture(8, 8, white), 10, 10);
  object->SetScale(4.0f);
  object->SetOpacity(0.5f);
  Frame([&] {
    object->Render();
    // The x corners are given in reverse, 100 before 60; the fill must still cover 60 to 100,
    // which the points at x 80 and x 55 check from both sides.
    ORN::FillRect(lleRect(100, 100, 60, 140));
  });
  const int grey = Channel(At(20, 20), 16);
  // White at half opacity over black is about 127.5; the margin allows for rounding. The object
  // covers 10 to 42, so (50, 50) stays black.
  EXPECT_NEAR(grey, 128, 3);
  EXPECT_EQ(At(50, 50) & 0xFFFFFF, 0u);
  // The console's translucent dark blue over black, from (60, 100) to (100, 140).
  EXPECT_GT(Channel(At(80, 120), 0), 30);
  EXPECT_EQ(Channel(At(80, 120), 16), 0);
  EXPECT_EQ(At(55, 120) & 0xFFFFFF, 0u);

  // The corners are put in order before the margins are taken off: (0, 0)-(10, 20) becomes (2,
  // 3)-(8, 17). Without that, x1 would start from 10.
  const lleRect shrunk = ORN::ShrinkRect(lleRect(10, 20, 0, 0), 2, 3);
  EXPECT_EQ(shrunk.x1, 2.0f);
  EXPECT_EQ(shrunk.y1, 3.0f);
  EXPECT_EQ(shrunk.x2, 8.0f);
  EXPECT_EQ(shrunk.y2, 17.0f);
  // Ordered first, then moved: (0, 0)-(10, 20) by (1, -1) gives (1, -1)-(11, 19).
  const lleRect moved = ORN::OffsetRect(lleRect(10, 20, 0, 0), 1, -1);
  EXPECT_EQ(moved.x1, 1.0f);
  EXPECT_EQ(moved.y2, 19.0f);
  EXPECT_EQ(failures, 0);
  // A rectangle that was never set is reported through the failure hook, the one call in this test
  // that may do so.
  ORN::OffsetRect(lleRect(), 1, 1);
  EXPECT_EQ(failures, 1);  // "!rect.IsClean()"
}

}  // namespace
