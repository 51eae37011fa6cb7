#pragma once
// The states of the low-level engine that its components read: set through
// System_SetState* and shared by reference.

#include "lle/lleTypes.h"

class IlleListener;

struct lleStates {
  bool windowed = false;
  bool textureFilter = true;
  bool scaleMouseSpeed = true;
  bool runWhileInactive = false;
  bool hideCursor = true;
  bool aspectCorrection = false;
  bool debugOutlines = false;
  bool topMost = false;
  int bitsPerPixel = 32;
  int fps = 0;
  int textureAddress = 1;  // 1 wrap, 2 mirror, 3 clamp, 4 border, 5 mirror once
  IlleListener* listener = nullptr;
};
