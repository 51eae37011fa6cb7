#pragma once
// The drawing device on OpenGL: one vertex stream of 32-byte vertices with a fixed index
// buffer for quads, the shader pair, blend and sampler states, the drawing surface (the
// window's back buffer or a render target) and its viewport. Every state is sent to
// OpenGL only when it differs from the one in force.
//
// Coordinates are top-left everywhere: a viewport is given from the top of its surface,
// and the transform maps to a picture whose top is up; render targets are drawn so that
// their textures hold row 0 at the top.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ORN {
namespace System {

class FrameBuffer;
class GlProgram;
class Texture;

enum class Primitive { Lines, Triangles, Quads };

// x' = a x + c y + e, y' = b x + d y + f into device coordinates (-1..1, y up), z' = 2 z - 1.
struct Transform2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, e = 0.0f, f = 0.0f;
};

// Texture addressing: 1 wrap, 2 mirror, 3 clamp, 4 border (transparent black), 5 mirror once.
enum class TextureAddress { Wrap = 1, Mirror = 2, Clamp = 3, Border = 4, MirrorOnce = 5 };

class GlRenderer {
 public:
  // The vertex stream holds maxVertices; quads are drawn from 1.5 indices per vertex.
  // Null when the current context cannot run the device.
  static std::unique_ptr<GlRenderer> Create(int maxVertices);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Sends every fixed state again and forgets the cached ones.
  void Restore();

  // The back buffer's size as the engine sees it and the window's real drawable size; the
  // back buffer is stretched over the drawable.
  void SetBackBuffer(int width, int height, int drawableWidth, int drawableHeight);
  // Null: the back buffer.
  void BindSurface(FrameBuffer* target);
  void SetViewport(int x, int y, int width, int height);
  void SetTransform(const Transform2D& transform);
  // lleBlend bits: 1 adds the vertex colour, 2 blends by one minus source alpha.
  void SetBlend(int blend);
  void SetTexture(const Texture* texture);
  void SetSampler(bool linear, int address);
  // Clears the whole surface.
  void Clear(std::uint32_t argb);
  void Draw(Primitive primitive, const void* vertices, int vertexCount);

  int MaxVertices() const { return maxVertices_; }

  // Draw calls issued by every renderer since the program started.
  static std::uint64_t DrawCalls();
  // Seconds spent handing draw calls to OpenGL since the program started (the vertex upload
  // and the call itself), so that a measurement can tell the driver's share from its own.
  static double DrawSeconds();

 private:
  GlRenderer() = default;
  void UploadTransform(int program);
  void ApplyViewport();

  int maxVertices_ = 0;
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned sampler_ = 0;
  std::array<std::unique_ptr<GlProgram>, 3> programs_;
  std::array<unsigned, 3> programTransformVersion_{};
  unsigned transformVersion_ = 1;
  int currentProgram_ = -1;
  Transform2D transform_;

  const Texture* texture_ = nullptr;
  int blend_ = -1;
  bool linear_ = true;
  int address_ = -1;
  bool targetBound_ = false;
  int surfaceHeight_ = 0;
  int backWidth_ = 1;
  int backHeight_ = 1;
  int drawableWidth_ = 1;
  int drawableHeight_ = 1;
  std::array<int, 4> viewport_{};
  std::array<int, 4> appliedViewport_{{-1, -1, -1, -1}};
};

}  // namespace System
}  // namespace ORN
