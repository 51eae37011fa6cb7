#pragma once
// The generated assets of the sample game "Harbour Lights".

#include <vector>

#include "tools/assetgen/Generator.h"

namespace ORN {
namespace AssetGen {

// Every generated asset, in one table; paths are relative to the game's assets folder.
const std::vector<SAssetEntry>& SampleGameAssets();

}  // namespace AssetGen
}  // namespace ORN
