#pragma once
// The low-level engine the engine's parts draw and read input through: the shared
// instance the engine holds, or a stand-in that a test put in its place.

#include "lle/lleVector.h"

class LLE;

namespace ORN {

LLE* GetLowLevelEngine();
// The engine sets it when it takes its reference; tests may set a fake. Not owned.
void SetLowLevelEngine(LLE* lle);

// The mouse position of the frame in logical coordinates: the engine's, refreshed at the
// start of every frame; where no engine runs (programs and tests that drive the low-level
// engine themselves), the low-level engine's own; (0, 0) without either.
lleVector GetFrameMousePosition();

}  // namespace ORN
