#pragma once
// The fonts the widgets draw their texts with, shared through the engine's resource
// manager by file name.

#include <string>

#include "Management/ResourceManagement/ResourceTypes.h"

namespace ORN {

// The font of the description file (an 8-bit name; "systemfont" is the built-in one) from
// the shared resource manager ("Engine/SharedResources.h"); null, reported, when there is
// none. A file that cannot be read gives a font without glyphs.
FontPtr GetWidgetFont(const std::string& fileName);

}  // namespace ORN
