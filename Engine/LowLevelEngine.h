#pragma once
// The low-level engine the engine's parts draw and read input through: the shared
// instance the engine holds, or a stand-in that a test put in its place.

class LLE;

namespace ORN {

LLE* GetLowLevelEngine();
// The engine sets it when it takes its reference; tests may set a fake. Not owned.
void SetLowLevelEngine(LLE* lle);

}  // namespace ORN
