/*
 * Keeps one textured quad ready and hands it to the engine. Texture coordinates are pixel
 * positions divided by the texture size, so that size must be read first; they change with the
 * texture, the rectangle or the flips. Corner positions are scratch data: each drawing method
 * rewrites them through SetCorners just before Gfx_RenderQuad. The engine pointer is static, so
 * all sprites draw through the same one, while each constructor takes a reference with lleCreate
 * that the destructor gives back.
 */
#include "lle/lleSprite.h"

#include <cmath>
#include <utility>

#include "lle/lle.h"
#include "lle/lleRect.h"

LLE* lleSprite::lle_ = nullptr;

namespace {

// Positions, colours and depths stay with their corners, so mirroring turns the picture but not a
// colour gradient laid over it.
void SwapCoordinates(lleVertex& a, lleVertex& b) {
  std::swap(a.tx, b.tx);
  std::swap(a.ty, b.ty);
}

}  // namespace

// The engine must be fetched before ReadTextureSize, which calls through it, and the size must be
// known before the division. On a 256 x 128 texture the rectangle (64, 32, 32, 32) gives left
// 0.25, top 0.25, right 0.375 and bottom 0.5.
lleSprite::lleSprite(lleTexture texture, float x, float y, float width, float height)
    : texX_(x), texY_(y), width_(width), height_(height) {
  lle_ = lleCreate();
  quad_.tex = texture;
  quad_.blend = lleBlend::Default;
  for (lleVertex& v : quad_.v) {
    v.z = 0.5f;
    v.col = 0xFFFFFFFFu;
  }
  ReadTextureSize();
  SetCornerCoordinates(x / texWidth_, y / texHeight_, (x + width) / texWidth_, (y + height) / texHeight_);
}

lleSprite::lleSprite(const lleSprite& other)
    : quad_(other.quad_),
      texX_(other.texX_),
      texY_(other.texY_),
      width_(other.width_),
      height_(other.height_),
      texWidth_(other.texWidth_),
      texHeight_(other.texHeight_),
      hotX_(other.hotX_),
      hotY_(other.hotY_),
      flipX_(other.flipX_),
      flipY_(other.flipY_),
      flipHotSpot_(other.flipHotSpot_) {
  // The copy needs a reference of its own because its destructor releases one. Assignment takes
  // none: both sprites already hold theirs.
  lle_ = lleCreate();
}

lleSprite::~lleSprite() { lle_->Release(); }

// Both sides start at 1, so each falls back on its own when the engine gives no positive size for
// it.
void lleSprite::ReadTextureSize() {
  texWidth_ = 1.0f;
  texHeight_ = 1.0f;
  if (!quad_.tex) return;
  // A texture the engine does not know answers 0: keep 1 rather than divide by it.
  const int width = lle_->Texture_GetWidth(quad_.tex, false);
  const int height = lle_->Texture_GetHeight(quad_.tex, false);
  if (width > 0) texWidth_ = static_cast<float>(width);
  if (height > 0) texHeight_ = static_cast<float>(height);
}

// Overwrites mirrored coordinates too: a caller starting from the plain pixel rectangle has to
// apply the flips again afterwards, as SetTextureRect does.
void lleSprite::SetCornerCoordinates(float left, float top, float right, float bottom) {
  quad_.v[0].tx = left;
  quad_.v[0].ty = top;
  quad_.v[1].tx = right;
  quad_.v[1].ty = top;
  quad_.v[2].tx = right;
  quad_.v[2].ty = bottom;
  quad_.v[3].tx = left;
  quad_.v[3].ty = bottom;
}

void lleSprite::SetCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  quad_.v[0].x = x0;
  quad_.v[0].y = y0;
  quad_.v[1].x = x1;
  quad_.v[1].y = y1;
  quad_.v[2].x = x2;
  quad_.v[2].y = y2;
  quad_.v[3].x = x3;
  quad_.v[3].y = y3;
}

// With the hot spot at (16, 16), a 32 x 32 sprite drawn at (100, 50) covers (84, 34) to (116, 66).
void lleSprite::Render(float x, float y) {
  SetCorners(x - hotX_, y - hotY_, x + width_ - hotX_, y - hotY_, x + width_ - hotX_, y + height_ - hotY_,
             x - hotX_, y + height_ - hotY_);
  lle_->Gfx_RenderQuad(&quad_);
}

