// Layers of compositions on the recording low-level engine: the corners of their quads
// through hot spots, scales, angles, parent objects and chains of parent layers; colours
// and opacity; frame synchronisation over the life time; the visible segment; parent
// links that would close a cycle.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/Engine/AETestSupport.h"

namespace {

using ORN::CAELayer;
using ORN::CAEComposition;

// Drives layers directly, without an object manager update unless a test puts one in a
// composition. A layer that no composition takes belongs to the fixture, so tests that create one
// from a script must push it into `owned` themselves; one added to a composition must stay out of
// that list or it would be deleted twice.
class Layers : public ORN::Test::LayerTest {
 protected:
  CAELayer* NewLayer(const std::string& name, int frames = 1) {
    CAELayer* layer = CAELayer::Create(NewAnimationWithSpeed(frames, 0.0f), name);
    owned.push_back(layer);
    return layer;
  }
  // Runs before the base destructors, so the layers go while the low-level engine is still set.
  // Every layer is destroyed before the first one is deleted.
  ~Layers() override {
    for (CAELayer* layer : owned) layer->Destroy();
    for (CAELayer* layer : owned) delete layer;
  }
  // The quad the layer hands down when drawn alone.
  lleQuad Drawn(CAELayer* layer) {
    // Quads left by an earlier draw would spoil the count. The check below does not end the test,
    // hence the default quad when nothing was drawn.
    lle.quads.clear();
    layer->Render();
    EXPECT_EQ(lle.quads.size(), 1u);
    return lle.quads.empty() ? lleQuad() : lle.quads.back();
  }

