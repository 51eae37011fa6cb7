/*
 * Keeps one process-wide pointer to the low-level engine and answers mouse queries from the best
 * source present.
 */
#include "Engine/LowLevelEngine.h"

#include "Engine/Engine.h"
#include "lle/lle.h"

namespace ORN {
namespace {
LLE* g_lowLevelEngine = nullptr;
}  // namespace

LLE* GetLowLevelEngine() { return g_lowLevelEngine; }
void SetLowLevelEngine(LLE* lle) { g_lowLevelEngine = lle; }

lleVector GetFrameMousePosition() {
  if (const CEngine* engine = CEngine::Instance()) return engine->GetMousePosition();
  lleVector position;
  // Without a low-level engine, position keeps its initial value.
  if (g_lowLevelEngine) g_lowLevelEngine->Input_GetMousePos(&position.x, &position.y);
  return position;
}

}  // namespace ORN
