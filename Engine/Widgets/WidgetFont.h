#pragma once
// The fonts the widgets draw their texts with, shared through the engine's resource
// manager by file name.

#include <string>

#include "Management/ResourceManagement/ResourceTypes.h"

namespace ORN {

class CResourceManager;

// The font of the description file (an 8-bit name; "systemfont" is the built-in one) from
// the engine's resource manager, or from the one set with `SetWidgetResourceManager`;
// null when there is neither. A file that cannot be read gives a font without glyphs.
FontPtr GetWidgetFont(const std::string& fileName);
// Where no engine runs (tests and tools that drive the widgets themselves). Not owned;
// null goes back to the engine's manager.
void SetWidgetResourceManager(CResourceManager* resources);

}  // namespace ORN