void lleSprite::RenderEx(float x, float y, float rotation, float hscale, float vscale) {
  if (vscale == 0.0f) vscale = hscale;
  // Corner offsets are measured from the hot spot, so scaling and rotation leave that point in
  // place; x and y are added last. A 32 x 32 sprite with hot spot (16, 16) and scale 2 gets
  // offsets of -32 and 32, and a quarter turn moves its corner 0 from (-32, -32) to (32, -32).
  const float tx1 = -hotX_ * hscale;
  const float ty1 = -hotY_ * vscale;
  const float tx2 = (width_ - hotX_) * hscale;
  const float ty2 = (height_ - hotY_) * vscale;
  if (rotation != 0.0f) {
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    SetCorners(tx1 * c - ty1 * s + x, tx1 * s + ty1 * c + y, tx2 * c - ty1 * s + x, tx2 * s + ty1 * c + y,
               tx2 * c - ty2 * s + x, tx2 * s + ty2 * c + y, tx1 * c - ty2 * s + x, tx1 * s + ty2 * c + y);
  } else {
    SetCorners(x + tx1, y + ty1, x + tx2, y + ty1, x + tx2, y + ty2, x + tx1, y + ty2);
  }
  lle_->Gfx_RenderQuad(&quad_);
}

void lleSprite::RenderInRect(float x1, float y1, float x2, float y2) {
  SetCorners(x1, y1, x2, y1, x2, y2, x1, y2);
  lle_->Gfx_RenderQuad(&quad_);
}

void lleSprite::RenderToCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  SetCorners(x0, y0, x1, y1, x2, y2, x3, y3);
  lle_->Gfx_RenderQuad(&quad_);
}

// Repeats the corner arithmetic of RenderEx without touching the quad; a change to one must be
// made in both. All four corners are needed, since after a rotation any of them can be the
// outermost. The rectangle passed in is overwritten and returned.
lleRect& lleSprite::GetTransformedBounds(float x, float y, float rotation, float hscale, float vscale,
                                         lleRect& rect) const {
  rect.Clear();
  const float tx1 = -hotX_ * hscale;
  const float ty1 = -hotY_ * vscale;
  const float tx2 = (width_ - hotX_) * hscale;
  const float ty2 = (height_ - hotY_) * vscale;
  if (rotation != 0.0f) {
    const float c = std::cos(rotation);
    const float s = std::sin(rotation);
    rect.Encapsulate(tx1 * c - ty1 * s + x, tx1 * s + ty1 * c + y);
    rect.Encapsulate(tx2 * c - ty1 * s + x, tx2 * s + ty1 * c + y);
    rect.Encapsulate(tx2 * c - ty2 * s + x, tx2 * s + ty2 * c + y);
    rect.Encapsulate(tx1 * c - ty2 * s + x, tx1 * s + ty2 * c + y);
  } else {
    rect.Encapsulate(x + tx1, y + ty1);
    rect.Encapsulate(x + tx2, y + ty1);
    rect.Encapsulate(x + tx2, y + ty2);
    rect.Encapsulate(x + tx1, y + ty2);
  }
  return rect;
}

void lleSprite::SetTexture(lleTexture texture) {
  quad_.tex = texture;
  // The old size must be saved before ReadTextureSize replaces it, because it is what turns the
  // stored coordinates back into pixels.
  const float oldWidth = texWidth_;
  const float oldHeight = texHeight_;
  ReadTextureSize();
  if (texWidth_ == oldWidth && texHeight_ == oldHeight) return;
  // Corners 0 and 2 hold opposite ends of the rectangle even when flipped, so working from them
  // keeps the mirroring. A coordinate of 0.25 on a 256 wide texture is pixel 64, which becomes
  // 0.125 on a 512 wide one. Without a texture the size is 1 x 1 and the coordinates are plain
  // pixels, so the rectangle survives that state as well.
  const float x1 = quad_.v[0].tx * oldWidth;
  const float y1 = quad_.v[0].ty * oldHeight;
  const float x2 = quad_.v[2].tx * oldWidth;
  const float y2 = quad_.v[2].ty * oldHeight;
  SetCornerCoordinates(x1 / texWidth_, y1 / texHeight_, x2 / texWidth_, y2 / texHeight_);
}

