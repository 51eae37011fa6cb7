#pragma once
// The OpenGL 3.3 core context of the game window.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

  // Called by every Present just before the buffers are swapped (tests read the picture
  // there); an empty function removes it.
  static void SetPresentHook(std::function<void()> hook);

 private:
  GlContext(Window& window, void* context) : window_(window), context_(context) {}
  Window& window_;
  void* context_;
};

// Pixels of the window's back buffer as ARGB, from the top-left corner of its drawable.
std::vector<std::uint32_t> ReadWindowPixels(const Window& window, int x, int y, int width, int height);

}  // namespace System
}  // namespace ORN
