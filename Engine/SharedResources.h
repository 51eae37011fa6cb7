#pragma once
// The resource manager that the engine's parts take shared fonts and textures from: the
// engine's while one runs; where no engine runs (programs and tests that set up the parts
// themselves), one that they put in its place.

namespace ORN {

class CResourceManager;

// Null when there is neither.
CResourceManager* GetSharedResources();
// Not owned; null takes the stand-in away.
void SetSharedResources(CResourceManager* resources);

}  // namespace ORN
