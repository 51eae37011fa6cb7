#pragma once
// Runs asset recipes and writes what they make into an assets folder.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Recipes.h"

namespace ORN {
namespace AssetGen {

enum class EAssetKind { Image, Font, Sound, Music, Video };

// "image", "font", "sound", "music", "video".
const char* KindName(EAssetKind kind);
// False for an unknown name.
bool KindFromName(const std::string& name, EAssetKind& kind);

struct SAssetEntry {
  std::string path;  // relative to the assets folder
  EAssetKind kind;
  Recipe recipe;
};

// Makes the selected entries (all when no selection is given) and writes their files
// under the folder, creating subfolders. Returns the files written, relative paths in
// table order. Throws std::runtime_error on a failed recipe or write, and on a file
// path that is absolute, climbs out of the folder ("..") or is made twice. The report,
// when given, hears of each entry made and the seconds it took.
std::vector<std::string> GenerateAssets(const std::vector<SAssetEntry>& entries,
                                        const std::filesystem::path& assetsFolder, CAssetContext& context,
                                        const std::function<bool(const SAssetEntry&)>& select = nullptr,
                                        const std::function<void(const SAssetEntry&, double seconds)>& report = nullptr);

}  // namespace AssetGen
}  // namespace ORN
