#pragma once
// A render target of the device: a framebuffer object drawing into a texture. Its rows
// are stored top first, like every texture of the engine.

#include <memory>

namespace ORN {
namespace System {

class Texture;

class FrameBuffer {
 public:
  // Null when the texture cannot be drawn into.
  static std::unique_ptr<FrameBuffer> Create(Texture& texture);
  ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  unsigned Name() const { return name_; }
  Texture& ColourTexture() const { return texture_; }

 private:
  FrameBuffer(unsigned name, Texture& texture) : name_(name), texture_(texture) {}
  unsigned name_;
  Texture& texture_;
};

}  // namespace System
}  // namespace ORN
