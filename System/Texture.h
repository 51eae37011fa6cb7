#pragma once
// A texture of the device: an OpenGL texture object with row 0 at the top. A texture that
// can be locked keeps a CPU copy of its pixels; a lock hands out that copy and the unlock
// uploads what was written. A render target's texture is read back when locked.

#include <cstdint>
#include <memory>
#include <vector>

#include "System/Image.h"

namespace ORN {
namespace System {

class Texture {
 public:
  // A texture of width by height 32-bit ARGB pixels (null: transparent black), with a
  // full mipmap chain when asked; null when the device refuses it.
  static std::unique_ptr<Texture> Create(int width, int height, const std::uint32_t* argb, ImageFormat format,
                                         bool mipmap);
  // The colour buffer of a render target, cleared to transparent black.
  static std::unique_ptr<Texture> CreateRenderTarget(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  ImageFormat Format() const { return format_; }
  bool IsRenderTarget() const { return renderTarget_; }
  unsigned Name() const { return name_; }
  // Whether the alpha of the pixels is to be ignored when drawing.
  bool OpaqueFormat() const { return format_ == ImageFormat::X8R8G8B8; }

  // The 32-bit ARGB pixels of the rectangle (the whole texture when width or height is
  // 0), pitch in pixels; null for a format that cannot be locked, a rectangle outside the
  // texture or a texture already locked.
  std::uint32_t* Lock(bool readOnly, int left, int top, int width, int height, int* pitch);
  void Unlock();
  bool Locked() const { return locked_; }

 private:
  Texture(unsigned name, int width, int height, ImageFormat format, bool mipmap, bool renderTarget)
      : name_(name), width_(width), height_(height), format_(format), mipmap_(mipmap), renderTarget_(renderTarget) {}
  static unsigned NewTextureObject();
  void Upload(int left, int top, int width, int height);
  void ReadBack();

  unsigned name_;
  int width_;
  int height_;
  ImageFormat format_;
  bool mipmap_;
  bool renderTarget_;
  std::vector<std::uint32_t> copy_;
  bool locked_ = false;
  bool lockReadOnly_ = false;
  int lockLeft_ = 0;
  int lockTop_ = 0;
  int lockWidth_ = 0;
  int lockHeight_ = 0;
};

}  // namespace System
}  // namespace ORN
