// The part of the window the pointer is kept in: a confinement asked for (a pinned mouse),
// else the window's bounds (the picture between the bands of full screen); and moves of
// the pointer, which such a hold must let through.
//
// The platform (SDL on X11) keeps the pointer in its rectangle through pointer barriers,
// which stop the pointer's motion while the window has the focus. It takes them down when
// the window loses the focus, but does not put them up again when it comes back; and it
// lays them out where the window stands at the time, which it leaves behind when the
// window moves or changes size (a switch to full screen settles after the request). So the
// rectangle is handed over again on each of those. Nor does it move a pointer that it
// holds so, when asked to.

#include <SDL.h>

#include <algorithm>

#include "System/Window.h"
#include "System/X11Placement.h"

namespace ORN {
namespace System {
namespace {

SDL_Window* Sdl(void* window) { return static_cast<SDL_Window*>(window); }

}  // namespace

void Window::WarpMouse(int x, int y) {
  SDL_Window* window = Sdl(window_);
  const SDL_Rect* held = SDL_GetWindowMouseRect(window);
  if (!held) {
    SDL_WarpMouseInWindow(window, x, y);
    return;
  }
  // The hold is lifted for the move.
  const SDL_Rect rect = *held;
  SDL_SetWindowMouseRect(window, nullptr);
  SDL_WarpMouseInWindow(window, x, y);
  SDL_SetWindowMouseRect(window, &rect);
}

bool Window::ConfineMouse(int x, int y, int width, int height) {
  confinement_ = MouseArea{true, x, y, width, height};
  return ApplyMouseArea(false);
}

void Window::ReleaseMouse() {
  confinement_ = MouseArea();
  ApplyMouseArea(false);
}

bool Window::GetMouseConfinement(int& x, int& y, int& width, int& height) const {
  const SDL_Rect* rect = SDL_GetWindowMouseRect(Sdl(window_));
  if (!rect) return false;
  x = rect->x;
  y = rect->y;
  width = rect->w;
  height = rect->h;
  return true;
}

void Window::SetMouseBounds(int x, int y, int width, int height) {
  bounds_ = MouseArea{width > 0 && height > 0, x, y, width, height};
  ApplyMouseArea(true);
}

void Window::ClearMouseBounds() {
  if (!bounds_.set) return;
  bounds_ = MouseArea();
  ApplyMouseArea(false);
}

bool Window::ApplyMouseArea(bool bringIn) {
  if (bringIn) BringMouseIntoBounds();
  const MouseArea& area = confinement_.set ? confinement_ : bounds_;
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  return SDL_SetWindowMouseRect(Sdl(window_), area.set ? &rect : nullptr) == 0;
}

void Window::BringMouseIntoBounds() {
  // The pointer may stand outside the bounds as they begin (over a band as the game goes
  // full screen, or as it comes back to the front): there the player would see the game's
  // cursor at the picture's edge, away from the pointer, until the pointer came over the
  // picture. It is brought to that edge, but only once the window covers its display: a
  // window still on its way there (a manager may size it before it moves it) would send
  // the pointer elsewhere.
  if (confinement_.set || !bounds_.set || !HasInputFocus()) return;
  int x = 0, y = 0, screenX = 0, screenY = 0;
  if (!PointerPosition(window_, x, y, screenX, screenY)) return;
  // Where the window is, from the pointer's place in it and on the screen, as the display
  // server has them now: the platform's own idea lags, and in full screen it tells of the
  // display's corner at once.
  SDL_Rect display{};
  const int index = SDL_GetWindowDisplayIndex(Sdl(window_));
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return;
  if (screenX - x != display.x || screenY - y != display.y) return;
  const MouseArea& area = bounds_;
  if (area.x < 0 || area.y < 0 || area.x + area.width > display.w || area.y + area.height > display.h) return;
  const int inX = std::clamp(x, area.x, area.x + area.width - 1);
  const int inY = std::clamp(y, area.y, area.y + area.height - 1);
  if (inX != x || inY != y) WarpMouse(inX, inY);
}

void Window::FollowWindowChange(const void* event) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  if (e.type != SDL_WINDOWEVENT || e.window.windowID != id_) return;
  if (!confinement_.set && !bounds_.set) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      ApplyMouseArea(true);
      break;
    default:
      break;
  }
}

}  // namespace System
}  // namespace ORN
