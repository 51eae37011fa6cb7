/*
 * Answers whether two sprites touch and which object lies under a point, down to single texels.
 * Both questions map positions into a sprite's unrotated, unscaled frame, then through its flips
 * to a place in the texture, and read the alpha there. Object pairs pass two box tests before any
 * texture is locked for the pixel scan. Point tests reject by position first and then lock one
 * texel. Zero scales are turned away early because the mappings divide by scale.
 */
#include "Graphic/HitTesting.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/GameObject.h"
#include "Graphic/TextureLock.h"
#include "Log/ErrorReport.h"
#include "lle/lleReference.h"

namespace ORN {
namespace {

// Where a sprite's current frame lies in its texture, and how it is drawn.
struct SFrame {
  lleTexture texture = nullptr;
  int left = 0, top = 0;        // in the texture
  int width = 0, height = 0;    // of the frame
  int imageWidth = 0, imageHeight = 0;
  bool flipX = false, flipY = false;

  // The texture rectangle is cut to whole texels. Without a texture the image sizes stay 0, which
  // Usable rejects.
  explicit SFrame(const lleSprite& sprite) {
    texture = sprite.GetTexture();
    float x = 0, y = 0, w = 0, h = 0;
    sprite.GetTextureRect(&x, &y, &w, &h);
    left = static_cast<int>(x);
    top = static_cast<int>(y);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    sprite.GetFlip(&flipX, &flipY, nullptr);
    if (texture) {
      const lleReference lle;
      imageWidth = lle->Texture_GetWidth(texture, true);
      imageHeight = lle->Texture_GetHeight(texture, true);
    }
  }
  // Only the frame's start must lie inside the image; its far edge may run past, so readers of a
  // whole frame must clamp or check.
  bool Usable() const {
    return texture && width > 0 && height > 0 && imageWidth > 0 && imageHeight > 0 && left >= 0 && top >= 0 &&
           left < imageWidth && top < imageHeight;
  }
  // The texel column (in the frame) drawn at a column of the drawn frame, and the row.
  int TexelColumn(int drawn) const { return flipX ? width - 1 - drawn : drawn; }
  // Flipping is its own inverse: with height 10, row 2 gives 7 and row 7 gives 2. ComparePixels
  // relies on this to go from texel to drawn place with the same function.
  int TexelRow(int drawn) const { return flipY ? height - 1 - drawn : drawn; }
};

bool ScaledToNothing(const CObject& object) {
  return object.GetScreenScaleX() == 0.0f || object.GetScreenScaleY() == 0.0f;
}

}  // namespace

float ObjectScreenZ(const CObject& object) { return object.GetScreenZ(); }

// Maps a pixel of the source's frame to the target's frame by way of the screen. Unrotated and
// unscaled, with the source at (100, 50) and hot spot (8, 8), and the target at (90, 50) and hot
// spot (16, 16), pixel (8, 8) goes to screen (100, 50) and then to (26, 16). The target's scales
// must not be zero.
void GetObjectToObjectTransform(const CGameObject& source, const CGameObject& target, SMatrix2x3& matrix) {
  const CAnimation* s = source.GetAnimation();
  const CAnimation* t = target.GetAnimation();
  Matrix2x3Identity(matrix);
  Matrix2x3Translate(matrix, s ? -s->GetHotX() : 0.0f, s ? -s->GetHotY() : 0.0f);
  Matrix2x3Scale(matrix, source.GetScreenScaleX(), source.GetScreenScaleY());
  Matrix2x3Rotate(matrix, DegToRad(source.GetScreenAngle()));
  Matrix2x3Translate(matrix, source.GetScreenX(), source.GetScreenY());
  Matrix2x3Translate(matrix, -target.GetScreenX(), -target.GetScreenY());
  // The target's own steps are undone in reverse order, so rotation goes before scale; swapping
  // them would skew the result under uneven scales.
  Matrix2x3Rotate(matrix, -DegToRad(target.GetScreenAngle()));
  Matrix2x3Scale(matrix, 1.0f / target.GetScreenScaleX(), 1.0f / target.GetScreenScaleY());
  Matrix2x3Translate(matrix, t ? t->GetHotX() : 0.0f, t ? t->GetHotY() : 0.0f);
}

// Tests only against the edges of the first object's frame, so rotated boxes that are apart can
// still pass. IsIntersect therefore asks in both directions.
bool IsBoundingBoxIntersect(const CGameObject& box, const CGameObject& corners) {
  const CAnimation* boxSprite = box.GetAnimation();
  const CAnimation* cornerSprite = corners.GetAnimation();
  if (!boxSprite || !cornerSprite || ScaledToNothing(box) || ScaledToNothing(corners)) return false;
  SMatrix2x3 matrix;
  GetObjectToObjectTransform(corners, box, matrix);
  // The corners are pixel positions: a sprite 32 wide has columns 0 to 31.
  const float w = cornerSprite->GetWidth() - 1.0f;
  const float h = cornerSprite->GetHeight() - 1.0f;
  const lleVector points[4] = {Matrix2x3TransformPoint(matrix, lleVector(0, 0)),
                               Matrix2x3TransformPoint(matrix, lleVector(0, h)),
                               Matrix2x3TransformPoint(matrix, lleVector(w, 0)),
                               Matrix2x3TransformPoint(matrix, lleVector(w, h))};
  const float boxWidth = boxSprite->GetWidth();
  const float boxHeight = boxSprite->GetHeight();
  bool left = true, right = true, above = true, below = true;
  for (const lleVector& p : points) {
    // Each flag survives only if all four corners lie beyond that one edge.
    left = left && p.x < 0.0f;
    right = right && p.x >= boxWidth;
    above = above && p.y < 0.0f;
    below = below && p.y >= boxHeight;
  }
  return !(left || right || above || below);
}

// Walks the scanned frame and looks up the target texel under each texel, stopping at the first
// pair whose alphas both exceed the threshold. A threshold of 0 accepts any alpha above zero.
bool ComparePixels(const CGameObject& scanned, const CGameObject& target, unsigned threshold) {
  const CAnimation* scannedSprite = scanned.GetAnimation();
  const CAnimation* targetSprite = target.GetAnimation();
  if (!scannedSprite || !targetSprite || ScaledToNothing(scanned) || ScaledToNothing(target)) return false;
  const SFrame s(*scannedSprite);
  const SFrame t(*targetSprite);
  if (!s.Usable() || !t.Usable()) return false;
  SMatrix2x3 matrix;
  GetObjectToObjectTransform(scanned, target, matrix);

  // Whole textures are locked, once each: two objects often share one texture.
  CTextureLock scannedLock(s.texture, true);
  const std::uint32_t* pixels1 = scannedLock.Pixels();
  ORN_ASSERT(pixels1, "");
  if (!pixels1) return false;
  CTextureLock targetLock;
  // With a shared texture the second lock stays empty and the first serves both sides.
  if (t.texture != s.texture) targetLock = CTextureLock(t.texture, true);
  const CTextureLock& targetPixels = t.texture == s.texture ? scannedLock : targetLock;
  const std::uint32_t* pixels2 = targetPixels.Pixels();
  ORN_ASSERT(pixels2, "");
  if (!pixels2) return false;

  // A frame starting at 200 with width 100 in an image 256 wide is scanned for 56 columns.
  const int scannedWidth = std::min(s.width, s.imageWidth - s.left);
  const int scannedHeight = std::min(s.height, s.imageHeight - s.top);
  for (int y = 0; y < scannedHeight; ++y) {
    for (int x = 0; x < scannedWidth; ++x) {
      // The texel (x, y) is drawn at this place of the frame.
      const int drawnX = s.TexelColumn(x);
      const int drawnY = s.TexelRow(y);
      // Transparent texels are dropped before the costlier transform.
      if (CTextureLock::Alpha(scannedLock.At(s.left + x, s.top + y)) <= threshold) continue;
      const lleVector p = Matrix2x3TransformPoint(matrix, lleVector(static_cast<float>(drawnX), static_cast<float>(drawnY)));
      // Checked before the casts, since truncation would turn -0.5 into column 0. The negated form
      // also rejects NaN.
      if (!(p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(t.width) && p.y < static_cast<float>(t.height))) {
        continue;
      }
      const int column = t.left + t.TexelColumn(static_cast<int>(p.x));
      const int row = t.top + t.TexelRow(static_cast<int>(p.y));
      if (column >= t.imageWidth || row >= t.imageHeight) continue;
      if (CTextureLock::Alpha(targetPixels.At(column, row)) > threshold) return true;
    }
  }
  return false;
}

bool CGameObject::IsIntersect(const CGameObject* a, const CGameObject* b, unsigned threshold) {
  if (!a || !b) return false;
  // Passing both tests also proves that the two animations exist, so they are used below without a
  // null check.
  if (!IsBoundingBoxIntersect(*b, *a) || !IsBoundingBoxIntersect(*a, *b)) return false;
  const CAnimation* spriteA = a->GetAnimation();
  const CAnimation* spriteB = b->GetAnimation();
  // Frame sizes are unscaled, which is what the scan costs: 16 by 16 against 64 by 64 means 256
  // texels instead of 4096.
  const float areaA = spriteA->GetWidth() * spriteA->GetHeight();
  const float areaB = spriteB->GetWidth() * spriteB->GetHeight();
  // The smaller frame is scanned; b on equal areas.
  return areaB > areaA ? ComparePixels(*a, *b, threshold) : ComparePixels(*b, *a, threshold);
}

lleVector TransformPointToObject(const lleVector& point, const CObject& object, const lleSprite& sprite) {
  const float scaleX = object.GetScreenScaleX();
  const float scaleY = object.GetScreenScaleY();
  // A negative point lies outside any frame, and IsPointInObject rejects it.
  if (scaleX == 0.0f || scaleY == 0.0f) return lleVector(-1.0f, -1.0f);
  // Undoes the drawing steps from last to first. At (100, 50) with scale 2, no angle and hot spot
  // (8, 8), the point (110, 50) becomes (10, 0), then (5, 0), then (13, 8).
  lleVector d = point - lleVector(object.GetScreenX(), object.GetScreenY());
  d.Rotate(-DegToRad(object.GetScreenAngle()));
  d.x /= scaleX;
  d.y /= scaleY;
  return d + lleVector(sprite.GetHotX(), sprite.GetHotY());
}

bool IsTexelOpaque(const lleVector& point, const lleSprite& sprite) {
  const lleTexture texture = sprite.GetTexture();
  if (!texture) return false;
  const lleReference lle;
  const int imageWidth = lle->Texture_GetWidth(texture, true);
  const int imageHeight = lle->Texture_GetHeight(texture, true);
  if (imageWidth <= 0 || imageHeight <= 0) return false;
  // Takes texture coordinates and wraps them: in a width of 64, 70 reads column 6 and -3 reads
  // column 61.
  int x = static_cast<int>(point.x) % imageWidth;
  int y = static_cast<int>(point.y) % imageHeight;
  if (x < 0) x += imageWidth;
  if (y < 0) y += imageHeight;
  const CTextureLock lock(texture, true, x, y, 1, 1);
  // The lock covers one texel, so it is addressed as (0, 0) within the lock.
  return lock.Pixels() && CTextureLock::Alpha(lock.At(0, 0)) != 0;
}

bool IsPointInObject(const CObject& object, const lleVector& point, const lleSprite& sprite) {
  if (ScaledToNothing(object)) return false;
  const lleVector q = TransformPointToObject(point, object, sprite);
  // Tested before the casts below for the same reason as in ComparePixels: a point just left of
  // the frame must not count as column 0.
  if (!(q.x >= 0.0f && q.y >= 0.0f)) return false;
  const SFrame frame(sprite);
  if (!frame.Usable()) return false;
  if (q.x >= sprite.GetWidth() || q.y >= sprite.GetHeight()) return false;
  const int column = frame.TexelColumn(static_cast<int>(q.x));
  const int row = frame.TexelRow(static_cast<int>(q.y));
  return IsTexelOpaque(lleVector(static_cast<float>(frame.left + column), static_cast<float>(frame.top + row)), sprite);
}

CGameObject* FindGameObjectUnderPoint(const lleVector& point, const std::vector<CGameObject*>& objects) {
  std::vector<CGameObject*> hits;
  for (CGameObject* object : objects) {
    if (!object || !object->IsOwnVisible() || !object->IsAlive() || object->IsHidden()) continue;
    // The animation must be known to exist before the next line dereferences it, and these cheap
    // tests spare hidden or transparent objects the texture lock.
    if (!(object->GetScreenOpacity() > 0.0f) || object->IsHitTestIgnored() || !object->GetAnimation()) continue;
    if (IsPointInObject(*object, point, *object->GetAnimation())) hits.push_back(object);
  }
  const auto topmost = FindTopmostByScreenZ(hits.begin(), hits.end());
  return topmost == hits.end() ? nullptr : *topmost;
}

}  // namespace ORN
