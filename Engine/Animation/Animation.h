#pragma once
// The engine's frame animation: a low-level frame animation whose texture is shared
// through the resource manager, so that any number of animations cut from one picture
// share one texture, which lives as long as any of them does.

#include <filesystem>

#include "Helpers/ObjectsTracker.h"
#include "Management/ResourceManagement/ResourceTypes.h"
#include "lle/lleAnimation.h"

struct lua_State;

namespace ORN {

class CResourceManager;

class CAnimation : public lleAnimation, private CObjectsTracker<CAnimation> {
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

}  // namespace ORN
