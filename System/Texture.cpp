/*
 * Creates GL textures and lets callers reach their pixels through a copy in memory. An ordinary
 * lockable texture keeps copy_ from its creation on, while a render target fills it in Lock
 * through ReadBack and drops it in Unlock. Lock records the rectangle it handed out, and Unlock
 * passes that to Upload unless the lock was read-only. Uploads and read-backs bind the texture
 * through WorkBinding, and the GL calls need a current context.
 */
#include "System/Texture.h"

// glext.h declares functions such as glGenerateMipmap only when this is set, so it has to come
// before the includes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "System/GlState.h"

namespace ORN {
namespace System {
namespace {

// Binds the texture on the work unit for the lifetime of the scope.
class WorkBinding {
 public:
  explicit WorkBinding(unsigned name) {
    glActiveTexture(GL_TEXTURE0 + GlState::kWorkUnit);
    glBindTexture(GL_TEXTURE_2D, name);
  }
  ~WorkBinding() {
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  WorkBinding(const WorkBinding&) = delete;
  WorkBinding& operator=(const WorkBinding&) = delete;
};

bool CanHold(int width, int height) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  return width > 0 && height > 0 && width <= maxSize && height <= maxSize;
}

bool LockableFormat(ImageFormat format) {
  return format == ImageFormat::A8R8G8B8 || format == ImageFormat::X8R8G8B8;
}

}  // namespace

unsigned Texture::NewTextureObject() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return name;
}

std::unique_ptr<Texture> Texture::Create(int width, int height, const std::uint32_t* argb, ImageFormat format,
                                         bool mipmap) {
  if (!CanHold(width, height)) return nullptr;
  const unsigned name = NewTextureObject();
  if (!name) return nullptr;
  std::unique_ptr<Texture> texture(new Texture(name, width, height, format, mipmap, false));
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Declared outside the branch because argb may point into it until copy_ is filled at the end.
  std::vector<std::uint32_t> zeros;
  if (!argb) {
    zeros.assign(count, 0);
    argb = zeros.data();
  }
  // Errors left by earlier calls are drained, so that the check below sees only those of this
  // texture.
  while (glGetError() != GL_NO_ERROR) {
  }
  {
    WorkBinding binding(name);
    // With this format and type GL reads a pixel as one 32-bit 0xAARRGGBB value, whatever the
    // machine's byte order.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    if (mipmap) {
      glGenerateMipmap(GL_TEXTURE_2D);
    } else {
      // The default minifying filter wants mipmaps; without this limit a texture with level 0
      // alone would be incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    // Sampling then gives alpha 1, whatever the top byte of the pixels holds.
    if (format == ImageFormat::X8R8G8B8) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
  }
  if (glGetError() != GL_NO_ERROR) return nullptr;
  if (LockableFormat(format)) texture->copy_.assign(argb, argb + count);
  return texture;
}

std::unique_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
  if (!CanHold(width, height)) return nullptr;
  const unsigned name = NewTextureObject();
  if (!name) return nullptr;
  std::unique_ptr<Texture> texture(new Texture(name, width, height, ImageFormat::A8R8G8B8, false, true));
  const std::vector<std::uint32_t> zeros(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  {
    WorkBinding binding(name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  if (glGetError() != GL_NO_ERROR) return nullptr;
  return texture;
}

Texture::~Texture() {
  // GL may hand a deleted name out again, so the shared record must not go on naming this texture.
  if (GlState::boundTexture == name_) GlState::boundTexture = 0;
  GLuint name = name_;
  glDeleteTextures(1, &name);
}

std::uint32_t* Texture::Lock(bool readOnly, int left, int top, int width, int height, int* pitch) {
  if (locked_ || !LockableFormat(format_)) return nullptr;
  if (width == 0 || height == 0) {
    left = 0;
    top = 0;
    width = width_;
    height = height_;
  }
  // Subtracting keeps the sum of offset and size from overflowing: in a texture 256 wide, left 200
  // with width 100 is refused, as 200 > 156.
  if (left < 0 || top < 0 || width < 0 || height < 0 || left > width_ - width || top > height_ - height) {
    return nullptr;
  }
  if (renderTarget_) ReadBack();
  locked_ = true;
  lockReadOnly_ = readOnly;
  lockLeft_ = left;
  lockTop_ = top;
  lockWidth_ = width;
  lockHeight_ = height;
  if (pitch) *pitch = width_;
  // In a texture 256 wide, left 3 and top 2 start at pixel 2 * 256 + 3 = 515. For a render target
  // the pointer is good only until Unlock, which frees the copy.
  return copy_.data() + static_cast<std::size_t>(top) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(left);
}

void Texture::Unlock() {
  if (!locked_) return;
  locked_ = false;
  if (!lockReadOnly_) Upload(lockLeft_, lockTop_, lockWidth_, lockHeight_);
  // A render target's copy is only a snapshot; the device holds its pixels.
  if (renderTarget_) std::vector<std::uint32_t>().swap(copy_);
}

void Texture::Upload(int left, int top, int width, int height) {
  WorkBinding binding(name_);
  // The rectangle's rows lie a whole texture width apart in copy_. The 0 set afterwards returns GL
  // to rows as long as the upload is wide, which Create relies on.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                  copy_.data() + static_cast<std::size_t>(top) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(left));
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // The smaller levels would otherwise still show the old pixels.
  if (mipmap_) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::ReadBack() {
  copy_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  WorkBinding binding(name_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, copy_.data());
}

}  // namespace System
}  // namespace ORN
