/*
 * Builds frame animations on a shared texture and enforces who may delete them. A new or copied
 * animation starts unheld; a holder takes it through `AdoptAnimation`, usually by way of
 * `ReplaceHeldAnimation`, and from then on `DeleteAnimation` refuses it. Both ways of deleting
 * first invalidate the script handles, so that no handle outlives its target.
 */
#include "Engine/Animation/Animation.h"

#include "Engine/Engine.h"
#include "Log/ErrorReport.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "lle/lleReference.h"

namespace ORN {
namespace {

// A null texture pointer becomes a null handle instead of being dereferenced.
lleTexture TextureOf(const TexturePtr& texture) { return texture ? *texture : nullptr; }

}  // namespace

// Base classes are built before members, so the handle is read from `texture` before the move
// empties it.
CAnimation::CAnimation(TexturePtr texture, int framesCount, float fps, float x, float y, float width, float height)
    : lleAnimation(TextureOf(texture), framesCount, fps, x, y, width, height), texture_(std::move(texture)) {
  ORN_ASSERT(framesCount > 0, "");
}

// `owned_` is left at its default false, so the copy of a held animation is itself unheld. The
// handle target and the tracker are built afresh: script handles to the original do not refer to
// the copy.
CAnimation::CAnimation(const CAnimation& other)
    : lleAnimation(other), CScriptHandleTarget(), CObjectsTracker<CAnimation>(), texture_(other.texture_) {}

CAnimation::~CAnimation() = default;

CAnimation* CAnimation::CreateFromTexture(CResourceManager& resources, const std::filesystem::path& path) {
  TexturePtr texture = resources.GetTexture(path, false);
  const lleReference lle;
  const float width = static_cast<float>(lle->Texture_GetWidth(TextureOf(texture), true));
  const float height = static_cast<float>(lle->Texture_GetHeight(TextureOf(texture), true));
  auto* animation = new CAnimation(std::move(texture), 1, 0.0f, 0.0f, 0.0f, width, height);
  animation->SetHotSpot(width * 0.5f, height * 0.5f);
  return animation;
}

CAnimation* CAnimation::CreateFromTexture(const std::filesystem::path& path) {
  return CreateFromTexture(*_ENGINE->GetResourceManager(), path);
}

// 24 frames at speed 12 last 2 seconds. An animation from `CreateFromTexture` has speed 0, so it
// needs a speed before it has a duration.
float CAnimation::GetAnimationDuration() const {
  const float speed = GetSpeed();
  if (speed == 0.0f) ORN_REPORT_ERROR("Animation speed should be non zero to get animation duration.");
  return static_cast<float>(GetFrames()) / speed;
}

void DeleteAnimation(CAnimation* animation) {
  if (!animation) return;
  if (animation->IsOwned()) {
    // Its holder still draws it; deleting it here would pull it from under the holder.
    ORN_REPORT_ERROR("DeleteAnimation: the animation belongs to an object and is deleted with it.");
    return;
  }
  animation->InvalidateScriptHandles();
  delete animation;
}

CAnimation* AdoptAnimation(CAnimation* animation, const std::string& holder) {
  if (!animation) return nullptr;
  if (animation->IsOwned()) {
    ORN_REPORT_ERROR("The animation belongs to another object already; a copy is used - " + holder);
    animation = animation->Clone();
  }
  animation->SetOwned(true);
  return animation;
}

void ReleaseAnimation(CAnimation* animation) {
  if (!animation) return;
  animation->InvalidateScriptHandles();
  delete animation;
}

void ReplaceHeldAnimation(CAnimation*& slot, CAnimation* animation, const std::string& holder) {
  // Without this test the held animation would count as another holder's: it would be copied and
  // the original deleted.
  if (animation == slot) return;
  CAnimation* old = slot;
  // The slot gets its new value before the old animation is deleted, so it never points to freed
  // memory.
  slot = AdoptAnimation(animation, holder);
  ReleaseAnimation(old);
}

}  // namespace ORN
