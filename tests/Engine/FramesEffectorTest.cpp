// Frames effectors on the recording low-level engine: the frames they show after fixed
// updates in every mode, what "Play" answers, keys outside the animation, and scripts
// that make them and lose them with their game object.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Animation/Animation.h"
#include "Engine/Effectors/FramesEffector.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/GameObject.h"
#include "Scripting/ScriptHandle.h"
#include "tests/Engine/ObjectTestSupport.h"
#include "tests/support/FakeLLE.h"

namespace {

using ORN::CAnimation;
using ORN::CFramesEffector;
using ORN::CGameObject;

// Lives longer than the objects of the test, which release it when they go.
struct SFakeEngine {
  ORN::Test::FakeLLE lle;
  ORN::Test::ScopedStandIn standIn{&lle};
};

class FramesEffectors : private SFakeEngine, public ORN::Test::ObjectTest {
 protected:
  FramesEffectors()
      : ObjectTest({{"CAnimation", &CAnimation::RegisterScriptApi},
                    {"CFramesEffector", &CFramesEffector::RegisterScriptApi},
                    {"CGameObject", &CGameObject::RegisterScriptApi}}) {
    ORN::SetLowLevelEngine(&lle);
    texture = lle.AddTexture(1, 320, 32, 320, 32);
  }
  ~FramesEffectors() override { ORN::SetLowLevelEngine(nullptr); }

  // A game object drawing a ten-frame animation that plays by itself at 10 frames a second.
  CGameObject* NewObject(const std::string& name = "g") {
    auto* animation = new CAnimation(std::make_shared<lleTexture>(texture), 10, 10.0f, 0, 0, 32, 32);
    return CGameObject::Create(name, animation, 0, 0, 0, 0, 1, 1);
  }
  CFramesEffector* NewEffector(CGameObject* object, int mode, const std::vector<std::pair<float, int>>& keys) {
    CFramesEffector* effector = CFramesEffector::Create();
    effector->AttachToGameObject(object);
    effector->SetMode(mode);
    for (const auto& key : keys) effector->SetKey(key.first, key.second);
    return effector;
  }

