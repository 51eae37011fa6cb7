#pragma once
// A rectangle cut out of a texture and drawn as one quad: plainly with its hot spot at a
// point, rotated and scaled about the hot spot, stretched over a rectangle or put onto four
// corners. The corners are numbered top-left 0, top-right 1, bottom-right 2, bottom-left 3.
// Every sprite, copies included, holds one reference to the shared low-level engine.

#include <cstdint>

#include "lle/lleTypes.h"

class LLE;
class lleRect;

class lleSprite {
 public:
  // White corners, depth 0.5, alpha blending, hot spot (0, 0), no flips.
  lleSprite(lleTexture texture, float x, float y, float width, float height);
  lleSprite(const lleSprite& other);
  lleSprite& operator=(const lleSprite& other) = default;
  virtual ~lleSprite();

  // Draws with the hot spot at (x, y).
  void Render(float x, float y);
  // Draws rotated (radians) and scaled about the hot spot; a vertical scale of 0 takes the
  // horizontal scale on both axes.
  void RenderEx(float x, float y, float rotation, float hscale, float vscale = 0.0f);
  // Stretched over the rectangle; the hot spot is ignored.
  void RenderInRect(float x1, float y1, float x2, float y2);
  void RenderToCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);
  // The axis-aligned box around the corners RenderEx would draw. Unlike RenderEx, a
  // vertical scale of 0 stays 0.
  lleRect& GetTransformedBounds(float x, float y, float rotation, float hscale, float vscale,
                                lleRect& rect) const;

  // Keeps the pixel rectangle under the new texture.
  void SetTexture(lleTexture texture);
  lleTexture GetTexture() const { return quad_.tex; }
  // Keeps the flips.
  void SetTextureRect(float x, float y, float width, float height);
  void GetTextureRect(float* x, float* y, float* width, float* height) const;
  // Scrolls the rectangle's origin by (dx, dy), wrapping around the texture's image.
  void ChangeTextureRect(float dx, float dy);

  void SetHotSpot(float x, float y);
  void GetHotSpot(float* x, float* y) const;
  float GetHotX() const { return hotX_; }
  float GetHotY() const { return hotY_; }
  // Mirrors the texture horizontally and vertically; with hotSpot the hot spot mirrors too.
  void SetFlip(bool horizontal, bool vertical, bool hotSpot = false);
  void GetFlip(bool* horizontal, bool* vertical, bool* hotSpot) const;

  void SetBlendMode(int blend) { quad_.blend = blend; }
  int GetBlendMode() const { return quad_.blend; }
  void SetAllColors(std::uint32_t color);
  // Sets the colour of one corner (0 to 3); any other index changes nothing.
  void SetCornerColor(int corner, std::uint32_t color);
  // The ARGB colour of a corner (0 to 3); 0 for any other index.
  std::uint32_t GetColor(int corner) const;
  void SetAllDepths(float z);

  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }
  // A copy of the quad with its corners at (0, 0), (width, 0), (width, height), (0, height).
  lleQuad GetQuadAtOrigin() const;

 protected:
  // The size texture coordinates are measured against: 1 x 1 without a texture.
  void ReadTextureSize();
  // Gives the corners the texture coordinates of the pixel rectangle, unflipped.
  void SetCornerCoordinates(float left, float top, float right, float bottom);
  void SetCorners(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

  static LLE* lle_;

  lleQuad quad_;
  float texX_ = 0.0f;
  float texY_ = 0.0f;
  float width_ = 0.0f;
  float height_ = 0.0f;
  float texWidth_ = 1.0f;
  float texHeight_ = 1.0f;
  float hotX_ = 0.0f;
  float hotY_ = 0.0f;
  bool flipX_ = false;
  bool flipY_ = false;
  bool flipHotSpot_ = false;
};
