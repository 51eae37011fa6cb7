/*
 * Loads the texture a path names, or else one with the same folder and stem under a known
 * extension. The extension settled on then decides whether a separate mask is merged into the
 * picture. The caller owns the texture it gets and has to free it.
 */
#include "Management/ResourceManagement/TextureLoading.h"

#include "Graphic/AlphaMap.h"
#include "Helpers/FileExistence.h"
#include "Helpers/PathParts.h"
#include "Helpers/PathText.h"
#include "Helpers/ResourceAccess.h"
#include "Log/ErrorReport.h"
#include "lle/lle.h"
#include "lle/lleReference.h"

namespace ORN {
namespace TextureLoading {
namespace {

const char kColourExtension[] = "rgb.jpg";

}  // namespace

// The order is a priority from low to high, since a later match replaces an earlier one.
const char* const kTextureExtensions[8] = {"png", "jpg", kColourExtension, "dds", "bmp", "dib", "jpeg", "tga"};

bool FindTextureFile(const std::string& stem, const std::string& folder, std::string& filePath,
                     std::string& extension) {
  int found = 0;
  // The loop does not stop at a match: with door.png and door.dds both present, it ends on
  // door.dds with a count of 2, which is reported, and door.dds is still used.
  for (const char* candidateExtension : kTextureExtensions) {
    const std::string candidate = folder + "/" + stem + "." + candidateExtension;
    if (!FS::IsFileExistsRaw(candidate) && !IsResourcePacked(candidate)) continue;
    filePath = candidate;
    extension = candidateExtension;
    ++found;
  }
  if (found > 1) ORN_REPORT_ERROR("Several target file possible");
  return found > 0;
}

lleTexture LoadTexture(const std::filesystem::path& texturePath, const std::filesystem::path& maskPath) {
  ORN_ASSERT(!texturePath.empty(), "");
  const bool exists = FS::IsFileExists(texturePath);
  std::string extension = FS::ToGenericAnsi(FS::GetExtension(texturePath));
  const std::string stem = FS::ToGenericAnsi(FS::GetStem(texturePath));
  const std::string folder = FS::ToGenericAnsi(FS::GetParentPath(texturePath));
  std::string path = FS::ToGenericAnsi(texturePath);

  if (!exists) {
    // Candidate names are built from folder and stem, so without either there is nothing to search
    // for.
    if (stem.empty() || folder.empty()) return nullptr;
    // On success both path and extension are replaced, so the mask test below sees the file found
    // and not the one asked for.
    if (!FindTextureFile(stem, folder, path, extension)) return nullptr;
  }

  lleReference lle;
  lleTexture texture = lle->Texture_Load(path.c_str(), 0, false);
  if (!texture) ORN_REPORT_ERROR(path + " - texture load error");

  if (extension == kColourExtension) {
    // "Pictures/door.rgb.jpg" gets the mask "Pictures/door.alpha.jpg" unless the caller named
    // another.
    const std::string mask = maskPath.empty() ? folder + "/" + stem + ".alpha.jpg" : FS::ToGenericAnsi(maskPath);
    if (FS::IsFileExists(FS::FromAnsi(mask))) {
      lleTexture alpha = lle->Texture_Load(mask.c_str(), 0, false);
      CreateAlphaMap(texture, alpha);
      // The mask is needed only for the merge; the colour texture goes to the caller.
      if (alpha) lle->Texture_Free(alpha);
    } else {
      ORN_REPORT_ERROR("Alpha texture not exists");
    }
  }
  return texture;
}

}  // namespace TextureLoading
}  // namespace ORN