  std::vector<CAELayer*> owned;
  ORN::SMouseHitContext context;
};

TEST_F(Layers, CornersFollowTheHotSpotScaleAngleParentObjectAndParentLayers) {
  struct SCase {
    const char* what;
    // Called only when its case runs; a parent built inside is not rendered itself, so the single
    // quad is the returned layer's.
    std::function<CAELayer*()> build;
    // Clockwise from the unturned frame's top left corner, with y growing downwards; the frame is
    // 32 x 16.
    float corners[4][2];
  };
  const SCase cases[] = {
      {"plain", [&] { CAELayer* l = NewLayer("plain"); l->SetXY(100, 50); return l; },
       {{100, 50}, {132, 50}, {132, 66}, {100, 66}}},
      {"hot spot",
       [&] {
         CAELayer* l = NewLayer("hot");
         l->SetXY(100, 50);
         l->SetHotSpotRatio(0.5f, 0.5f);
         return l;
       },
       {{84, 42}, {116, 42}, {116, 58}, {84, 58}}},
      {"scaled about the hot spot",
       [&] {
         CAELayer* l = NewLayer("scaled");
         l->SetXY(100, 50);
         // The hot spot stays at (100, 50) while the sides scale around it: left is 100 - 16 x 2 =
         // 68, top is 50 - 8 x 0.5 = 46, and the size becomes 64 x 8.
         l->SetHotSpot(16, 8);
         l->SetScaleXY(2, 0.5f);
         return l;
       },
       {{68, 46}, {132, 46}, {132, 54}, {68, 54}}},
      {"turned a quarter",
       [&] {
         CAELayer* l = NewLayer("turned");
         l->SetXY(100, 50);
         // A quarter turn takes the frame's width down the screen and its height to the left: (32,
         // 0) becomes (0, 32), so the second corner is (100, 82).
         l->SetAngle(90);
         return l;
       },
       {{100, 50}, {100, 82}, {84, 82}, {84, 50}}},
      {"on a turned parent layer",
       [&] {
         CAELayer* parent = NewLayer("parent");
         parent->SetXY(200, 100);
         parent->SetAngle(90);
         CAELayer* l = NewLayer("child");
         // The parent's angle turns this offset too, (10, 0) to (0, 10), which puts the first
         // corner at (200, 110); the child's own quad is turned as well.
         l->SetXY(10, 0);
         l->SetParentLayer(parent);
         return l;
       },
       {{200, 110}, {200, 142}, {184, 142}, {184, 110}}},
      {"down a chain of three",
       [&] {
         CAELayer* top = NewLayer("top");
         top->SetXY(1000, 0);
         top->SetScale(2);
         CAELayer* middle = NewLayer("middle");
         middle->SetXY(10, 10);
         middle->SetParentLayer(top);
         CAELayer* l = NewLayer("bottom");
         // Offsets add up below the top layer and are doubled by its scale: 1000 + 2 x (10 + 1) =
         // 1022 and 2 x (10 + 1) = 22. The frame doubles to 64 x 32.
         l->SetXY(1, 1);
         l->SetParentLayer(middle);
         return l;
       },
       {{1022, 22}, {1086, 22}, {1086, 54}, {1022, 54}}},
      {"child of a turned, scaled object: unrotated position, screen scale and angle",
       [&] {
         ORN::CObject* object = Make("holder");
         object->SetXY(50, 50);
         object->SetAngle(90);
         object->SetScale(2);
         CAELayer* l = NewLayer("attached");
         l->AttachTo(object);
         // Unlike a parent layer, the object scales this offset but does not turn it: 50 + 2 x 10
         // = 70, with y staying at 50. The quad itself is both doubled and turned.
         l->SetXY(10, 0);
         return l;
       },
       {{70, 50}, {70, 114}, {38, 114}, {38, 50}}},
  };
  for (const SCase& c : cases) {
    const lleQuad quad = Drawn(c.build());
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_NEAR(quad.v[corner].x, c.corners[corner][0], 1e-3f) << c.what << ", corner " << corner;
      EXPECT_NEAR(quad.v[corner].y, c.corners[corner][1], 1e-3f) << c.what << ", corner " << corner;
    }
    EXPECT_EQ(quad.tex, texture) << c.what;
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Layers, ColoursTakeTheFirstCornerOrTheBlendColourFadedByOpacityTimesFactor) {
  struct SCase {
    const char* what;
    float opacity, factor;
    std::uint32_t blend;  // 0: none
    std::uint32_t expected;  // 0: nothing drawn
  };
  // Alpha is multiplied by opacity and factor, and the fraction is dropped: 255 x 0.25 = 63.75
  // gives 0x3F. A blend colour brings its own alpha, so 0x80 at half opacity gives 0x40.
  const SCase cases[] = {
      {"full", 1.0f, 1.0f, 0, 0xFF112233u},
      {"half of half", 0.5f, 0.5f, 0, 0x3F112233u},
      {"blend colour", 1.0f, 1.0f, 0x80FF0000u, 0x80FF0000u},
      {"blend colour at half opacity", 0.5f, 1.0f, 0x80FF0000u, 0x40FF0000u},
      {"below a hundredth", 0.009f, 1.0f, 0, 0},
      {"factor below a hundredth", 1.0f, 0.009f, 0x80FF0000u, 0},
      {"opacity that is no number", NAN, 1.0f, 0, 0},
  };
  for (const SCase& c : cases) {
    CAELayer* layer = NewLayer(c.what);
    // Four different corners show that the first one colours the whole quad when there is no blend
    // colour.
    const std::uint32_t corners[4] = {0xFF112233u, 0x80FFFFFFu, 0x00000000u, 0xFF00FF00u};
    for (int corner = 0; corner < 4; ++corner) layer->GetAnimation()->SetCornerColor(corner, corners[corner]);
    layer->SetOpacity(c.opacity);
    layer->SetOpacityFactor(c.factor);
    if (c.blend) layer->SetBlendColor(c.blend);
    lle.quads.clear();
    layer->Render();
    if (c.expected == 0) {
      EXPECT_TRUE(lle.quads.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(lle.quads.size(), 1u) << c.what;
    for (const lleVertex& vertex : lle.quads[0].v) EXPECT_EQ(vertex.col, c.expected) << c.what;
    EXPECT_EQ(layer->GetAnimation()->GetColor(1), 0x80FFFFFFu) << "the animation keeps its colours";
  }

  // Without an animation nothing is drawn, but the effector still runs.
  Run("bare = ScriptCreateAELayer(nil)\n"
      "bare:GetEffector():SetLifeTime(1, 2)\n"
      "c = CreateAEComposition(); c:AddLayer(bare); c:AttachTo(root); c:SetDuration(5); c:Play()");
  // The composition owns this layer, so it is not pushed into `owned`. The two steps bring its
  // time to 0.5, before the life time [1, 2], and then to 1.5, inside it.
  lle.quads.clear();
  Step(0.5f);
  manager.Render();
  EXPECT_TRUE(lle.quads.empty());
  EXPECT_FALSE(Global<CAELayer>("bare")->IsLayerVisible());
  Step(1.0f);
  EXPECT_TRUE(Global<CAELayer>("bare")->IsLayerVisible());
  EXPECT_EQ(Eval("bare:GetName()"), "AELayer");
  EXPECT_EQ(failures, 0);
}

TEST_F(Layers, TheEffectorsTimePicksTheFrameOverTheLifeTime) {
  // Life time [1, 3], 10 frames. The layer is shown only inside its life time, and only a
  // shown layer picks its frame: each case starts from the middle of the life time.
  struct SCase {
    int mode;
    float time;
    int frame;
  };
  // In mode 0 the frame is the elapsed share of the life time times 10, rounded down and held at
  // 9: time 2.5 gives 0.75 x 10, frame 7. Mode 1 takes the remaining share, 0.25 x 10, frame 2.
  // Time 0.5 is outside the life time, so the 5 from the middle stays.
  const SCase cases[] = {
      {0, 2.0f, 5}, {0, 1.0f, 0}, {0, 3.0f, 9}, {0, 2.5f, 7}, {0, 0.5f, 5},
      {1, 2.0f, 5}, {1, 1.0f, 9}, {1, 3.0f, 0}, {1, 2.5f, 2},
  };
  const auto frameAt = [&](CAELayer* layer, float time) {
    layer->Rewind(time);
    // An update of zero seconds picks the frame without moving on from the time just set.
    layer->Update(0.0f, context);
    return layer->GetAnimation()->GetFrame();
  };
  for (const SCase& c : cases) {
    CAELayer* layer = NewLayer("synchronised", 10);
    layer->GetAnimation()->SetMode(c.mode);
    layer->SetFrameSynchronizationActive(true);
    // With the time line at 10 seconds, a frame picked over the total time would differ: time 2
    // would give frame 2 instead of 5.
    layer->GetLayerEffector()->AddKey(ORN::EProperty::X, 10.0f, 0.0f);  // a longer time line
    layer->GetLayerEffector()->SetLifeTime(1, 3);
    frameAt(layer, 2.0f);
    EXPECT_EQ(frameAt(layer, c.time), c.frame) << "mode " << c.mode << ", time " << c.time;
  }
  // Equal ends: at that time the first frame, without a division by zero.
  for (const int mode : {0, 1}) {
    CAELayer* layer = NewLayer("instant", 10);
    layer->GetAnimation()->SetMode(mode);
    // Neither expected result is 4, so a frame left untouched would fail the check.
    layer->GetAnimation()->SetFrame(4);
    layer->SetFrameSynchronizationActive(true);
    layer->GetLayerEffector()->SetLifeTime(2, 2);
    EXPECT_EQ(frameAt(layer, 2.0f), mode == 0 ? 0 : 9);
  }

  // A looping animation runs by its own clock, whatever the effector's time.
  CAELayer* looping = NewLayer("looping", 10);
  looping->GetAnimation()->SetSpeed(10.0f);
  looping->GetAnimation()->Play();
  looping->SetFrameSynchronizationActive(true);
  looping->GetLayerEffector()->SetLifeTime(0, 100);
  // Halfway through the life time, synchronisation would pick frame 5. The animation's own clock
  // makes 10 x 0.25 = 2.5 frames in the quarter second below, so the frame must be above 0 but not
  // 5.
  looping->Rewind(50.0f);
  looping->Update(0.0f, context);
  looping->Update(0.25f, context);
  EXPECT_NE(looping->GetAnimation()->GetFrame(), 5);
  EXPECT_GT(looping->GetAnimation()->GetFrame(), 0);
  EXPECT_EQ(failures, 0);
}

TEST_F(Layers, TheLifeTimeAndVisibleSegmentSwitchTheLayer) {
  Run("l = ScriptCreateAELayer(A(), 'l')\n"
      "e = l:GetEffector()\n"
      "e:AddKey(0, 10, 0)\n"
      "e:SetLifeTime(5, 1)");
  CAELayer* layer = Global<CAELayer>("l");
  owned.push_back(layer);
  const ORN::CAEEffector* effector = layer->GetLayerEffector();
  // The ends were given as (5, 1) and come back in ascending order.
  EXPECT_EQ(effector->GetLifeStart(), 1.0f);
  EXPECT_EQ(effector->GetLifeEnd(), 5.0f);
  const auto visibleAt = [&](float time) {
    layer->Rewind(time);
    return layer->IsLayerVisible();
  };
  // Both ends of the life time count as inside it.
  EXPECT_FALSE(visibleAt(0.5f));
  EXPECT_TRUE(visibleAt(1.0f));
  EXPECT_TRUE(visibleAt(5.0f));
  EXPECT_FALSE(visibleAt(5.5f));

  Run("e:SetVisibleSegment(0, 10)");  // both ends outside the life time
  EXPECT_EQ(effector->GetSegmentStart(), 1.0f);
  EXPECT_EQ(effector->GetSegmentEnd(), 5.0f);
  // Reversed ends are put in order here as well. The segment then narrows the life time: 1.5 lies
  // within [1, 5] but before 2, so the layer is hidden.
  Run("e:SetVisibleSegment(4, 2)");
  EXPECT_EQ(effector->GetSegmentStart(), 2.0f);
  EXPECT_EQ(effector->GetSegmentEnd(), 4.0f);
  EXPECT_FALSE(visibleAt(1.5f));
  EXPECT_TRUE(visibleAt(3.0f));

  // The life time stretches a shorter time line; a segment alone switches nothing.
  Run("short = ScriptCreateAELayer(A())\n"
      "short:GetEffector():SetLifeTime(0, 7)\n"
      "alone = ScriptCreateAELayer(A())\n"
      "alone:GetEffector():SetVisibleSegment(1, 2)");
  owned.push_back(Global<CAELayer>("short"));
  owned.push_back(Global<CAELayer>("alone"));
  EXPECT_EQ(Eval("short:GetEffector():GetTotalTime()"), "7");
  // With a name, "GetEffector" finds the object's own effectors, as on every object.
  Run("short:CreateEffector():SetName('extra')");
  EXPECT_EQ(Eval("short:GetEffector('extra'):GetName()"), "extra");
  EXPECT_EQ(Eval("short:GetEffector() == short:GetEffector('extra')"), "false");
  // Time 5 is well past the segment [1, 2], yet the layer stays visible because it was given no
  // life time.
  Global<CAELayer>("alone")->Rewind(5.0f);
  EXPECT_TRUE(Global<CAELayer>("alone")->IsLayerVisible());
  EXPECT_EQ(failures, 0);
}

TEST_F(Layers, AParentLinkThatWouldCloseACycleIsRefused) {
  Run("a = ScriptCreateAELayer(A(), 'a'); b = ScriptCreateAELayer(A(), 'b'); c = ScriptCreateAELayer(A(), 'c')\n"
      "b:SetParentLayer(a); c:SetParentLayer(b)");
  for (const char* name : {"a", "b", "c"}) owned.push_back(Global<CAELayer>(name));
  // Tries a link to itself, to its direct child and to its grandchild, so the check has to follow
  // the whole chain. A refused link leaves the parent as it was, here none.
  for (const char* link : {"a:SetParentLayer(a)", "a:SetParentLayer(b)", "a:SetParentLayer(c)"}) {
    Run(link);
    EXPECT_EQ(Eval("a:GetParentLayer()"), "nil") << link;
  }
  EXPECT_TRUE(Reported("A layer cannot hang on itself or on a layer that hangs on it - a on a")) << Log();
  EXPECT_TRUE(Reported("A layer cannot hang on itself or on a layer that hangs on it - a on c")) << Log();
  EXPECT_EQ(Eval("c:GetParentLayer() == b and b:GetParentLayer() == a"), "true");
  // Unhooking and hanging elsewhere are fine; the chain is drawn without end.
  Run("c:SetParentLayer(nil); a:SetParentLayer(c)");
  EXPECT_EQ(Eval("a:GetParentLayer() == c"), "true");
  Drawn(Global<CAELayer>("b"));

  // A deleted layer unhooks the layers that hang on it, wherever they are.
  CAELayer* c = Global<CAELayer>("c");
  // Taken off the list before the deletion, or the fixture's destructor would use and delete it
  // again.
  owned.erase(std::remove(owned.begin(), owned.end(), c), owned.end());
  delete c;
  // The parent pointer is cleared instead of left dangling, and the script's handle to the deleted
  // layer answers with an error.
  EXPECT_EQ(Global<CAELayer>("a")->GetParentLayer(), nullptr);
  EXPECT_EQ(Eval("c:GetName()"), "error: object no longer exists");
}

}  // namespace
