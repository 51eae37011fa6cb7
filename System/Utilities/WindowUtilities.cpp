// The pointer, cursor and game-window helpers.

#include <algorithm>
#include <set>
#include <string>

#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "System/Cursor.h"
#include "System/Display.h"
#include "System/Pointer.h"
#include "System/Utilities/EngineWindow.h"
#include "System/Utilities/SystemUtilities.h"
#include "System/Window.h"

namespace ORN {
namespace SystemUtilities {
namespace {

SScreenRect WholeDesktop() {
  System::DisplaySize size;
  SScreenRect rect;
  if (System::GetPrimaryDesktopSize(size)) {
    rect.right = size.width;
    rect.bottom = size.height;
  }
  return rect;
}

// The client area in desktop pixels. The platform places a window by its client area.
SScreenRect ClientArea(const System::Window& window) {
  SScreenRect rect;
  int width = 0;
  int height = 0;
  window.GetPosition(rect.left, rect.top);
  window.GetClientSize(width, height);
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  return rect;
}

}  // namespace

// A cursor set through the platform shows at once, wherever the pointer is, so nothing needs
// refreshing. Putting the pointer back where it was read would even do harm: the display
// server carries the warp out only when the connection is next flushed, by which time the
// player may have moved the pointer on, and the warp would take that move back.
void RefreshCursorPosition() {}

void ClipCursorToRect(SScreenRect* rect) {
  CEngineWindow engine;
  System::Window* window = engine.Window();
  if (!rect) {
    if (window) window->ReleaseMouse();
    return;
  }
  if (window) {
    const SScreenRect client = ClientArea(*window);
    SScreenRect used;
    used.left = std::max(rect->left, client.left);
    used.top = std::max(rect->top, client.top);
    used.right = std::min(rect->right, client.right);
    used.bottom = std::min(rect->bottom, client.bottom);
    if (used.left < used.right && used.top < used.bottom &&
        window->ConfineMouse(used.left - client.left, used.top - client.top, used.right - used.left,
                             used.bottom - used.top)) {
      *rect = used;
      return;
    }
    window->ReleaseMouse();
  }
  *rect = WholeDesktop();
}

lleCursor LoadCursorResource(int name, ModuleHandle module) {
  using Shape = System::Cursor::Shape;
  if (module) {
    // The program's own cursors are pictures built into it under "#<id>".
    if (System::Cursor* cursor = System::Cursor::SharedProgramCursor("#" + std::to_string(name))) return cursor;
    static std::set<int> told;
    if (told.insert(name).second) {
      CLog::Instance().Info("The program carries no cursor " + std::to_string(name) + ": the arrow stands in for it.");
    }
    return nullptr;
  }
  switch (name) {
    case 32512: return System::Cursor::Shared(Shape::Arrow);
    case 32513: return System::Cursor::Shared(Shape::IBeam);
    case 32514: return System::Cursor::Shared(Shape::Wait);
    case 32515: return System::Cursor::Shared(Shape::Crosshair);
    case 32648: return System::Cursor::Shared(Shape::Forbidden);
    case 32649: return System::Cursor::Shared(Shape::Hand);
    default: return nullptr;
  }
}

lleWindow GetWindowHandle() { return CEngineWindow().Window(); }

bool ClientToScreen(int& x, int& y) {
  CEngineWindow engine;
  const System::Window* window = engine.Window();
  if (!window) return false;
  const SScreenRect client = ClientArea(*window);
  x += client.left;
  y += client.top;
  return true;
}

void RestoreWindow() {
  CEngineWindow engine;
  if (System::Window* window = engine.Window()) window->Restore();
}

void MinimizeWindow() {
  CEngineWindow engine;
  if (System::Window* window = engine.Window()) window->Minimize();
}

bool IsWindowForeground() {
  CEngineWindow engine;
  const System::Window* window = engine.Window();
  return window && window->HasInputFocus();
}

bool IsCursorOverClient() {
  CEngineWindow engine;
  const System::Window* hwnd = engine.Window();
  ORN_ASSERT(hwnd, "");
  if (!hwnd) return false;
  int x = 0;
  int y = 0;
  if (!System::GetPointerPosition(x, y)) return false;
  const SScreenRect client = ClientArea(*hwnd);
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

}  // namespace SystemUtilities
}  // namespace ORN
