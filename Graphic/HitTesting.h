#pragma once
// Pixel-exact hit tests of game objects: a screen point against the texels an object
// draws there, and two objects against each other. Sprite space is the frame's own pixel
// space as drawn ((0, 0) the top-left pixel, the frame covering [0, w) by [0, h)); a
// flipped sprite's texels are read where they are drawn. Textures are locked for the
// duration of one call; nothing is cached. Objects scaled to 0, frames without a texture
// and textures that cannot be locked never hit.
//
// Built into the engine core (it needs the scene objects).

#include <iterator>
#include <vector>

#include "Graphic/Matrix2x3.h"
#include "lle/lleVector.h"

class lleSprite;

namespace ORN {

class CGameObject;
class CObject;

// The matrix from the source's sprite space to the target's sprite space (through the
// screen).
void GetObjectToObjectTransform(const CGameObject& source, const CGameObject& target, SMatrix2x3& matrix);
// False when the corner object's frame lies wholly beyond one edge of the box object's
// frame (along the box object's axes); true otherwise.
bool IsBoundingBoxIntersect(const CGameObject& box, const CGameObject& corners);
// True when a pixel of the scanned frame whose alpha is above the threshold falls on
// such a pixel of the target frame. Unlockable textures are failed checks ("pixels1",
// "pixels2") and give false.
bool ComparePixels(const CGameObject& scanned, const CGameObject& target, unsigned threshold);

// The screen point in the sprite's drawn space, or (-1, -1) when a screen scale of the
// object is 0.
lleVector TransformPointToObject(const lleVector& point, const CObject& object, const lleSprite& sprite);
// Whether the texel at the point (texture pixels, wrapped into the image) has a non-zero
// alpha.
bool IsTexelOpaque(const lleVector& point, const lleSprite& sprite);
// Whether the screen point hits an opaque texel of the sprite as the object draws it.
bool IsPointInObject(const CObject& object, const lleVector& point, const lleSprite& sprite);
// The top-most visible, alive, not hidden, not ignored game object with an opaque texel
// under the point (greatest screen depth; the earliest of equal depths), or null.
CGameObject* FindGameObjectUnderPoint(const lleVector& point, const std::vector<CGameObject*>& objects);

// The element with the greatest screen depth, scanning from the first: a later element
// replaces the choice only when its depth is strictly greater, so the earliest of equal
// depths wins; `end` for an empty range. Works on any range of pointers to objects.
template <class Iterator>
Iterator FindTopmostByScreenZ(Iterator begin, Iterator end);

float ObjectScreenZ(const CObject& object);

template <class Iterator>
Iterator FindTopmostByScreenZ(Iterator begin, Iterator end) {
  Iterator best = begin;
  if (begin == end) return end;
  float bestZ = ObjectScreenZ(**begin);
  for (Iterator it = std::next(begin); it != end; ++it) {
    const float z = ObjectScreenZ(**it);
    if (z > bestZ) {
      best = it;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace ORN
