#include "System/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "System/Cursor.h"
#include "System/Display.h"
#include "System/KeyMap.h"
#include "System/SdlVideo.h"
#include "System/SpareGlContext.h"
#include "System/TextEncoding.h"
#include "System/WindowFailure.h"
#include "System/X11Placement.h"

namespace ORN {
namespace System {
namespace {

SDL_Window* Sdl(void* window) { return static_cast<SDL_Window*>(window); }

bool InitVideo() { return AcquireVideo(); }

int ModifiersOf(Uint16 mod) {
  int bits = 0;
  if (mod & KMOD_SHIFT) bits |= Modifier::Shift;
  if (mod & KMOD_CTRL) bits |= Modifier::Ctrl;
  if (mod & KMOD_ALT) bits |= Modifier::Alt;
  if (mod & KMOD_CAPS) bits |= Modifier::CapsLock;
  if (mod & KMOD_NUM) bits |= Modifier::NumLock;
  if (mod & KMOD_SCROLL) bits |= Modifier::ScrollLock;
  return bits;
}

int ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return VirtualKey::LeftButton;
    case SDL_BUTTON_RIGHT: return VirtualKey::RightButton;
    case SDL_BUTTON_MIDDLE: return VirtualKey::MiddleButton;
    default: return 0;
  }
}

}  // namespace

bool Window::GetDesktopSize(int& width, int& height) {
  DisplaySize size;
  if (!GetPrimaryDesktopSize(size)) return false;
  width = size.width;
  height = size.height;
  return true;
}

std::unique_ptr<Window> Window::Create(const WindowDesc& desc) {
  ClearWindowFailure();
  if (!InitVideo()) {
    if (LastWindowFailure().empty()) {
      NoteWindowFailure(std::string("No display could be opened (SDL: ") + SDL_GetError() + ").");
    }
    return nullptr;
  }

  // The device asks for an OpenGL 3.3 core context; the window's visual must allow it.
  RequestGameGlFormat();

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (desc.fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
  if (desc.topMost && !desc.fullScreen) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  const std::string title = Cp1252ToUtf8(desc.title);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), desc.x, desc.y, desc.width, desc.height, flags);
  if (!window) {
    NoteWindowFailure(std::string("The display refused a window of ") + std::to_string(desc.width) + "x" +
                      std::to_string(desc.height) + (desc.fullScreen ? " (full screen)" : "") + " (SDL: " +
                      SDL_GetError() + ").");
    ReleaseVideo();
    return nullptr;
  }
  // The platform asks the server about the window's parent on its own, which a window
  // manager may destroy meanwhile.
  PassOverFramesGone(window);
  KeepComposited(window);
  // A window that opens in full screen asks for no frame before any manager sees it.
  if (desc.fullScreen) SetFrameless(window, true);
  std::unique_ptr<Window> result(new Window());
  result->window_ = window;
  result->id_ = SDL_GetWindowID(window);
  SDL_StartTextInput();
  return result;
}

Window::~Window() {
  SDL_DestroyWindow(Sdl(window_));
  ReleaseVideo();
}

bool Window::PollMessage(WindowMessage& message) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    message = WindowMessage();
    FollowWindowChange(&event);
    if (Translate(&event, message)) return true;
  }
  return false;
}

