// Compositions driven by scripts and fixed updates of the object manager: their time line
// (ends, pauses at the until time, delays, rewinds, cyclic restarts, end actions),
// ownership of layers and nested compositions, parent links by name, opacity and drawing
// order on the recording low-level engine, and scripts that remove layers or destroy the
// composition from inside its own end action or its layers' callbacks.

#include <string>

#include "tests/Engine/AETestSupport.h"

namespace {

using ORN::CAEComposition;
using ORN::CAELayer;

class Compositions : public ORN::Test::LayerTest {
 protected:
  Compositions() {
    // c: a composition of two layers "a" and "b" on the root; "a" moves x from 0 to 100
    // over 4 seconds; ends counts the end action's calls and keeps its argument.
    Run("function Build()\n"
        "  c = CreateAEComposition()\n"
        "  a = ScriptCreateAELayer(A(4, 0), 'a'); b = ScriptCreateAELayer(A(), 'b')\n"
        "  c:AddLayer(a); c:AddLayer(b)\n"
        "  a:GetEffector():AddKey(0, 0, 0); a:GetEffector():AddKey(0, 4, 100)\n"
        "  c:AttachTo(root)\n"
        "  ends = 0\n"
        "  c:SetEndAction('Ended')\n"
        "end\n"
        "function Ended(composition) ends = ends + 1; ended = composition end\n");
  }
  CAEComposition* C() { return Global<CAEComposition>("c"); }
  float LayerTime(const char* name) { return Global<CAELayer>(name)->GetLayerEffector()->GetTime(); }
  std::string Time() { return Eval("c:GetCurrentTime()"); }
};

TEST_F(Compositions, TheEndComesOnTheUpdatePastTheDurationAndEndsAsTold) {
  struct SCase {
    const char* setup;
    int updatesToEnd;  // of 0.5 seconds
    bool alive, stopped, visible;
    int endActions;
  };
  const SCase cases[] = {
      {"c:SetDuration(2)", 5, false, false, false, 1},
      {"c:SetDuration(2); c:SetDestroysOnEnd(false); c:SetVisibleOnEnd(false)", 5, true, true, false, 1},
      {"c:SetDuration(2); c:SetDestroysOnEnd(false)", 5, true, true, true, 1},
      {"c:SetDuration(2); c:SetSpeed(2); c:SetDestroysOnEnd(false)", 3, true, true, true, 1},
      {"c:SetDuration(1); c:SetCyclic(true)", 3, true, false, true, 0},
  };
  for (const SCase& c : cases) {
    Run("Build(); " + std::string(c.setup) + "; c:Play()");
    CAEComposition* composition = C();
    EXPECT_EQ(Eval("c:GetPlayingTime()"), Eval("c:GetDuration() / c:GetSpeed()"));
    for (int update = 1; update < c.updatesToEnd; ++update) Step(0.5f);
    EXPECT_EQ(Eval("ends"), "0") << c.setup;
    const float before = LayerTime("a");
    Step(0.5f);
    EXPECT_EQ(Eval("ends"), std::to_string(c.endActions)) << c.setup;
    if (c.endActions) {
      EXPECT_EQ(Eval("ended == c"), "true") << c.setup;
    }
    EXPECT_EQ(composition->IsAlive(), c.alive) << c.setup;
    EXPECT_EQ(composition->IsPaused(), c.stopped) << c.setup;
    EXPECT_EQ(composition->IsVisible(), c.visible) << c.setup;
    if (composition->IsCyclic()) {
      // Started over: the time beyond the end is dropped and the layers are at their start.
      EXPECT_EQ(Time(), "0");
      EXPECT_EQ(LayerTime("a"), 0.0f);
      Step(0.5f);
      EXPECT_EQ(LayerTime("a"), 0.5f);
      EXPECT_EQ(Eval("a:GetX()"), "12.5");
    } else {
      EXPECT_EQ(LayerTime("a"), before) << c.setup << ": no layer moves in the frame of the end";
    }
    Step(0.5f);
    EXPECT_EQ(Eval("ends"), std::to_string(c.endActions)) << c.setup << ": the end action runs once";
    EXPECT_EQ(Eval("c:GetName()"), c.alive ? "" : "error: object no longer exists") << c.setup;
    if (c.alive) composition->Destroy();
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Compositions, PlayFromPausesAtTheUntilTimeAndResumeGoesOn) {
  Run("Build(); c:SetDuration(5); c:PlayFrom(1, 3)");
  EXPECT_EQ(Time(), "1");
  EXPECT_EQ(LayerTime("a"), 1.0f);
  Step(1.0f);
  EXPECT_EQ(Eval("c:IsCompositionPaused()"), "false");
  Step(1.0f);
  EXPECT_EQ(Eval("c:IsCompositionPaused()"), "true");
  EXPECT_EQ(LayerTime("a"), 3.0f) << "the layers still move in the frame that pauses";
  Step(1.0f);
  EXPECT_EQ(Time(), "3");
  Run("c:Resume()");
  Step(1.0f);
  EXPECT_EQ(Time(), "4");
  EXPECT_EQ(LayerTime("a"), 4.0f);
  // Past the duration the time stops at its end.
  Run("c:PlayFrom(7)");
  EXPECT_EQ(Time(), "5");
  // Resume on a composition that is not paused plays it from its start.
  Run("c:PlayFrom(2)");
  Step(1.0f);
  Run("c:Resume()");
  EXPECT_EQ(Time(), "0");
  EXPECT_EQ(LayerTime("a"), 0.0f);
  EXPECT_EQ(Eval("a:GetX()"), "0");
  // A paused composition keeps its time and its layers.
  Run("c:Pause()");
  Step(1.0f);
  EXPECT_EQ(Time(), "0");
  EXPECT_EQ(LayerTime("a"), 0.0f);
  EXPECT_EQ(failures, 0);
}

TEST_F(Compositions, ADelayHoldsEverythingUntilItRunsOut) {
  Run("Build(); c:SetDuration(5); c:PlayWithDelay(0.75)");
  Step(0.25f);
  Step(0.25f);
  EXPECT_EQ(Time(), "0");
  EXPECT_EQ(LayerTime("a"), 0.0f);
  Step(0.25f);  // the delay reaches 0, which is not above 0: the whole frame counts
  EXPECT_EQ(Time(), "0.25");
  EXPECT_EQ(LayerTime("a"), 0.25f);
  EXPECT_EQ(failures, 0);
}

TEST_F(Compositions, WithoutADurationTheTimeLineStandsButTheLayersRun) {
  Run("Build(); c:Play()");
  for (int update = 0; update < 8; ++update) Step(1.0f);
  EXPECT_EQ(Eval("ends"), "0");
  EXPECT_EQ(Time(), "0");
  EXPECT_EQ(Eval("a:GetX()"), "100");
  Run("c:Rewind(3)");
  EXPECT_EQ(Time(), "1");  // limited by the default duration
  EXPECT_EQ(Eval("a:GetX()"), "75");
  Run("c:PlayFrom(2.5)");
  EXPECT_EQ(Time(), "1");
  EXPECT_EQ(failures, 0);
}

TEST_F(Compositions, RewindingToAnEdgeMovesEveryEffectorAndFrame) {
  // b's keys come in any order.
  Run("Build(); c:SetDuration(3)\n"
      "b:GetEffector():AddKey(1, 2, 40); b:GetEffector():AddKey(1, 0, 30)\n"
      "c:Play()\n"
      "c:GetEffector():AddKey(0, 0, 10); c:GetEffector():AddKey(0, 2, 20)\n"
      "c:Rewind(true)");
  EXPECT_EQ(Time(), "3");
  EXPECT_EQ(Eval("a:GetX()"), "100");
  EXPECT_EQ(Eval("a:GetAnimation():GetFrame()"), "3");
  EXPECT_EQ(Eval("c:GetX()"), "20");
  EXPECT_EQ(Eval("b:GetY()"), "40");
  Run("c:Rewind(false)");
  EXPECT_EQ(Time(), "0");
  EXPECT_EQ(Eval("a:GetX()"), "0");
  EXPECT_EQ(Eval("a:GetAnimation():GetFrame()"), "0");
  EXPECT_EQ(Eval("c:GetX()"), "10");
  EXPECT_EQ(Eval("b:GetY()"), "30");
  // Playing gives every layer effector at least the composition's duration.
  EXPECT_EQ(Eval("b:GetEffector():GetTotalTime()"), "3");
  EXPECT_EQ(Eval("a:GetEffector():GetTotalTime()"), "4");
  EXPECT_EQ(failures, 0);
}

TEST_F(Compositions, ParentLinksByNameAreAppliedOnceAtTheNextPlay) {
  Run("Build()\n"
      "c:RegisterParentInfo('a', 'a'); c:RegisterParentInfo('', 'b'); c:RegisterParentInfo('a', '')\n"
      "c:RegisterParentInfo('b', 'nobody'); c:RegisterParentInfo('b', 'a')\n"
      "c:RegisterParentInfo('x', 'y')");
  Run("c:Play()");
  EXPECT_EQ(Eval("b:GetParentLayer() == a"), "true");
  EXPECT_EQ(Eval("a:GetParentLayer()"), "nil");
  Step(0.5f);
  manager.Render();
  const std::string log = Log();
  const std::size_t first = log.find("): No parent or child!\n");
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("): No parent or child!\n", first + 1), std::string::npos) << "once: " << log;

  // A link by name that would close a cycle is refused like any other.
  Run("c:RegisterParentInfo('a', 'b'); c:Play()");
  EXPECT_EQ(Eval("a:GetParentLayer()"), "nil");
  EXPECT_TRUE(Reported("A layer cannot hang on itself or on a layer that hangs on it - a on b")) << Log();
}

TEST_F(Compositions, EachLayerAndCompositionHasOneOwner) {
  Run("Build()\n"
      "other = CreateAEComposition()\n"
      "inner = CreateAEComposition(); inner:SetName('inner')\n"
      "innermost = CreateAEComposition(); innermost:SetName('innermost')\n"
      "c:AddLayer(inner); inner:AddLayer(innermost)\n"
      "attached = CreateAEComposition(); attached:SetName('attached'); attached:AttachTo(root)");
  struct SCase {
    const char* call;
    const char* report;
  };
  const SCase cases[] = {
      {"c:AddLayer(c)", "A composition cannot be a layer of itself or of a composition inside it - root.[EMPTY]"},
      {"innermost:AddLayer(c)",
       "A composition cannot be a layer of itself or of a composition inside it - root.[EMPTY]"},
      {"innermost:AddLayer(inner)", "A composition cannot be a layer of itself or of a composition inside it - inner"},
      {"c:AddLayer(a)", "The layer belongs to a composition already - a"},
      {"other:AddLayer(a)", "The layer belongs to a composition already - a"},
      {"other:AddLayer(innermost)", "The layer belongs to a composition already - innermost"},
      {"other:AddLayer(attached)", "The composition is attached to the scene already and cannot be a layer - root.attached"},
  };
  for (const SCase& c : cases) {
    Run(c.call);
    EXPECT_TRUE(Reported(c.report)) << c.call << "\n" << Log();
  }
  EXPECT_EQ(C()->GetLayers().size(), 3u);
  EXPECT_EQ(Global<CAEComposition>("other")->GetLayers().size(), 0u);
  Run("c:AddLayer(nil)");
  EXPECT_EQ(C()->GetLayers().size(), 3u);

  // A nested composition is attached without entering the object manager; its visibility
  // is its layer visibility.
  const std::size_t pending = manager.GetPendingObjects().size();
  Run("inner:AttachTo(root); inner:SetVisible(false)");
  EXPECT_EQ(manager.GetPendingObjects().size(), pending);
  EXPECT_FALSE(Global<CAEComposition>("inner")->IsLayerVisible());
  EXPECT_TRUE(Global<CAEComposition>("inner")->IsOwnVisible());
  Run("inner:Detach(); other:AttachTo(root)");
  Step(0.0f);
}

TEST_F(Compositions, ANestedCompositionTakesItsTimeAndVisibilityFromTheOuterOne) {
  Run("Build(); c:SetSpeed(2)\n"
      "inner = CreateAEComposition()\n"
      "deep = ScriptCreateAELayer(A(), 'deep'); deep:GetEffector():AddKey(0, 10, 100)\n"
      "inner:AddLayer(deep); c:AddLayer(inner)\n"
      "c:Play(); inner:Play()");
  Step(0.5f);
  EXPECT_EQ(LayerTime("deep"), 1.0f);
  Run("inner:SetVisible(false)");
  Step(0.5f);
  EXPECT_EQ(LayerTime("deep"), 1.0f);
  lle.quads.clear();
  manager.Render();
  EXPECT_EQ(lle.quads.size(), 2u) << "a and b, not the hidden composition's layer";
  Run("inner:SetVisible(true)");
  Step(0.5f);
  EXPECT_EQ(LayerTime("deep"), 2.0f);
  lle.quads.clear();
  manager.Render();
  EXPECT_EQ(lle.quads.size(), 3u);
  EXPECT_EQ(failures, 0);
}

TEST_F(Compositions, LayersAreDrawnLastAddedFirstWithTheCompositionsOpacityAndColour) {
  Run("Build(); c:Play()\n"
      "a:SetXY(1, 0); b:SetXY(2, 0)\n"
      "root:SetOpacity(0.5); c:SetOpacity(0.5)");
  lle.quads.clear();
  manager.Render();
  ASSERT_EQ(lle.quads.size(), 2u);
  EXPECT_EQ(lle.quads[0].v[0].x, 2.0f) << "b first";
  EXPECT_EQ(lle.quads[1].v[0].x, 1.0f) << "a over it";
  EXPECT_EQ(lle.quads[0].v[0].col >> 24, 63u) << "255 x 0.25";

  Run("c:SetBlendColor(0xFF00FF00)");
  lle.quads.clear();
  manager.Render();
  ASSERT_EQ(lle.quads.size(), 2u);
  EXPECT_EQ(lle.quads[1].v[2].col, 0x3F00FF00u);

  Run("c:SetConsiderParentOpacity(false); a:SetVisible(false)");
  lle.quads.clear();
  manager.Render();
  ASSERT_EQ(lle.quads.size(), 1u);
  EXPECT_EQ(lle.quads[0].v[0].col, 0x3F00FF00u) << "the factor given before stays";

  Run("c:SetConsiderParentOpacity(true); root:SetOpacity(0.019)");
  lle.quads.clear();
  manager.Render();
  EXPECT_TRUE(lle.quads.empty()) << "below a hundredth";
  EXPECT_EQ(failures, 0);
}

// Under the sanitizer build these show that nothing the running code uses is freed.
TEST_F(Compositions, ScriptsMayRemoveLayersAndDestroyTheCompositionFromItsOwnCallbacks) {
  // The end action takes every layer away and destroys the composition.
  Run("Build(); c:SetDuration(1); c:SetDestroysOnEnd(false)\n"
      "function Ended(composition)\n"
      "  composition:RemoveLayer(a); composition:RemoveLayer(b)\n"
      "  composition:Destroy()\n"
      "end\n"
      "c:Play()");
  Step(0.6f);
  Step(0.6f);
  EXPECT_TRUE(C()->GetLayers().empty());
  EXPECT_EQ(Eval("a:GetName()"), "error: object no longer exists");
  manager.Render();
  Step(0.1f);
  EXPECT_EQ(Eval("c:GetName()"), "error: object no longer exists");

  // A nested composition's end action takes it, and a layer after it, out of the outer
  // composition while the outer one walks its layers.
  Run("Build(); c:SetDuration(10)\n"
      "inner = CreateAEComposition(); inner:SetDuration(0.5)\n"
      "inner:AddLayer(ScriptCreateAELayer(A(), 'x'))\n"
      "c:AddLayer(inner)\n"
      "late = ScriptCreateAELayer(A(), 'late'); late:GetEffector():AddKey(0, 5, 50); c:AddLayer(late)\n"
      "function InnerEnded(composition) c:RemoveLayer(composition); c:RemoveLayer(late) end\n"
      "inner:SetEndAction('InnerEnded')\n"
      "c:Play(); inner:Play()");
  Step(0.4f);
  EXPECT_EQ(LayerTime("late"), 0.4f);
  Step(0.4f);
  EXPECT_EQ(C()->GetLayers().size(), 2u);
  EXPECT_EQ(Eval("inner:GetName()"), "error: object no longer exists");
  manager.Render();
  Step(0.4f);

  // A layer's own callback removes it, and the others, while its effector moves it; then
  // destroys the composition. Also while "Play" rewinds the layers.
  for (const char* start : {"c:Play(); Armed = true", "Armed = true; c:Play()"}) {
    Run("Build(); c:SetDuration(10)\n"
        "Armed = false\n"
        "function Moved(layer, key)\n"
        "  if not Armed then return end\n"
        "  Armed = false\n"
        "  c:RemoveLayer(layer); c:RemoveLayer(b); c:Destroy()\n"
        "end\n"
        "a:SetX(-1)\n"
        "a:SetScriptOnBasePropertyChangedCallback('Moved')\n" +
        std::string(start));
    Step(0.5f);
    EXPECT_TRUE(C()->GetLayers().empty()) << start;
    manager.Render();
    Step(0.5f);
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Compositions, RemovingALayerUnhooksTheLayersThatHangOnIt) {
  Run("Build()\n"
      "other = CreateAEComposition(); elsewhere = ScriptCreateAELayer(A(), 'elsewhere'); other:AddLayer(elsewhere)\n"
      "b:SetParentLayer(a); elsewhere:SetParentLayer(a)\n"
      "c:RemoveLayer(a)");
  EXPECT_EQ(Eval("b:GetParentLayer()"), "nil");
  EXPECT_EQ(Eval("elsewhere:GetParentLayer()"), "nil");
  EXPECT_EQ(C()->GetLayers().size(), 1u);
  EXPECT_EQ(Eval("c:GetLayerByName('a')"), "nil");
  EXPECT_EQ(Eval("c:GetLayerByName('b') == b"), "true");
  Run("c:RemoveLayer(nil)");
  EXPECT_TRUE(Reported("Assertion failed: (layer) ")) << Log();
  Run("other:AttachTo(root)");
  Step(0.0f);
}

}  // namespace
