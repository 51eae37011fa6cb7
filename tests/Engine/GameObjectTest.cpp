// Game objects and particle-system objects on the recording low-level engine: drawing
// with opacity, the animation's single holder, the hit-test counter, and the particle
// systems that follow their game object.

#include <memory>
#include <string>

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Object/ParticleSystemObject.h"
#include "Scripting/ScriptHandle.h"
#include "lle/lleParticleSystem.h"
#include "tests/Engine/ObjectTestSupport.h"
#include "tests/lle/ParticleDescriptionFile.h"
#include "tests/support/FakeLLE.h"

namespace {

using ORN::CAnimation;
using ORN::CGameObject;
using ORN::CParticleSystemObject;

// Lives longer than the objects of the test, which release it when they go.
struct SFakeEngine {
  ORN::Test::FakeLLE lle;
  ORN::Test::ScopedStandIn standIn{&lle};
};

class GameObjects : private SFakeEngine, public ORN::Test::ObjectTest {
 protected:
  GameObjects()
      : ObjectTest({{"CAnimation", &CAnimation::RegisterScriptApi},
                    {"CGameObject", &CGameObject::RegisterScriptApi},
                    {"CParticleSystemObject", &CParticleSystemObject::RegisterScriptApi}}) {
    ORN::SetLowLevelEngine(&lle);
    texture = lle.AddTexture(1, 64, 32, 64, 32);
    // An endless emitter of 100 particles a second that live one second.
    lle.resources["fire.psi"] = ORN::Test::DescriptionFile()
                                    .Int(4, 100)
                                    .Float(8, -1.0f)
                                    .Float(12, 1.0f)
                                    .Float(16, 1.0f)
                                    .Bytes();
    lle.resources["short.psi"] = std::string(100, '\0');
  }
  ~GameObjects() override { ORN::SetLowLevelEngine(nullptr); }

  CAnimation* NewAnimation(float fps = 0.0f) {
    return new CAnimation(std::make_shared<lleTexture>(texture), 2, fps, 0, 0, 32, 32);
  }
  CGameObject* NewObject(const std::string& name, CAnimation* animation = nullptr) {
    return CGameObject::Create(name, animation ? animation : NewAnimation(), 0, 0, 0, 0, 1, 1);
  }

  using SFakeEngine::lle;
  lleTexture texture = nullptr;
};

TEST_F(GameObjects, ConstructionTakesTheValuesAndStartsAMovingAnimation) {
  CAnimation* moving = NewAnimation(10.0f);
  CGameObject* object = CGameObject::Create("o", moving, 5, 6, 7, 30, 2, 3);
  EXPECT_TRUE(moving->IsPlaying());
  EXPECT_TRUE(moving->IsOwned());
  EXPECT_EQ(object->GetScreenX(), 5.0f);
  EXPECT_EQ(object->GetZ(), 7.0f);
  EXPECT_EQ(object->GetAngle(), 30.0f);
  EXPECT_EQ(object->GetScaleY(), 3.0f);
  EXPECT_EQ(object->GetOpacity(), 1.0f);
  EXPECT_EQ(manager.GetPendingObjects().back(), object);
  EXPECT_FALSE(object->IsInRenderList());

  CAnimation* clear = NewAnimation();
  clear->SetAllColors(0x00FFFFFF);
  CGameObject* invisible = NewObject("clear", clear);
  EXPECT_EQ(invisible->GetOpacity(), 0.0f);
  invisible->Render();
  EXPECT_TRUE(lle.quads.empty());
}

TEST_F(GameObjects, DrawingWithOpacityKeepsEachCornersColour) {
  CAnimation* animation = NewAnimation();
  const std::uint32_t colours[4] = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x40FFFFFF};
  for (int corner = 0; corner < 4; ++corner) animation->SetCornerColor(corner, colours[corner]);
  CGameObject* object = CGameObject::Create("o", animation, 100, 50, 0, 90, 2, 1);
  object->SetOpacity(0.5f);
  object->Render();
  ASSERT_EQ(lle.quads.size(), 1u);
  const lleQuad& drawn = lle.quads[0];
  EXPECT_EQ(drawn.v[0].col, 0x7FFF0000u);
  EXPECT_EQ(drawn.v[1].col, 0x4000FF00u);
  EXPECT_EQ(drawn.v[3].col, 0x20FFFFFFu);
  for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(animation->GetColor(corner), colours[corner]);
  // Rotated 90 degrees about the hot spot (0, 0), twice as wide: the right edge points down.
  EXPECT_NEAR(drawn.v[1].x, 100.0f, 1e-3f);
  EXPECT_NEAR(drawn.v[1].y, 114.0f, 1e-3f);