  lleTexture texture = nullptr;
};

TEST_F(FramesEffectors, FramesAfterFixedUpdatesInEveryMode) {
  const float third = 1.0f / 3.0f;
  struct SCase {
    const char* name;
    std::vector<std::pair<float, int>> keys;
    int mode;
    std::vector<float> steps;
    std::vector<int> frames;  // after "Play", then after each update
    bool finished;
  };
  const std::vector<SCase> cases = {
      {"one step per quarter second to a single key", {{1, 4}}, 0, {.25f, .25f, .25f, .25f, .25f, .25f},
       {0, 0, 1, 2, 3, 4, 4}, true},
      {"a frame held between two keys of one frame", {{0.5f, 2}, {1.5f, 2}}, 0,
       {.25f, .25f, .25f, .25f, .25f, .25f, .25f, .25f}, {0, 0, 1, 2, 2, 2, 2, 2, 2}, true},
      {"swinging between two keys", {{1, 3}, {2, 6}}, 6,
       {third, third, third, third, third, third, third, third, third, third, third, third, third},
       {0, 0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 4, 5, 6}, false},
      {"backwards from the last frame", {{1, 5}}, 1, {.25f, .25f, .25f, .25f, .25f, .25f}, {9, 9, 8, 7, 6, 5, 5}, true},
      {"forwards, then backwards, then a stop", {{0.5f, 2}, {1, 4}}, 2,
       {.25f, .25f, .25f, .25f, .25f, .25f, .25f, .25f, .25f}, {0, 0, 1, 2, 3, 4, 3, 2, 2, 2}, true},
      {"starting again", {{0.5f, 2}}, 4, {.25f, .25f, .25f, .25f, .25f}, {0, 0, 1, 2, 0, 1}, false},
      {"starting again backwards", {{0.5f, 7}}, 5, {.25f, .25f, .25f, .25f, .25f}, {9, 9, 8, 7, 9, 8}, false},
      {"one long update stops on the key", {{1, 4}}, 0, {0, 10}, {0, 0, 4}, true},
      {"a key at time 0", {{0, 3}}, 0, {0.1f, 0.1f}, {0, 3, 3}, true},
      {"a single key at time 0, swinging", {{0, 3}}, 6, {0.1f, 0.1f}, {0, 3, 3}, true},
      {"key frames outside the animation are its first and last", {{1, -5}, {2, 25}}, 0, {0, 1, 1.5f},
       {0, 0, 0, 9}, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CGameObject* object = NewObject();
    CFramesEffector* effector = NewEffector(object, c.mode, c.keys);
    ASSERT_TRUE(effector->Play());
    std::vector<int> frames = {object->GetAnimation()->GetFrame()};
    for (float step : c.steps) {
      manager.Update(step);
      frames.push_back(object->GetAnimation()->GetFrame());
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(effector->IsFinished(), c.finished);
    EXPECT_EQ(effector->IsPaused(), c.finished);
    object->Destroy();
    manager.Update(0);
  }
  // The keys outside the animation were reported.
  EXPECT_TRUE(Reported("Assertion failed: (frame < anim_->GetFrames()) ")) << Log();
  EXPECT_TRUE(Reported("Assertion failed: (frame >= 0) ")) << Log();
}

TEST_F(FramesEffectors, KeysWhoseStepsTakeNoTimeEndEachUpdate) {
  // The two keys lie closer in time than a float can divide among nine frames: stepping
  // between them takes no time, in a mode that never ends.
  CGameObject* object = NewObject("swinger");
  CFramesEffector* effector = NewEffector(object, 6, {{0, 0}, {std::numeric_limits<float>::denorm_min(), 9}});
  ASSERT_TRUE(effector->Play());
  manager.Update(0.1f);
  manager.Update(0.1f);
  EXPECT_FALSE(effector->IsFinished());
  EXPECT_TRUE(Reported("Frames effector keys too close in time to step through - swinger.[EMPTY]")) << Log();
}

TEST_F(FramesEffectors, PlayAnswersWhetherTheEffectorPlays) {
  CFramesEffector* loose = CFramesEffector::Create();
  loose->SetKey(1, 2);  // no animation yet: reported, and kept
  EXPECT_TRUE(Reported("Assertion failed: (anim_) "));
  EXPECT_FALSE(loose->Play());

  CGameObject* object = NewObject();
  CAnimation* animation = object->GetAnimation();
  EXPECT_TRUE(animation->IsPlaying());
  CFramesEffector* effector = CFramesEffector::Create();
  effector->SetMode(1);
  effector->AttachToGameObject(object);
  EXPECT_FALSE(animation->IsPlaying());  // its own playback is stopped
  EXPECT_EQ(animation->GetFrame(), 9);
  EXPECT_EQ(effector->GetParent(), object);
  EXPECT_FALSE(effector->IsVisible());
  effector->SetMode(0);
  EXPECT_EQ(animation->GetFrame(), 0);
  EXPECT_FALSE(effector->Play());  // no keys

  effector->SetKey(1, 7);
  effector->SetKey(1, 2);  // replaces the first
  effector->SetKey(std::numeric_limits<float>::quiet_NaN(), 5);  // refused
  ASSERT_EQ(effector->GetKeys().size(), 1u);
  EXPECT_EQ(effector->GetKeys().at(1.0f), 2);
  EXPECT_TRUE(Reported("A frames effector key needs a time - g.[EMPTY]")) << Log();
  EXPECT_TRUE(effector->Play());
  manager.Update(0);
  manager.Update(0.5f);
  EXPECT_EQ(animation->GetFrame(), 1);
  EXPECT_TRUE(effector->Play());  // playing: nothing changes
  EXPECT_EQ(animation->GetFrame(), 1);
  manager.Update(0.5f);
  EXPECT_TRUE(effector->IsFinished());
  EXPECT_FALSE(effector->Play());  // finished: it does not play again
  manager.Update(1.0f);
  EXPECT_EQ(animation->GetFrame(), 2);

  // A game object without an animation.
  CGameObject* bare = CGameObject::Create("bare", nullptr, 0, 0, 0, 0, 1, 1);
  CFramesEffector* idle = CFramesEffector::Create();
  idle->AttachToGameObject(bare);
  EXPECT_TRUE(Reported("Frames effector attached to a game object without an animation - bare")) << Log();
  idle->SetKey(1, 1);
  EXPECT_FALSE(idle->Play());
}

TEST_F(FramesEffectors, ScriptsMakeThemAndLoseThemWithTheirGameObject) {
  CGameObject* object = NewObject("boat");
  manager.Update(0);
  lua_State* L = scripts.GetLuaState();
  luabind::globals(L)["boat"] = object;
  Run("fe = CreateFramesEffector()\n"
      "fe:AttachToGameObject(boat)\n"
      "fe:SetMode(0); fe:SetKey(1, 4); fe:SetKey(2, 8)\n"
      "played = fe:Play()\n"
      "fe:AttachToGameObject(nil)");
  EXPECT_EQ(Eval("played"), "true");
  EXPECT_EQ(Eval("fe.GetX"), "nil");  // no object names: the class has no script base
  EXPECT_TRUE(Reported("A frames effector needs a game object to attach to - boat.[EMPTY]")) << Log();
  manager.Update(0);
  manager.Update(1.0f);
  EXPECT_EQ(object->GetAnimation()->GetFrame(), 4);
  Run("boat:Destroy()");
  manager.Update(0);
  EXPECT_EQ(Eval("fe:Play()"), "error: object no longer exists");
  EXPECT_TRUE(manager.GetObjects().empty());
}

}  // namespace
