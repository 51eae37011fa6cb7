#pragma once
// Keeps one rectangle of a texture locked for the duration of a pixel operation and
// unlocks it however the operation ends. Movable, not copyable.

#include <cstdint>

#include "lle/lleTypes.h"

namespace ORN {

class CTextureLock {
 public:
  CTextureLock() = default;
  // Locks the rectangle (the whole texture when width or height is 0); check Pixels().
  CTextureLock(lleTexture texture, bool readOnly, int left = 0, int top = 0, int width = 0, int height = 0);
  CTextureLock(CTextureLock&& other) noexcept;
  CTextureLock& operator=(CTextureLock&& other) noexcept;
  CTextureLock(const CTextureLock&) = delete;
  CTextureLock& operator=(const CTextureLock&) = delete;
  ~CTextureLock() { Release(); }

  void Release();
  // 32-bit ARGB pixels of the locked rectangle; null when nothing is locked.
  std::uint32_t* Pixels() const { return pixels_; }
  // Pixels from one row to the next.
  int Pitch() const { return pitch_; }
  // The pixel (x, y) of the rectangle, counted from its top-left corner.
  std::uint32_t At(int x, int y) const { return pixels_[x + y * pitch_]; }
  static unsigned Alpha(std::uint32_t pixel) { return pixel >> 24; }

 private:
  std::uint32_t* pixels_ = nullptr;
  int pitch_ = 0;
  lleTexture texture_ = nullptr;
};

}  // namespace ORN
