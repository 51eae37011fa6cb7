#pragma once
// The pointing devices the kernel knows, from /proc/bus/input/devices.

#include <string>

namespace ORN {
namespace System {

struct PointingDevices {
  int mice = 0;                       // devices with a mouse handler
  int buttons = 0;                    // the most buttons any of them has
  bool verticalWheel = false;         // any of them has one
  bool horizontalWheel = false;
};

// `wordBits` is the width of the bitmap words the kernel writes (its long).
PointingDevices ParseInputDevices(const std::string& text, int wordBits = static_cast<int>(sizeof(long) * 8));

}  // namespace System
}  // namespace ORN
