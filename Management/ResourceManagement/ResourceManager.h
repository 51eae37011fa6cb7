#pragma once
// Textures and fonts shared by everyone who names the same file: requests are keyed by
// the canonical form of their path, and a file is loaded only while no handle of it is
// alive. It also owns the built-in font "systemfont", which needs no file.

#include <boost/noncopyable.hpp>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Management/ResourceManagement/ResourceTypes.h"

class LLE;

namespace ORN {

class CResourceManager : private boost::noncopyable {
 public:
  // The name of the built-in font, and its key.
  static constexpr const char* kSystemFontName = "systemfont";

  CResourceManager();
  virtual ~CResourceManager();

  // The font of the description file; with keep, the manager holds it for its whole life.
  // Never null: a file that cannot be read gives a font without glyphs.
  FontPtr GetFont(const std::filesystem::path& fontFileName, bool keep = false);
  // The texture of the file (see TextureLoading); with keep, the manager holds it until
  // UncacheTexture. Never null: the cell holds the null texture when loading failed,
  // which is reported.
  TexturePtr GetTexture(const std::filesystem::path& texturePath, bool keep = false);
  // Reports a null texture, a path spelled with other letter case than on disk (when the
  // check is on) and a texture larger than the limits; the texture is used all the same.
  void CheckTexturePath(lleTexture texture, const std::filesystem::path& path);
  // Lets go of a texture kept by GetTexture; the number of kept entries removed (0 or 1).
  std::size_t UncacheTexture(const std::filesystem::path& texturePath);
  // A folder searched, in the order added, when a texture file is missing.
  void AddTextureFolder(const std::filesystem::path& folder);

  void SetUseTextureCache(bool use) { useTextureCache_ = use; }
  bool IsTextureCacheUsed() const { return useTextureCache_; }
  void SetCheckPathCase(bool check) { checkPathCase_ = check; }
  bool IsCheckPathCase() const { return checkPathCase_; }

 private:
  struct SPathHash {
    std::size_t operator()(const std::filesystem::path& path) const { return std::filesystem::hash_value(path); }
  };
  template <class T>
  using PathMap = std::unordered_map<std::filesystem::path, T, SPathHash>;
  using TextureMap = PathMap<std::weak_ptr<lleTexture>>;

  // The texture of the path, or of the same file name in the extra folders; *kept is set
  // to a kept texture of such a folder when one is there.
  lleTexture LoadWithFolders(const std::filesystem::path& key, TexturePtr* kept, bool lookInKept);
  TexturePtr MakeCachedTexture(lleTexture texture, const std::filesystem::path& key);
  TexturePtr MakeUncachedTexture(lleTexture texture);

  PathMap<std::weak_ptr<CFont>> fonts_;
  PathMap<FontPtr> keptFonts_;
  // Shared with the handles' deleters, which erase their entry (while the map lives).
  std::shared_ptr<TextureMap> textures_;
  PathMap<TexturePtr> keptTextures_;
  std::vector<std::filesystem::path> textureFolders_;
  float maxTextureWidth_ = 2048.0f;
  float maxTextureHeight_ = 2048.0f;
  bool useTextureCache_ = true;
  bool checkPathCase_ = false;
  LLE* lle_;
};

}  // namespace ORN
