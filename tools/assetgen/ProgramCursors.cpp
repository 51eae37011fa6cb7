/*
 * Lists the program's cursors and turns one of them into packed pixels. Each row names a drawing
 * function, the number of frames on its sheet and the frame to take, so the eight direction
 * cursors share one drawing.
 */
#include "tools/assetgen/ProgramCursors.h"

#include "tools/assetgen/CursorArt.h"

namespace ORN {
namespace AssetGen {

// The table is built on the first call and lasts until the program ends, so callers may keep the
// reference.
const std::vector<SProgramCursor>& ProgramCursors() {
  // The directions' cells: left, right, up, down, left-up, left-down, right-up, right-down.
  static const std::vector<SProgramCursor> cursors = {
      {102, DrawDirectionCursors, kDirectionFrames, 3, 16, 16},  // down
      {104, DrawDirectionCursors, kDirectionFrames, 0, 16, 16},  // left
      {105, DrawDirectionCursors, kDirectionFrames, 5, 16, 16},  // left-down
      {106, DrawDirectionCursors, kDirectionFrames, 4, 16, 16},  // left-up
      {107, DrawSearchCursor, 1, 0, 13, 13},                     // magnifying glass
      {108, DrawDirectionCursors, kDirectionFrames, 1, 16, 16},  // right
      {109, DrawDirectionCursors, kDirectionFrames, 7, 16, 16},  // right-down
      {110, DrawDirectionCursors, kDirectionFrames, 6, 16, 16},  // right-up
      {111, DrawDirectionCursors, kDirectionFrames, 2, 16, 16},  // up
      {112, DrawDialogCursor, 1, 0, 5, 29},                      // dialog
      {113, DrawGearsCursor, kGearFrames, 0, 16, 16},            // gears
  };
  return cursors;
}

std::vector<std::uint32_t> ProgramCursorPixels(const SProgramCursor& cursor, CAssetContext& context) {
  // The whole sheet is drawn even though one cell is used, because the drawing function fills all
  // its frames.
  CImage sheet(cursor.frames * kCursorSize, kCursorSize);
  CCanvas canvas(sheet);
  cursor.draw(canvas, context);
  const std::vector<std::uint8_t> rgba = sheet.ToRgba8();
  std::vector<std::uint32_t> argb;
  argb.reserve(kCursorSize * kCursorSize);
  for (int y = 0; y < kCursorSize; ++y) {
    for (int x = 0; x < kCursorSize; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * sheet.Width() + cursor.frame * kCursorSize + x) * 4;
      // Packs alpha into the top byte, then red, green and blue: the bytes 11 22 33 FF become
      // 0xFF112233.
      argb.push_back(static_cast<std::uint32_t>(rgba[at + 3]) << 24 | static_cast<std::uint32_t>(rgba[at]) << 16 |
                     static_cast<std::uint32_t>(rgba[at + 1]) << 8 | rgba[at + 2]);
    }
  }
  return argb;
}

}  // namespace AssetGen
}  // namespace ORN
