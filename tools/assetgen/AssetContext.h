#pragma once
// What the recipes of the generated assets share: where the TrueType fonts are, and the
// fonts already read.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "tools/assetgen/TrueTypeFont.h"

namespace ORN {
namespace AssetGen {

// Debian's fonts-dejavu-core.
inline const char* const kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

class CAssetContext {
 public:
  explicit CAssetContext(std::filesystem::path fontFolder = kDefaultFontFolder)
      : fontFolder_(std::move(fontFolder)) {}

  // The font file of that name in the font folder, read once. Throws std::runtime_error
  // when it is missing or no font.
  const CTrueTypeFont& Font(const std::string& fileName);

 private:
  std::filesystem::path fontFolder_;
  std::map<std::string, std::unique_ptr<CTrueTypeFont>> fonts_;
};

}  // namespace AssetGen
}  // namespace ORN
