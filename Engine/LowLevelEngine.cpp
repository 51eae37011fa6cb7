#include "Engine/LowLevelEngine.h"

namespace ORN {
namespace {
LLE* g_lowLevelEngine = nullptr;
}  // namespace

LLE* GetLowLevelEngine() { return g_lowLevelEngine; }
void SetLowLevelEngine(LLE* lle) { g_lowLevelEngine = lle; }

}  // namespace ORN
