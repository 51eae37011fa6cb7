#pragma once
// The display's modes and the desktop's current mode, with their pixel formats named the
// way the device grades them.

#include <vector>

namespace ORN {
namespace System {

enum class PixelFormat { Unknown, A8R8G8B8, X8R8G8B8, A1R5G5B5, X1R5G5B5, R5G6B5 };

struct DisplayMode {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::Unknown;
};

// Every mode the primary display offers; empty when there is no display.
std::vector<DisplayMode> ListDisplayModes();
// The desktop's current mode; false when it cannot be read.
bool GetDesktopDisplayMode(DisplayMode& mode);

}  // namespace System
}  // namespace ORN
