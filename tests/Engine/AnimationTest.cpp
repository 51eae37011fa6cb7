/*
 * Checks animations built on textures that the fixture's engine records: their size and centre,
 * duration, copying, deletion and use from Lua. A picture is registered by name, the resource
 * manager turns the name into a texture, and the animation holds on to it. Results are then read
 * from the getters, the failure count, the log and the count of freed textures.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include "Engine/Animation/Animation.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptManager.h"
#include "tests/Management/ResourceManagement/ResourceTestSupport.h"

namespace {

using ORN::CAnimation;

class Animation : public ORN::Test::ResourceTest {
 protected:
  // Destroyed before the base fixture, so the base's engine records still exist while the manager
  // goes.
  ORN::CResourceManager resources;
};

TEST_F(Animation, APictureMakesOneFrameCentredOnItsMiddle) {
  const lleTexture texture = AddPicture("wide.png", 512, 256);
  // The image fills only part of its 512 by 256 texture. Size and hot spot must come from the
  // image: 300 / 2 = 150 and 200 / 2 = 100, where the texture would give 256 and 128.
  lle.textures[texture].imageWidth = 300;
  lle.textures[texture].imageHeight = 200;
  std::unique_ptr<CAnimation> animation(CAnimation::CreateFromTexture(resources, Name("wide.png")));
  EXPECT_EQ(animation->GetTexture(), texture);
  EXPECT_EQ(animation->GetFrames(), 1);
  EXPECT_FLOAT_EQ(animation->GetWidth(), 300.0f);
  EXPECT_FLOAT_EQ(animation->GetHeight(), 200.0f);
  EXPECT_FLOAT_EQ(animation->GetHotX(), 150.0f);
  EXPECT_FLOAT_EQ(animation->GetHotY(), 100.0f);
  EXPECT_FLOAT_EQ(animation->GetSpeed(), 0.0f);
  EXPECT_EQ(failures, 0);
  // Called only for its report: at speed 0 the division frames / speed has no answer.
  animation->GetAnimationDuration();
  EXPECT_TRUE(Reported("Animation speed should be non zero to get animation duration."));
}

TEST_F(Animation, DurationIsFramesOverSpeed) {
  AddPicture("strip.png", 256, 32);
  CAnimation animation(resources.GetTexture(Name("strip.png")), 8, 16.0f, 0, 0, 32, 32);
  // 8 frames at speed 16 last 8 / 16 = 0.5.
  EXPECT_FLOAT_EQ(animation.GetAnimationDuration(), 0.5f);
  CAnimation none(resources.GetTexture(Name("strip.png")), 0, 16.0f, 0, 0, 32, 32);
  EXPECT_EQ(failures, 1);  // "framesCount > 0", and the animation is still made
}

TEST_F(Animation, CopiesShareTheTextureAndKeepTheState) {
  const lleTexture texture = AddPicture("strip.png", 256, 32);
  auto original = std::make_unique<CAnimation>(resources.GetTexture(Name("strip.png")), 8, 10.0f, 0, 0, 32, 32);
  original->SetMode(llePlayMode::PingPong | llePlayMode::Loop);
  original->SetFrame(3);
  original->SetHotSpot(4, 5);
  original->SetAllColors(0x80FF0000);
  std::unique_ptr<CAnimation> copy(original->Clone());
  EXPECT_EQ(copy->GetTexturePtr(), original->GetTexturePtr());
  EXPECT_EQ(copy->GetFrame(), 3);
  EXPECT_EQ(copy->GetMode(), llePlayMode::PingPong | llePlayMode::Loop);
  EXPECT_FLOAT_EQ(copy->GetSpeed(), 10.0f);
  EXPECT_FLOAT_EQ(copy->GetHotX(), 4.0f);
  EXPECT_EQ(copy->GetColor(2), 0x80FF0000u);

  // Deleting one leaves the texture to the other.
  original.reset();
  EXPECT_EQ(Frees(texture), 0);
  EXPECT_EQ(copy->GetTexture(), texture);
  // The resource manager is still alive here, so the free that follows shows that the animations
  // alone kept the texture.
  copy.reset();
  EXPECT_EQ(Frees(texture), 1);
}

TEST_F(Animation, AnAnimationHeldByAnOwnerIsNotDeletedUnderIt) {
  AddPicture("strip.png");
  auto* held = new CAnimation(resources.GetTexture(Name("strip.png")), 1, 0.0f, 0, 0, 64, 64);
  held->SetOwned(true);
  ORN::DeleteAnimation(held);
  EXPECT_EQ(held->GetFrames(), 1);  // still alive
  EXPECT_TRUE(Reported("DeleteAnimation: the animation belongs to an object and is deleted with it."));
  // Clearing the mark hands deletion back to the caller; the next call really deletes, and held
  // must not be used after it.
  held->SetOwned(false);
  ORN::DeleteAnimation(held);
  ORN::DeleteAnimation(nullptr);
}

TEST_F(Animation, ColoursAsTextForScripts) {
  AddPicture("strip.png");
  CAnimation animation(resources.GetTexture(Name("strip.png")), 1, 0.0f, 0, 0, 64, 64);
  ORN::CScriptManager scripts({{"animations", &CAnimation::RegisterScriptApi}});
  scripts.RegisterScriptApi();
  lua_State* L = scripts.GetLuaState();
  // Lua gets a plain pointer and does not own the animation. Being declared before scripts, the
  // animation outlives the Lua state.
  luabind::globals(L)["anim"] = &animation;
  scripts.DoString("anim:SetColor('0xFF00FF00'); text = anim:GetColorStr()");
  EXPECT_EQ(animation.GetColor(0), 0xFF00FF00u);
  EXPECT_EQ(animation.GetColor(3), 0xFF00FF00u);
  // text is a Lua global left by the first chunk, so what GetColorStr wrote is fed back to
  // SetColor.
  scripts.DoString("anim:SetColor(text)");
  EXPECT_EQ(animation.GetColor(1), 0xFF00FF00u);
  // As 32 bits, -16711936 is 4294967296 - 16711936 = 4278255360, which is 0xFF00FF00.
  scripts.DoString("anim:SetColor('-16711936')");  // signed decimal
  EXPECT_EQ(animation.GetColor(0), 0xFF00FF00u);
  EXPECT_EQ(failures, 0);
  // The script error ends up in the log and does not leave DoString, so the same Lua state serves
  // the next chunk.
  scripts.DoString("anim:SetColor('green')");
  EXPECT_NE(Log().find("bad cast"), std::string::npos) << Log();
  scripts.DoString("w = anim:GetWidth(); anim:SetFlip(true, false); f = anim:GetFrames()");
  lua_getglobal(L, "w");
  EXPECT_EQ(lua_tonumber(L, -1), 64.0);
  lua_pop(L, 1);
}

}  // namespace
