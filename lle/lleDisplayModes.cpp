/*
 * Ranks pixel formats and picks the best one offered at an exact screen size.
 */
#include "lle/lleDisplayModes.h"

using ORN::System::PixelFormat;

int lleDisplayModes::Grade(PixelFormat format) {
  switch (format) {
    case PixelFormat::A8R8G8B8: return 5;
    case PixelFormat::X8R8G8B8: return 4;
    case PixelFormat::A1R5G5B5: return 3;
    case PixelFormat::X1R5G5B5: return 2;
    case PixelFormat::R5G6B5: return 1;
    default: return 0;
  }
}

PixelFormat lleDisplayModes::ChooseFullScreenFormat(const std::vector<ORN::System::DisplayMode>& modes, int width,
                                                    int height, int bitsPerPixel) {
  PixelFormat chosen = PixelFormat::Unknown;
  int chosenGrade = 0;
  for (const auto& mode : modes) {
    if (mode.width != width || mode.height != height) continue;
    const int grade = Grade(mode.format);
    // Only 16 restricts the choice; a request for 32 can still end with a 16-bit format when
    // nothing better matches.
    if (bitsPerPixel == 16 && grade > 3) continue;
    // Starting from grade 0, the strict comparison also keeps unranked formats from being chosen.
    if (grade > chosenGrade) {
      chosen = mode.format;
      chosenGrade = grade;
    }
  }
  return chosen;
}
