#include "System/Cursor.h"

#include <SDL.h>

#include <map>

#include "System/SdlVideo.h"

namespace ORN {
namespace System {

std::unique_ptr<Cursor> Cursor::CreateSystem(Shape shape) {
  SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
  switch (shape) {
    case Shape::Arrow: id = SDL_SYSTEM_CURSOR_ARROW; break;
    case Shape::Hand: id = SDL_SYSTEM_CURSOR_HAND; break;
    case Shape::Forbidden: id = SDL_SYSTEM_CURSOR_NO; break;
    case Shape::Wait: id = SDL_SYSTEM_CURSOR_WAIT; break;
    case Shape::Crosshair: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
    case Shape::IBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
  }
  SDL_Cursor* cursor = SDL_CreateSystemCursor(id);
  if (!cursor) return nullptr;
  return std::unique_ptr<Cursor>(new Cursor(cursor));
}

Cursor* Cursor::Shared(Shape shape) {
  // The platform frees every cursor when its video subsystem closes; holding it keeps
  // these valid whatever windows come and go.
  struct Cache {
    ~Cache() {
      cursors.clear();
      if (video) ReleaseVideo();
    }
    bool video = false;
    std::map<Shape, std::unique_ptr<Cursor>> cursors;
  };
  static Cache cache;
  std::unique_ptr<Cursor>& cursor = cache.cursors[shape];
  if (cursor) return cursor.get();
  if (!cache.video) cache.video = AcquireVideo();
  if (!cache.video) return nullptr;
  cursor = CreateSystem(shape);
  return cursor.get();
}

std::unique_ptr<Cursor> Cursor::CreateFromPixels(const std::uint32_t* argb, int width, int height, int hotX,
                                                 int hotY) {
  if (!argb || width <= 0 || height <= 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
  SDL_FreeSurface(surface);
  if (!cursor) return nullptr;
  return std::unique_ptr<Cursor>(new Cursor(cursor));
}

Cursor::~Cursor() { SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor_)); }

}  // namespace System
}  // namespace ORN