void Window::PostQuit() {
  quitPosted_ = true;
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

bool Window::Translate(const void* raw, WindowMessage& m) {
  using Kind = WindowMessage::Kind;
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT:
      if (!quitPosted_) return false;  // only our own quit ends the loop
      m.kind = Kind::Quit;
      return true;
    case SDL_DISPLAYEVENT:
      m.kind = Kind::DisplayChange;
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != id_) return false;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: m.kind = Kind::Close; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          m.kind = Kind::Activate;
          m.active = true;
          m.minimized = IsMinimized();
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          m.kind = Kind::Activate;
          m.active = false;
          m.minimized = IsMinimized();
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          m.kind = Kind::Activate;
          m.active = false;
          m.minimized = true;
          return true;
        case SDL_WINDOWEVENT_MOVED:
          // The platform tells where the client area went; the window's place is its
          // outer corner, asked now, when the frame around it is known too.
          m.kind = Kind::Moved;
          GetOuterPosition(m.x, m.y);
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          m.kind = Kind::Resized;
          m.x = e.window.data1;
          m.y = e.window.data2;
          return true;
        case SDL_WINDOWEVENT_EXPOSED: m.kind = Kind::Paint; return true;
        default: return false;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.windowID != 0 && e.key.windowID != id_) return false;
      int key = VirtualKeyFromSdlKeycode(e.key.keysym.sym);
      // A key the layout gives a character beyond the Latin letters: known by its place.
      if (key == 0) key = VirtualKeyFromSdlScancode(e.key.keysym.scancode);
      if (key == 0) return false;
      const bool down = e.type == SDL_KEYDOWN;
      heldKeys_[key] = down;
      m.kind = down ? Kind::KeyDown : Kind::KeyUp;
      m.key = key;
      m.scancode = e.key.keysym.scancode;
      m.repeat = e.key.repeat != 0;
      m.modifiers = ModifiersOf(e.key.keysym.mod);
      if (down) charOfKey_[key] = CharacterOfKeyDown(key, m.modifiers);
      m.chr = charOfKey_[key];
      return true;
    }
    case SDL_TEXTINPUT:
      return false;  // consumed with the key that produced it
    case SDL_MOUSEMOTION:
      if (e.motion.windowID != 0 && e.motion.windowID != id_) return false;
      m.kind = Kind::MouseMove;
      m.x = e.motion.x;
      m.y = e.motion.y;
      m.modifiers = HeldModifiers() | LockState();
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.windowID != 0 && e.button.windowID != id_) return false;
      const int button = ButtonOf(e.button.button);
      if (button == 0) return false;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      heldKeys_[button] = down;
      m.kind = down ? Kind::ButtonDown : Kind::ButtonUp;
      m.key = button;
      m.x = e.button.x;
      m.y = e.button.y;
      m.doubleClick = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
      m.modifiers = HeldModifiers() | LockState();
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.windowID != 0 && e.wheel.windowID != id_) return false;
      const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (steps == 0) return false;
      m.kind = Kind::Wheel;
      m.wheel = steps;
      m.x = e.wheel.mouseX;
      m.y = e.wheel.mouseY;
      m.modifiers = HeldModifiers() | LockState();
      return true;
    }
    default:
      return false;
  }
}

int Window::CharacterOfKeyDown(int key, int modifiers) {
  // The text a key produces follows its key-down in the platform's queue.
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT) {
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    const std::string text = Utf8ToCp1252(next.text.text);
    return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
  }
  // Keys that produce control characters rather than text.
  if ((modifiers & Modifier::Ctrl) && !(modifiers & Modifier::Alt) && key >= VirtualKey::KeyA &&
      key < VirtualKey::KeyA + 26) {
    return key - VirtualKey::KeyA + 1;
  }
  switch (key) {
    case VirtualKey::Back: return 8;
    case VirtualKey::Tab: return 9;
    case VirtualKey::Return: return 13;
    case VirtualKey::Escape: return 27;
    default: return 0;
  }
}

int Window::HeldModifiers() const {
  int bits = 0;
  if (heldKeys_[VirtualKey::Shift]) bits |= Modifier::Shift;
  if (heldKeys_[VirtualKey::Control]) bits |= Modifier::Ctrl;
  if (heldKeys_[VirtualKey::Menu]) bits |= Modifier::Alt;
  return bits;
}

int Window::LockState() const {
  const SDL_Keymod mod = SDL_GetModState();
  return ModifiersOf(static_cast<Uint16>(mod)) & (Modifier::CapsLock | Modifier::NumLock | Modifier::ScrollLock);
}

bool Window::IsKeyHeld(int virtualKey) const {
  if (virtualKey <= 0 || virtualKey >= 256) return false;
  return heldKeys_[virtualKey];
}

void Window::SetTitle(const std::string& cp1252Title) {
  SDL_SetWindowTitle(Sdl(window_), Cp1252ToUtf8(cp1252Title).c_str());
}

