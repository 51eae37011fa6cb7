#pragma once
// The engine's frame animation: a low-level frame animation whose texture is shared
// through the resource manager, so that any number of animations cut from one picture
// share one texture, which lives as long as any of them does.
//
// Ownership: an animation has at most one holder (a game object, a particle-system
// object for its sprite, the engine's background pattern), which deletes it when it is
// replaced or when the holder goes. Holders take animations through `AdoptAnimation`:
// one that already has a holder is never shared; the new holder gets a copy of it, and the
// mistake is reported. "DeleteAnimation" refuses held animations. Scripts hold handles
// (see "Scripting/ScriptHandleTarget.h"), so a script that kept an animation its holder
// has since deleted gets a script error, not freed memory. Native code must not keep a
// holder's animation pointer across frames: it asks the holder again each time.

#include <filesystem>

#include <string>

#include "Helpers/ObjectsTracker.h"
#include "Management/ResourceManagement/ResourceTypes.h"
#include "Scripting/ScriptHandleTarget.h"
#include "lle/lleAnimation.h"

struct lua_State;

namespace ORN {

class CResourceManager;

class CAnimation : public lleAnimation, public CScriptHandleTarget, private CObjectsTracker<CAnimation> {
 public:
  // Frame 0 is the rectangle (x, y, width, height) of the handle's texture.
  CAnimation(TexturePtr texture, int framesCount, float fps, float x, float y, float width, float height);
  // Copies the whole frame-animation state and shares the texture.
  CAnimation(const CAnimation& other);
  CAnimation& operator=(const CAnimation&) = delete;
  ~CAnimation() override;

  // One frame covering the whole picture, hot spot in its middle, speed 0.
  static CAnimation* CreateFromTexture(CResourceManager& resources, const std::filesystem::path& path);
  static CAnimation* CreateFromTexture(const std::filesystem::path& path);  // the engine's manager
  // A copy the caller owns.
  CAnimation* Clone() const { return new CAnimation(*this); }

  // Frames divided by frames per second.
  float GetAnimationDuration() const;
  const TexturePtr& GetTexturePtr() const { return texture_; }

  // A holder (a scene object, the engine's background) has taken the animation: the
  // scripts may no longer delete it under the holder.
  void SetOwned(bool owned) { owned_ = owned; }
  bool IsOwned() const { return owned_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  TexturePtr texture_;
  bool owned_ = false;
};

// What "DeleteAnimation" does: deletes an animation no holder has taken.
void DeleteAnimation(CAnimation* animation);

// What a holder keeps of an animation it is given: the animation itself, marked as held,
// or, when another holder has it already, a copy (and an error report naming `holder`).
// Null stays null.
CAnimation* AdoptAnimation(CAnimation* animation, const std::string& holder);
// Deletes a held animation: its script handles turn dead first.
void ReleaseAnimation(CAnimation* animation);
// A holder's slot takes the animation (as `AdoptAnimation` gives it; null leaves the slot
// empty) and the animation it held before is deleted. The animation the slot holds
// already stays as it is.
void ReplaceHeldAnimation(CAnimation*& slot, CAnimation* animation, const std::string& holder);

}  // namespace ORN