void lleSprite::SetTextureRect(float x, float y, float width, float height) {
  texX_ = x;
  texY_ = y;
  width_ = width;
  height_ = height;
  const bool flipX = flipX_;
  const bool flipY = flipY_;
  // The coordinates written next are unflipped, so the flags must say so too; otherwise SetFlip
  // would see no difference and leave the picture unmirrored.
  flipX_ = false;
  flipY_ = false;
  SetCornerCoordinates(x / texWidth_, y / texHeight_, (x + width) / texWidth_, (y + height) / texHeight_);
  SetFlip(flipX, flipY, flipHotSpot_);
}

void lleSprite::GetTextureRect(float* x, float* y, float* width, float* height) const {
  if (x) *x = texX_;
  if (y) *y = texY_;
  if (width) *width = width_;
  if (height) *height = height_;
}

// Subtracting the floor multiple wraps in both directions: with an image 64 wide, 70 becomes 6 and
// -10 becomes 54. Only the origin is wrapped, so the rectangle may still reach past the image's
// far edge.
void lleSprite::ChangeTextureRect(float dx, float dy) {
  const float imageWidth = static_cast<float>(lle_->Texture_GetWidth(quad_.tex, true));
  const float imageHeight = static_cast<float>(lle_->Texture_GetHeight(quad_.tex, true));
  float x = texX_ + dx;
  float y = texY_ + dy;
  // Without a known image size there is nothing to wrap around.
  if (imageWidth > 0.0f) x -= imageWidth * std::floor(x / imageWidth);
  if (imageHeight > 0.0f) y -= imageHeight * std::floor(y / imageHeight);
  lleSprite::SetTextureRect(x, y, width_, height_);
}

void lleSprite::SetHotSpot(float x, float y) {
  hotX_ = x;
  hotY_ = y;
}

void lleSprite::GetHotSpot(float* x, float* y) const {
  if (x) *x = hotX_;
  if (y) *y = hotY_;
}

void lleSprite::SetFlip(bool horizontal, bool vertical, bool hotSpot) {
  // The hot spot is mirrored back with the flags as they stood, then again with the same
  // flags when mirroring stays on.
  if (flipHotSpot_) {
    if (flipX_) hotX_ = width_ - hotX_;
    if (flipY_) hotY_ = height_ - hotY_;
  }
  flipHotSpot_ = hotSpot;
  if (flipHotSpot_) {
    if (flipX_) hotX_ = width_ - hotX_;
    if (flipY_) hotY_ = height_ - hotY_;
  }
  // Coordinates are swapped only when the wanted flag differs from the current one, so repeating a
  // call does not undo the mirroring. Exchanging left and right within the top and bottom pairs
  // mirrors horizontally; the vertical case below exchanges top and bottom within each side.
  if (horizontal != flipX_) {
    SwapCoordinates(quad_.v[0], quad_.v[1]);
    SwapCoordinates(quad_.v[3], quad_.v[2]);
    flipX_ = !flipX_;
  }
  if (vertical != flipY_) {
    SwapCoordinates(quad_.v[0], quad_.v[3]);
    SwapCoordinates(quad_.v[1], quad_.v[2]);
    flipY_ = !flipY_;
  }
}

void lleSprite::GetFlip(bool* horizontal, bool* vertical, bool* hotSpot) const {
  if (horizontal) *horizontal = flipX_;
  if (vertical) *vertical = flipY_;
  if (hotSpot) *hotSpot = flipHotSpot_;
}

void lleSprite::SetAllColors(std::uint32_t color) {
  for (lleVertex& v : quad_.v) v.col = color;
}

void lleSprite::SetCornerColor(int corner, std::uint32_t color) {
  if (corner >= 0 && corner <= 3) quad_.v[corner].col = color;
}

std::uint32_t lleSprite::GetColor(int corner) const {
  // 0 is also a valid colour, fully transparent black, so the result alone does not reveal a bad
  // index.
  if (corner < 0 || corner > 3) return 0;
  return quad_.v[corner].col;
}

void lleSprite::SetAllDepths(float z) {
  for (lleVertex& v : quad_.v) v.z = z;
}

// Works on a copy, leaving the corners of the last drawing alone. The hot spot plays no part;
// texture, flips, colours, depths and blend mode carry over.
lleQuad lleSprite::GetQuadAtOrigin() const {
  lleQuad quad = quad_;
  quad.v[0].x = 0.0f;
  quad.v[0].y = 0.0f;
  quad.v[1].x = width_;
  quad.v[1].y = 0.0f;
  quad.v[2].x = width_;
  quad.v[2].y = height_;
  quad.v[3].x = 0.0f;
  quad.v[3].y = height_;
  return quad;
}
