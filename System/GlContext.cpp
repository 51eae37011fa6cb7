/*
 * Gives a window its OpenGL context, shows finished frames and reads their pixels back. Present
 * runs one hook, shared by all contexts, just before the swap, and ReadWindowPixels called from
 * there sees the finished picture. The reading works on whichever context is current.
 */
#include "System/GlContext.h"

#include <SDL.h>

#include <algorithm>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "System/SpareGlContext.h"
#include "System/Window.h"
#include "System/WindowFailure.h"

namespace ORN {
namespace System {
namespace {
std::function<void()>& PresentHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

std::unique_ptr<GlContext> GlContext::Create(Window& window) {
  auto* sdlWindow = static_cast<SDL_Window*>(window.NativeHandle());
  // The context made before any window drew serves; else a new one.
  SDL_GLContext context = static_cast<SDL_GLContext>(TakeSpareGlContext(sdlWindow));
  if (!context) {
    context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
      NoteWindowFailure(std::string("No OpenGL 3.3 context could be made for the window (SDL: ") + SDL_GetError() +
                        ").");
      return nullptr;
    }
    SDL_GL_MakeCurrent(sdlWindow, context);
  }
  // The interval belongs to the current context, so this must come after the context has been made
  // current.
  SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
  return std::unique_ptr<GlContext>(new GlContext(window, context));
}

GlContext::~GlContext() { SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_)); }

void GlContext::MakeCurrent() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_.NativeHandle()), static_cast<SDL_GLContext>(context_));
}

void GlContext::Present() {
  // The hook has to run first: once the buffers are swapped, the back buffer's contents are
  // undefined.
  if (PresentHook()) PresentHook()();
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_.NativeHandle()));
}

void GlContext::GetDrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_.NativeHandle()), &width, &height);
}

void GlContext::SetPresentHook(std::function<void()> hook) { PresentHook() = std::move(hook); }

std::vector<std::uint32_t> ReadWindowPixels(const Window& window, int x, int y, int width, int height) {
  std::vector<std::uint32_t> pixels;
  // A size of zero or less gives an empty vector, without any OpenGL call.
  if (width <= 0 || height <= 0) return pixels;
  int drawableWidth = 0;
  int drawableHeight = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window.NativeHandle()), &drawableWidth, &drawableHeight);
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  std::vector<std::uint32_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // OpenGL measures y from the bottom: in a drawable 600 high, 20 rows from y = 10 start at 600 -
  // 10 - 20 = 570. This format and type pack each pixel into one 32-bit ARGB number.
  glReadPixels(x, drawableHeight - y - height, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  // OpenGL's rows run from the bottom up.
  pixels.resize(raw.size());
  // Rows change places end for end: of 3 rows, raw row 0 lands in row 2.
  for (int row = 0; row < height; ++row) {
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width);
  }
  return pixels;
}

}  // namespace System
}  // namespace ORN
