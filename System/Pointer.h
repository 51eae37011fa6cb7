#pragma once
// The system's mouse pointer in desktop coordinates, whatever window it is over.

namespace ORN {
namespace System {

// False when there is no display.
bool GetPointerPosition(int& x, int& y);
// Moves the pointer; false when the platform cannot.
bool WarpPointer(int x, int y);

}  // namespace System
}  // namespace ORN
