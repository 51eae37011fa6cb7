#include "System/SpareGlContext.h"

#include <SDL.h>

#include "System/SdlVideo.h"

namespace ORN {
namespace System {
namespace {

// Kept until a window takes the context over; otherwise the hidden window goes with the
// video subsystem at the program's end.
struct Spare {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

Spare& TheSpare() {
  static Spare spare;
  return spare;
}

void Drop() {
  Spare& spare = TheSpare();
  if (spare.context) SDL_GL_DeleteContext(spare.context);
  if (spare.window) SDL_DestroyWindow(spare.window);
  spare = Spare();
}

}  // namespace

void RequestGameGlFormat() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

bool MakeSpareGlContextCurrent(std::string& error) {
  Spare& spare = TheSpare();
  if (!spare.context) {
    const VideoSession video;  // opens the video subsystem for the run
    if (!video.IsActive()) {
      error = SDL_GetError();
      return false;
    }
    RequestGameGlFormat();
    spare.window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    spare.context = spare.window ? SDL_GL_CreateContext(spare.window) : nullptr;
    if (!spare.context) {
      error = SDL_GetError();
      Drop();
      return false;
    }
  }
  if (SDL_GL_MakeCurrent(spare.window, spare.context) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

void SetSpareGlContextAside() {
  const Spare& spare = TheSpare();
  if (spare.window) SDL_GL_MakeCurrent(spare.window, nullptr);
}

void* TakeSpareGlContext(void* window) {
  Spare& spare = TheSpare();
  if (!spare.context) return nullptr;
  SDL_GLContext context = spare.context;
  // A context draws in any window of its pixel format.
  if (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), context) != 0) {
    Drop();
    return nullptr;
  }
  spare.context = nullptr;
  Drop();  // the hidden window goes; the context stays with its new window
  return context;
}

}  // namespace System
}  // namespace ORN
