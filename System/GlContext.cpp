#include "System/GlContext.h"

#include <SDL.h>

#include "System/Window.h"

namespace ORN {
namespace System {

std::unique_ptr<GlContext> GlContext::Create(Window& window) {
  auto* sdlWindow = static_cast<SDL_Window*>(window.NativeHandle());
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
  if (!context) return nullptr;
  SDL_GL_MakeCurrent(sdlWindow, context);
  SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
  return std::unique_ptr<GlContext>(new GlContext(window, context));
}

GlContext::~GlContext() { SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_)); }

void GlContext::MakeCurrent() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_.NativeHandle()), static_cast<SDL_GLContext>(context_));
}

void GlContext::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_.NativeHandle())); }

void GlContext::GetDrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_.NativeHandle()), &width, &height);
}

}  // namespace System
}  // namespace ORN