  // A screen scale of 0 on either axis, or no opacity, draws nothing.
  lle.quads.clear();
  object->SetScaleXY(0.0f, 1.0f);
  object->Render();
  object->SetScaleXY(1.0f, 1.0f);
  object->SetOpacity(0.0f);
  object->Render();
  EXPECT_TRUE(lle.quads.empty());
}

TEST_F(GameObjects, TheHitTestCounterNeverGoesBelowZero) {
  CGameObject* object = NewObject("o");
  object->SetIgnoreHitTest(false);
  EXPECT_FALSE(object->IsHitTestIgnored());
  object->SetIgnoreHitTest(true);
  object->SetIgnoreHitTest(true);
  object->SetIgnoreHitTest(false);
  EXPECT_TRUE(object->IsHitTestIgnored());
  object->SetIgnoreHitTest(false);
  EXPECT_FALSE(object->IsHitTestIgnored());
}

TEST_F(GameObjects, AnAnimationHasOneHolderAndHandlesOfAReplacedOneTurnDead) {
  lua_State* L = scripts.GetLuaState();
  luabind::globals(L)["a"] = NewAnimation();
  luabind::globals(L)["b"] = NewAnimation();
  Run("first = CreateGameObject('first', a, 0, 0, 0, 0, 1, 1)\n"
      "second = CreateGameObject('second', b, 0, 0, 0, 0, 1, 1)\n"
      "DeleteAnimation(a)");
  EXPECT_TRUE(Reported("DeleteAnimation: the animation belongs to an object and is deleted with it."));
  EXPECT_EQ(Eval("first:GetAnimation() == a"), "true");

  // Another holder's animation is never shared: the object takes a copy.
  Run("second:SetAnimation(a)");
  EXPECT_TRUE(Reported("The animation belongs to another object already; a copy is used - second"));
  EXPECT_EQ(Eval("second:GetAnimation() == a"), "false");
  EXPECT_EQ(Eval("a:GetWidth()"), "32");  // still the first object's
  EXPECT_EQ(Eval("b:GetAnimationDuration()"), "error: object no longer exists");  // replaced and deleted
  // Methods of its low-level bases refuse it too, in the binding's words.
  EXPECT_EQ(Eval("b:GetWidth()").rfind("error: No matching overload found", 0), 0u);

  // Replacing by the held animation, or by nothing, keeps it.
  Run("held = second:GetAnimation(); second:SetAnimation(held); second:SetAnimation(nil)");
  EXPECT_EQ(Eval("second:GetAnimation() == held"), "true");

  // The object's animation goes with the object.
  Run("first:Destroy()");
  manager.Update(0.0f);
  manager.Update(0.0f);
  EXPECT_EQ(Eval("a:GetAnimationDuration()"), "error: object no longer exists");
}

