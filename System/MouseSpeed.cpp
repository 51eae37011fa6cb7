#include "System/MouseSpeed.h"

#include <algorithm>

namespace ORN {
namespace System {
namespace {
int g_mouseSpeed = 10;  // the desktop default
}  // namespace

int GetMouseSpeed() { return g_mouseSpeed; }

void SetMouseSpeed(int speed) { g_mouseSpeed = std::clamp(speed, 1, 20); }

}  // namespace System
}  // namespace ORN
