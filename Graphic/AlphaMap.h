#pragma once
// Transparency from a separate grey mask: a colour picture shipped as JPEG carries its
// opacity in a second JPEG, and video frames may come with an alpha picture.

#include "lle/lleTypes.h"

namespace ORN {

// The mask's red channel becomes the target's alpha, the mask stretched (nearest pixel)
// over the target; the target's colours stay. The mask is only read. A null texture is a
// failed check; a texture that cannot be locked is left as it is.
void CreateAlphaMap(lleTexture target, lleTexture alphaMap);

}  // namespace ORN
