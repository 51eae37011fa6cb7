#pragma once
// The displays as the platform sees them: how many, the primary one's desktop mode, its
// work area, density and modes. The first query opens the video subsystem for the run
// (System/SdlVideo.h); false or empty when there is no display.

#include <vector>

namespace ORN {
namespace System {

struct DisplaySize {
  int width = 0;
  int height = 0;
};

struct DisplayRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The number of displays; 0 when there is none.
int GetDisplayCount();
// The primary display's desktop mode (not a full-screen mode the game may have set).
bool GetPrimaryDesktopSize(DisplaySize& size);
// The part of the primary display that windows may use (without panels and docks).
bool GetPrimaryWorkArea(DisplayRect& area);
// Pixels per inch of the primary display, as the platform reports them.
bool GetPrimaryDpi(float& horizontal, float& vertical);
// The primary display's modes in the platform's order, each size once.
std::vector<DisplaySize> GetPrimaryModeSizes();
// The sizes in their order, each once (a size is listed at every refresh rate).
std::vector<DisplaySize> UniqueSizes(const std::vector<DisplaySize>& modes);

}  // namespace System
}  // namespace ORN
