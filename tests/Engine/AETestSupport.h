#pragma once
// What the layer and composition tests share: the recording low-level engine, the script
// classes of objects, animations, effectors, layers and compositions, animations cut from
// a fake texture, and a root object that compositions are attached to.

#include <memory>
#include <string>

#include "Engine/AE/AEComposition.h"
#include "Engine/AE/AEEffector.h"
#include "Engine/AE/AELayer.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Effectors/Effector.h"
#include "Engine/LowLevelEngine.h"
#include "Scripting/ScriptHandle.h"
#include "tests/Engine/ObjectTestSupport.h"
#include "tests/support/FakeLLE.h"

namespace ORN {
namespace Test {

// Lives longer than the objects of the test, which release it when they go.
struct SFakeLayerEngine {
  FakeLLE lle;
  ScopedStandIn standIn{&lle};
};

class LayerTest : private SFakeLayerEngine, public ObjectTest {
 protected:
  LayerTest()
      : ObjectTest({{"CAnimation", &CAnimation::RegisterScriptApi},
                    {"CAELayer", &CAELayer::RegisterScriptApi},
                    {"CAEComposition", &CAEComposition::RegisterScriptApi},
                    {"CEffector", &CEffector::RegisterScriptApi},
                    {"CAEEffector", &CAEEffector::RegisterScriptApi}}) {
    SetLowLevelEngine(&lle);
    texture = lle.AddTexture(1, 256, 256, 256, 256);
    root = Make("root");
    root->SetVisible(true);
    luabind::globals(scripts.GetLuaState())["root"] = root;
    // Animation(frames, fps) makes an animation of 32 x 16 frames; A(...) hands one to Lua.
    lua_State* L = scripts.GetLuaState();
    luabind::module(L)[luabind::def("A", &NewAnimationWithSpeed), luabind::def("A", &NewStillAnimation)];
  }
  ~LayerTest() override { SetLowLevelEngine(nullptr); }

  static CAnimation* NewAnimationWithSpeed(int frames, float fps) {
    return new CAnimation(std::make_shared<lleTexture>(FakeLLE::Texture(1)), frames, fps, 0, 0, 32, 16);
  }
  static CAnimation* NewStillAnimation() { return NewAnimationWithSpeed(1, 0.0f); }

  // The native object behind a script global.
  template <class T>
  T* Global(const char* name) {
    return luabind::object_cast<T*>(luabind::globals(scripts.GetLuaState())[name]);
  }
  // One update of the object manager, as a frame does.
  void Step(float seconds) { manager.Update(seconds); }

  using SFakeLayerEngine::lle;
  lleTexture texture = nullptr;
  CObject* root = nullptr;
};

}  // namespace Test
}  // namespace ORN
