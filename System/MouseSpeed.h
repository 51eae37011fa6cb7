#pragma once
// The system mouse speed (1 to 20) that full screen scales. The Linux desktop has no such
// setting to change, so the value is kept in the process and never touches the desktop's
// pointer settings.

namespace ORN {
namespace System {

int GetMouseSpeed();
// Clamped to 1..20.
void SetMouseSpeed(int speed);

}  // namespace System
}  // namespace ORN
