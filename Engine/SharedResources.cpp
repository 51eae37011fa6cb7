/*
 * Chooses the manager anew on each call: the engine's if it has one, else the pointer set by hand,
 * possibly null.
 */
#include "Engine/SharedResources.h"

#include "Engine/Engine.h"

namespace ORN {
namespace {
CResourceManager* g_resources = nullptr;
}  // namespace

CResourceManager* GetSharedResources() {
  if (const CEngine* engine = CEngine::Instance()) {
    if (CResourceManager* resources = engine->GetResourceManager()) return resources;
  }
  return g_resources;
}

void SetSharedResources(CResourceManager* resources) { g_resources = resources; }

}  // namespace ORN