TEST_F(GameObjects, ParticleSystemsFollowTheirGameObject) {
  CGameObject* parent = NewObject("parent");
  CGameObject* object = NewObject("object");
  object->AttachTo(parent);
  object->SetXY(10.0f, 20.0f);
  object->SetZ(5.0f);
  CParticleSystemObject* behind = object->AddParticleSystem("fire.psi", NewAnimation(), false, true);
  // A sibling at the object's place, 0.1 behind.
  EXPECT_EQ(behind->GetParent(), parent);
  EXPECT_EQ(behind->GetX(), 10.0f);
  EXPECT_FLOAT_EQ(behind->GetScreenZ(), 4.9f);
  EXPECT_EQ(behind->GetOwner(), object);
  EXPECT_EQ(behind->GetParticleSystem()->GetAge(), lleParticleSystem::kEndless);  // fired, without end

  CGameObject* alone = NewObject("alone");
  CParticleSystemObject* child = alone->AddParticleSystem("fire.psi", nullptr, false, false);
  EXPECT_EQ(child->GetParent(), alone);
  EXPECT_FLOAT_EQ(child->GetScreenZ(), 0.1f);

  // The second call's flags govern all of the object's systems.
  CParticleSystemObject* front = object->AddParticleSystem("fire.psi", nullptr, false, false);
  front->SetConsiderOpacity(true);
  object->SetXY(30.0f, 40.0f);
  object->SetOpacity(0.5f);
  manager.Update(0.1f);
  manager.Update(0.1f);
  EXPECT_FLOAT_EQ(behind->GetScreenZ(), 5.1f);
  EXPECT_EQ(behind->GetScreenX(), 30.0f);
  EXPECT_EQ(front->GetScreenY(), 40.0f);
  EXPECT_EQ(front->GetScreenOpacity(), 0.5f);

  // A particle object that is destroyed and deleted leaves its owner's list; an owner
  // that goes destroys its particle objects.
  front->Destroy();
  manager.Update(0.0f);
  EXPECT_EQ(object->GetParticleSystems().size(), 1u);
  const auto system = behind->GetParticleSystem();  // a script may keep the system
  object->Destroy();
  manager.Update(0.0f);
  EXPECT_FALSE(behind->IsAlive());
  manager.Update(0.0f);
  EXPECT_EQ(system->GetInfo().sprite, nullptr);  // the sprite went with the object
  EXPECT_EQ(failures, 0);
}

TEST_F(GameObjects, AShortParticleDescriptionIsRefusedAndTheObjectEmitsNothing) {
  Run("ps = CreateParticleSystemObject('short.psi', nil)\n"
      "ps:SetVisible(true)\n"
      "system = ps:GetParticleSystem()\n"
      "info = system.info; info.fDirection = 1.5; system.info = info");
  EXPECT_TRUE(Reported("Particle system description is missing or shorter than 128 bytes: short.psi"));
  EXPECT_EQ(Eval("system.info.fDirection"), "1.5");
  manager.Update(0.5f);  // fires
  manager.Update(0.5f);
  manager.Render();
  EXPECT_EQ(Eval("ps:IsConsiderAngle()"), "false");
  EXPECT_TRUE(lle.quads.empty());
}

TEST_F(GameObjects, AFreshParticleObjectFiresInItsFirstUpdateAndDrawsOnceShown) {
  CParticleSystemObject* object = CParticleSystemObject::Create("fire.psi", NewAnimation());
  EXPECT_EQ(object->GetParticleSystem()->GetAge(), lleParticleSystem::kStopped);
  manager.Update(0.1f);
  EXPECT_EQ(object->GetParticleSystem()->GetAge(), lleParticleSystem::kEndless);
  manager.Update(0.1f);
  manager.Render();
  EXPECT_TRUE(lle.quads.empty());  // not in the render list yet
  object->SetVisible(true);
  manager.Update(0.1f);
  manager.Render();
  EXPECT_FALSE(lle.quads.empty());
  // Hidden, it neither advances nor draws.
  object->Hide();
  const int alive = object->GetParticleSystem()->GetParticlesAlive();
  manager.Update(0.1f);
  EXPECT_EQ(object->GetParticleSystem()->GetParticlesAlive(), alive);
}

}  // namespace
