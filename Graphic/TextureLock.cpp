/*
 * Ties a texture lock to the lifetime of one object: the constructor locks, Release unlocks, and a
 * move empties its source so that one lock is undone once.
 */
#include "Graphic/TextureLock.h"

#include <utility>

#include "lle/lleReference.h"

namespace ORN {

CTextureLock::CTextureLock(lleTexture texture, bool readOnly, int left, int top, int width, int height) {
  if (!texture) return;
  const lleReference lle;
  pixels_ = lle->Texture_Lock(texture, readOnly, left, top, width, height, &pitch_);
  // Kept only when the lock succeeded, so Release never unlocks a texture that was not locked.
  if (pixels_) texture_ = texture;
}

CTextureLock::CTextureLock(CTextureLock&& other) noexcept
    : pixels_(std::exchange(other.pixels_, nullptr)),
      pitch_(std::exchange(other.pitch_, 0)),
      texture_(std::exchange(other.texture_, nullptr)) {}

CTextureLock& CTextureLock::operator=(CTextureLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far is given up first; overwriting the fields would leave its texture
    // locked.
    Release();
    pixels_ = std::exchange(other.pixels_, nullptr);
    pitch_ = std::exchange(other.pitch_, 0);
    texture_ = std::exchange(other.texture_, nullptr);
  }
  return *this;
}

void CTextureLock::Release() {
  if (pixels_ && texture_) {
    const lleReference lle;
    lle->Texture_Unlock(texture_);
  }
  // Cleared so that a second Release, such as the destructor's, does nothing.
  pixels_ = nullptr;
  pitch_ = 0;
  texture_ = nullptr;
}

}  // namespace ORN
