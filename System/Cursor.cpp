/*
 * Wraps SDL cursors in owning objects and keeps a process-wide store of shared ones. The shared
 * lookups return a stored cursor if there is one; otherwise they acquire the video subsystem,
 * create the cursor and store it. The store keeps ownership, so callers get plain pointers they
 * must not delete. The store has no lock of its own.
 */
#include "System/Cursor.h"

#include <SDL.h>

#include <map>

#include "System/ProgramImages.h"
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

namespace {

// The platform frees every cursor when its video subsystem closes; holding it keeps the
// shared cursors valid whatever windows come and go.
struct SharedCursors {
  // The maps are emptied by hand because members are destroyed only after this body, when
  // ReleaseVideo could already have closed the subsystem and freed the cursors.
  ~SharedCursors() {
    shapes.clear();
    pictures.clear();
    if (video) ReleaseVideo();
  }
  bool Ready() {
    // Acquires at most one hold; after a failure the next call tries again.
    if (!video) video = AcquireVideo();
    return video;
  }
  bool video = false;
  std::map<Cursor::Shape, std::unique_ptr<Cursor>> shapes;
  std::map<std::string, std::unique_ptr<Cursor>> pictures;
};

SharedCursors& SharedStore() {
  static SharedCursors cursors;
  return cursors;
}

}  // namespace

Cursor* Cursor::Shared(Shape shape) {
  SharedCursors& shared = SharedStore();
  // Indexing inserts a null entry for a new shape. If creation fails the entry stays null, so a
  // later call tries again.
  std::unique_ptr<Cursor>& cursor = shared.shapes[shape];
  if (cursor) return cursor.get();
  if (!shared.Ready()) return nullptr;
  cursor = CreateSystem(shape);
  return cursor.get();
}

Cursor* Cursor::SharedProgramCursor(const std::string& name) {
  SharedCursors& shared = SharedStore();
  const auto found = shared.pictures.find(name);
  if (found != shared.pictures.end()) return found->second.get();
  const ProgramImage* image = FindProgramImage(name);
  // CreateFromPixels gets no length and relies on width * height pixels being there, so a picture
  // with any other count is refused.
  if (!image || image->argb.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height)) {
    return nullptr;
  }
  if (!shared.Ready()) return nullptr;
  std::unique_ptr<Cursor> cursor = CreateFromPixels(image->argb.data(), image->width, image->height, image->hotX, image->hotY);
  if (!cursor) return nullptr;
  return (shared.pictures[name] = std::move(cursor)).get();
}

std::unique_ptr<Cursor> Cursor::CreateFromPixels(const std::uint32_t* argb, int width, int height, int hotX,
                                                 int hotY) {
  if (!argb || width <= 0 || height <= 0) return nullptr;
  // The surface borrows the caller's pixels without copying them, so freeing it below leaves them
  // alone. A row is width * 4 bytes, with no padding.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
  SDL_FreeSurface(surface);
  if (!cursor) return nullptr;
  return std::unique_ptr<Cursor>(new Cursor(cursor));
}

Cursor::~Cursor() { SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor_)); }

bool Cursor::IsCurrent(const Cursor* cursor) {
  SDL_Cursor* shown = SDL_GetCursor();
  // Without a current SDL cursor the answer is false, even for null.
  return shown && shown == (cursor ? static_cast<SDL_Cursor*>(cursor->cursor_) : SDL_GetDefaultCursor());
}

// SDL_QUERY asks for the state without changing it.
bool Cursor::IsShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

}  // namespace System
}  // namespace ORN
