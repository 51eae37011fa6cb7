#pragma once
// The OpenGL 3.3 core context of the game window.

#include <memory>

namespace ORN {
namespace System {

class Window;

class GlContext {
 public:
  // Null when the window cannot have a 3.3 core context.
  static std::unique_ptr<GlContext> Create(Window& window);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  void MakeCurrent();
  // Shows the back buffer.
  void Present();
  // The size of the window's drawable in pixels.
  void GetDrawableSize(int& width, int& height) const;

 private:
  GlContext(Window& window, void* context) : window_(window), context_(context) {}
  Window& window_;
  void* context_;
};

}  // namespace System
}  // namespace ORN
