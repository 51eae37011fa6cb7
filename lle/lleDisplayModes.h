#pragma once
// Grading of display formats and the choice of the full-screen format among the modes
// the display offers.

#include <vector>

#include "System/DisplayModes.h"

class lleDisplayModes {
 public:
  // A8R8G8B8 5, X8R8G8B8 4, A1R5G5B5 3, X1R5G5B5 2, R5G6B5 1, any other 0.
  static int Grade(ORN::System::PixelFormat format);
  // A grade of 4 or more counts as 32 bits per pixel, below as 16.
  static int BitsPerPixel(ORN::System::PixelFormat format) { return Grade(format) >= 4 ? 32 : 16; }
  // Among the modes of exactly width by height (with 16 bits per pixel only those of
  // grade 3 or less), the format of highest grade; the first one found wins a tie, and
  // Unknown when there is none.
  static ORN::System::PixelFormat ChooseFullScreenFormat(const std::vector<ORN::System::DisplayMode>& modes,
                                                         int width, int height, int bitsPerPixel);
};
