#pragma once
// The shared handles the resource manager hands out.

#include <memory>

#include "lle/lleTypes.h"

namespace ORN {

class CFont;

// A shared cell holding one texture; the cell holds the null texture when loading
// failed. The texture is freed with the last handle.
using TexturePtr = std::shared_ptr<lleTexture>;
// A shared font.
using FontPtr = std::shared_ptr<CFont>;

}  // namespace ORN
