#pragma once
// The cursors the game's program carries itself, by resource id: the system cursors of
// the named cursors that the system has no shape for. The build draws them and compiles
// them into the program.

#include <cstdint>
#include <vector>

#include "tools/assetgen/Recipes.h"

namespace ORN {
namespace AssetGen {

struct SProgramCursor {
  int id;
  Drawing draw;  // onto a sheet of `frames` cursor cells side by side
  int frames;
  int frame;     // the cell taken
  int hotX;
  int hotY;
};

// Every program cursor, in id order.
const std::vector<SProgramCursor>& ProgramCursors();
// The cursor's picture, kCursorSize square: straight ARGB, row after row.
std::vector<std::uint32_t> ProgramCursorPixels(const SProgramCursor& cursor, CAssetContext& context);

}  // namespace AssetGen
}  // namespace ORN
