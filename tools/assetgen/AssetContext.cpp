/*
 * Reads a font file on its first request and hands out the kept object afterwards.
 */
#include "tools/assetgen/AssetContext.h"

namespace ORN {
namespace AssetGen {

const CTrueTypeFont& CAssetContext::Font(const std::string& fileName) {
  auto& font = fonts_[fileName];
  // If reading throws, the slot stays null and the next request tries again.
  if (!font) font = std::make_unique<CTrueTypeFont>(fontFolder_ / fileName);
  return *font;
}

}  // namespace AssetGen
}  // namespace ORN
