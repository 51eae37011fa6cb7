/*
 * Hands out shared handles to fonts and textures under the canonical form of their path. Weak maps
 * find what is still alive, and separate strong maps hold what was asked to be kept; only when
 * neither has the file is it loaded. Texture handles carry a deleter with an engine reference of
 * its own, so they may outlive the manager.
 */
#include "Management/ResourceManagement/ResourceManager.h"

#include <charconv>

#include "Font/Font.h"
#include "Helpers/CanonicalPath.h"
#include "Helpers/FileExistence.h"
#include "Helpers/PathParts.h"
#include "Helpers/PathText.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "Management/ResourceManagement/SystemFont.h"
#include "Management/ResourceManagement/TextureLoading.h"
#include "lle/lle.h"

namespace ORN {
namespace {

// The shortest decimal text that reads back as the value ("2048").
std::string FloatText(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the end it returns.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

CResourceManager::CResourceManager()
    : textures_(std::make_shared<TextureMap>()), lle_(lleCreate()) {
  fonts_.max_load_factor(1.0f);
  keptFonts_.max_load_factor(1.0f);
  textures_->max_load_factor(1.0f);
  keptTextures_.max_load_factor(1.0f);

  // The picture is bytes inside the program, so their size goes along; loads from a file pass a
  // path and 0 instead.
  lleTexture picture =
      lle_->Texture_Load(reinterpret_cast<const char*>(SystemFont::kImage), SystemFont::kImageSize, false);
  FontPtr systemFont =
      std::make_shared<CFont>(kSystemFontName, SystemFont::kDescription, SystemFont::kDescriptionSize, picture);
  fonts_[kSystemFontName] = systemFont;
  // This strong entry keeps the weak one above from expiring when the local handle goes.
  keptFonts_[kSystemFontName] = systemFont;
}

CResourceManager::~CResourceManager() {
  textureFolders_.clear();
  // Kept textures go while the weak map still lives, so their deleters can erase their entries.
  // Handles still held elsewhere find the map gone later and skip that step.
  keptTextures_.clear();
  textures_.reset();
  keptFonts_.clear();
  fonts_.clear();
  lle_->Release();
}

FontPtr CResourceManager::GetFont(const std::filesystem::path& fontFileName, bool keep) {
  ORN_ASSERT(!fontFileName.empty(), "");
  const std::filesystem::path key = FS::GetCanonicalPath(fontFileName);
  // The insertion succeeds only on the first request for a path, and font entries are not erased
  // afterwards. That is what limits the message below to one per path, even when the font has
  // expired and is read again.
  const auto entry = fonts_.try_emplace(key);
  FontPtr result = entry.first->second.lock();
  if (!result) {
    const auto kept = keptFonts_.find(key);
    result = kept != keptFonts_.end() ? kept->second : std::make_shared<CFont>(key);
    // Said once for a path: a font asked for every frame is read again every frame.
    if (entry.second && result->IsEmpty()) {
      CLog::Instance().Error(FS::ToGenericAnsi(key) + " - font has no glyphs: missing or unreadable file.");
    }
    fonts_[key] = result;
  }
  if (keep) keptFonts_[key] = result;
  return result;
}

TexturePtr CResourceManager::GetTexture(const std::filesystem::path& texturePath, bool keep) {
  ORN_ASSERT(!texturePath.empty(), "");
  const std::filesystem::path key = FS::GetCanonicalPath(texturePath);
  // Without the cache every call loads a texture of its own. The maps are neither read nor filled,
  // so keep has no effect. The null pointer is fine here because the kept textures are not
  // searched.
  if (!useTextureCache_) {
    const lleTexture texture = LoadWithFolders(key, nullptr, false);
    CheckTexturePath(texture, key);
    return MakeUncachedTexture(texture);
  }

  TexturePtr result = (*textures_)[key].lock();
  if (!result) {
    const auto kept = keptTextures_.find(key);
    if (kept != keptTextures_.end()) result = kept->second;
  }
  if (!result) {
    TexturePtr keptInFolder;
    const lleTexture texture = LoadWithFolders(key, &keptInFolder, true);
    if (keptInFolder) {
      // A texture kept under a folder's path is shared under the requested key too, with no second
      // load and no path checks.
      result = keptInFolder;
    } else {
      CheckTexturePath(texture, key);
      result = MakeCachedTexture(texture, key);
    }
  }
  (*textures_)[key] = result;
  if (keep) keptTextures_[key] = result;
  return result;
}

// Tries the path itself, then the same file name in each extra folder in the order added: with the
// folder "Extra", a missing "Pictures/door.png" is looked for as "Extra/door.png". The first
// texture that loads wins.
lleTexture CResourceManager::LoadWithFolders(const std::filesystem::path& key, TexturePtr* kept, bool lookInKept) {
  lleTexture texture = TextureLoading::LoadTexture(key);
  if (texture || textureFolders_.empty()) return texture;
  std::filesystem::path name = FS::GetStem(key);
  name += ".";
  name += FS::GetExtension(key);
  for (const std::filesystem::path& folder : textureFolders_) {
    const std::filesystem::path candidate = FS::GetCanonicalPath(folder / name);
    if (lookInKept) {
      const auto found = keptTextures_.find(candidate);
      if (found != keptTextures_.end()) {
        *kept = found->second;
        // Null does not mean failure here: the caller must look at *kept first.
        return nullptr;
      }
    }
    texture = TextureLoading::LoadTexture(candidate);
    if (texture) return texture;
  }
  return nullptr;
}

TexturePtr CResourceManager::MakeCachedTexture(lleTexture texture, const std::filesystem::path& key) {
  // One engine reference per handle, released by its deleter, so the texture can still be freed
  // after the manager has released its own.
  LLE* lle = lleCreate();
  // Held weakly, so a handle that outlives the manager does not keep the map alive.
  std::weak_ptr<TextureMap> map = textures_;
  return TexturePtr(new lleTexture(texture), [lle, map, key](lleTexture* cell) {
    // The entry goes with the last handle, unless a newer texture took its place.
    if (const std::shared_ptr<TextureMap> textures = map.lock()) {
      // When the deleter runs, the handle's own entry has already expired. An entry that is still
      // alive belongs to a texture loaded since under the same key and must stay.
      const auto entry = textures->find(key);
      if (entry != textures->end() && entry->second.expired()) textures->erase(entry);
    }
    if (*cell) lle->Texture_Free(*cell);
    delete cell;
    lle->Release();
  });
}

TexturePtr CResourceManager::MakeUncachedTexture(lleTexture texture) {
  LLE* lle = lleCreate();
  return TexturePtr(new lleTexture(texture), [lle](lleTexture* cell) {
    if (*cell) lle->Texture_Free(*cell);
    delete cell;
    lle->Release();
  });
}

void CResourceManager::CheckTexturePath(lleTexture texture, const std::filesystem::path& path) {
  const std::string shown = FS::ToGenericAnsi(path);
  if (!texture) ORN_REPORT_ERROR("TextureLoad: wrong texture file path \"" + shown + "\"");
  if (checkPathCase_) {
    // Starts as true so that a check that throws leaves only the warning and is not reported as a
    // wrong letter case too.
    bool exact = true;
    try {
      exact = FS::IsPathCaseExact(path);
    } catch (const std::filesystem::filesystem_error& e) {
      CLog::Instance().Warning(shown + " - the letter case of the texture path can't be checked: " + e.what());
    }
    if (!exact) ORN_REPORT_ERROR(shown + " - texture exists, but its path is not case sensitive.");
  }
  // The limit itself is allowed: with 2048, a width of 2048 passes and 2049 is reported.
  if (static_cast<float>(lle_->Texture_GetWidth(texture, false)) > maxTextureWidth_) {
    ORN_REPORT_ERROR(shown + " - texture has unsupported width. Should be <= " + FloatText(maxTextureWidth_));
  }
  if (static_cast<float>(lle_->Texture_GetHeight(texture, false)) > maxTextureHeight_) {
    ORN_REPORT_ERROR(shown + " - texture has unsupported height. Should be <= " + FloatText(maxTextureHeight_));
  }
}

std::size_t CResourceManager::UncacheTexture(const std::filesystem::path& texturePath) {
  // Only the manager's own handle goes. While others hold the texture it stays alive, and
  // GetTexture still finds it through the weak map.
  return keptTextures_.erase(FS::GetCanonicalPath(texturePath));
}

void CResourceManager::AddTextureFolder(const std::filesystem::path& folder) {
  textureFolders_.push_back(FS::GetCanonicalPath(folder));
}

}  // namespace ORN