void Window::SetIconPixels(const std::uint32_t* argb, int width, int height) {
  if (!argb || width <= 0 || height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(Sdl(window_), surface);
  SDL_FreeSurface(surface);
}

void Window::GetPosition(int& x, int& y) const { SDL_GetWindowPosition(Sdl(window_), &x, &y); }

void Window::GetOuterPosition(int& x, int& y) const {
  if (OuterPosition(window_, x, y)) return;
  int left = 0, top = 0, right = 0, bottom = 0;
  GetBorders(left, top, right, bottom);
  GetPosition(x, y);
  x -= left;
  y -= top;
}

void Window::SetOuterPosition(int x, int y) {
  if (MoveOuterCorner(window_, x, y)) return;
  // The platform places the client area: it asks for the given point less the frame it
  // knows of, and a window manager puts the frame's corner where the window is asked to go.
  int left = 0, top = 0, right = 0, bottom = 0;
  GetBorders(left, top, right, bottom);
  SDL_SetWindowPosition(Sdl(window_), x + left, y + top);
}
void Window::GetClientSize(int& width, int& height) const { SDL_GetWindowSize(Sdl(window_), &width, &height); }
void Window::SetClientSize(int width, int height) { SDL_SetWindowSize(Sdl(window_), width, height); }

void Window::GetBorders(int& left, int& top, int& right, int& bottom) const {
  left = top = right = bottom = 0;
  if (SDL_GetWindowBordersSize(Sdl(window_), &top, &left, &bottom, &right) != 0) {
    left = top = right = bottom = 0;  // no window manager: no frame
  }
}

bool Window::SetFullScreen(bool fullScreen, int width, int height) {
  // The platform puts the pointer back at the place it had in the window, which is another
  // place on the screen once the window has changed: the pointer is held where it was.
  int screenX = 0, screenY = 0;
  PointerOnScreen(screenX, screenY);
  const bool switched = SwitchFullScreen(fullScreen, width, height);
  int nowX = 0, nowY = 0;
  PointerOnScreen(nowX, nowY);
  if (nowX != screenX || nowY != screenY) SDL_WarpMouseGlobal(screenX, screenY);
  return switched;
}

bool Window::SwitchFullScreen(bool fullScreen, int width, int height) {
  SDL_Window* window = Sdl(window_);
  if (fullScreen) {
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) SDL_SetWindowDisplayMode(window, &closest);
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) return false;
    // No frame, asked for once the request for full screen has gone out: a manager that
    // takes the frame away destroys its frame window, which the platform asks about while it
    // waits for the change.
    SetFrameless(window, true);
    // The platform only asks a window manager for full screen; where none runs, nothing
    // would move or size the window, so it covers the display by itself.
    SDL_Rect bounds{};
    if (!WindowManagerDoesFullScreen(window) && SDL_GetDisplayBounds(display, &bounds) == 0) {
      PlaceOnScreen(window, bounds.x, bounds.y, bounds.w, bounds.h);
    }
    return true;
  }
  if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
  // The frame comes back once the request to leave full screen has gone out, for the same
  // reason; the window is put back at its place after this.
  SetFrameless(window, false);
  return true;
}

bool Window::IsFullScreen() const { return (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetTopMost(bool topMost) { SDL_SetWindowAlwaysOnTop(Sdl(window_), topMost ? SDL_TRUE : SDL_FALSE); }
void Window::Show() { SDL_ShowWindow(Sdl(window_)); }
void Window::Minimize() { SDL_MinimizeWindow(Sdl(window_)); }
void Window::Restore() { SDL_RestoreWindow(Sdl(window_)); }
void Window::Raise() { SDL_RaiseWindow(Sdl(window_)); }
bool Window::IsMinimized() const { return (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_MINIMIZED) != 0; }
bool Window::HasInputFocus() const { return (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_INPUT_FOCUS) != 0; }

bool Window::IsMouseOver() const {
  if (SDL_GetMouseFocus() != Sdl(window_)) return false;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  SDL_GetMouseState(&x, &y);
  GetClientSize(width, height);
  return x >= 0 && y >= 0 && x < width && y < height;
}

void Window::GetMousePosition(int& x, int& y) const {
  int screenX = 0;
  int screenY = 0;
  if (PointerPosition(window_, x, y, screenX, screenY)) return;
  int windowX = 0;
  int windowY = 0;
  SDL_GetGlobalMouseState(&screenX, &screenY);
  GetPosition(windowX, windowY);
  x = screenX - windowX;
  y = screenY - windowY;
}

void Window::RereadMousePosition(int& x, int& y) {
  if (!ReportPointerPlace(window_, x, y)) GetMousePosition(x, y);
}

void Window::PointerOnScreen(int& x, int& y) const {
  int windowX = 0;
  int windowY = 0;
  if (!PointerPosition(window_, windowX, windowY, x, y)) SDL_GetGlobalMouseState(&x, &y);
}

void Window::SetMouseCapture(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void Window::ShowCursor(const Cursor* cursor, bool visible) {
  if (visible) {
    SDL_SetCursor(cursor ? static_cast<SDL_Cursor*>(cursor->NativeHandle()) : SDL_GetDefaultCursor());
  }
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace System
}  // namespace ORN
