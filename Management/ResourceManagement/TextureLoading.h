#pragma once
// Turning a texture path into a texture. Game code may name a picture with any
// extension: when that file is missing, the same folder and stem is tried with each known
// extension. A colour picture found as ".rgb.jpg" takes its transparency from the grey
// mask ".alpha.jpg" beside it.

#include <filesystem>
#include <string>

#include "lle/lleTypes.h"

namespace ORN {
namespace TextureLoading {

// The extensions tried, in order; the last one found wins.
extern const char* const kTextureExtensions[8];

// The texture of the file (disk first, then packs), or of the file found for its stem;
// null when there is none or it cannot be decoded. maskPath names another mask for a
// ".rgb.jpg" picture; empty takes the one beside it.
lleTexture LoadTexture(const std::filesystem::path& texturePath, const std::filesystem::path& maskPath = {});

// Looks for folder/stem.<extension> for every known extension, on disk or in a pack. The
// last one found is given back with its extension; finding several is reported.
bool FindTextureFile(const std::string& stem, const std::string& folder, std::string& filePath,
                     std::string& extension);

}  // namespace TextureLoading
}  // namespace ORN
