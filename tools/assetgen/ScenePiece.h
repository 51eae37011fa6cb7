#pragma once
// A part of a scene's background that stands in front of what lies or moves there (the
// lighthouse room's furniture before its things, the harbour's pier before its boats): a
// picture of its own with transparent surroundings, drawn in the scene's coordinates and
// cut out at its rectangle, so that the scene places it, above the rest, exactly over the
// background.

#include "tools/assetgen/Canvas.h"

namespace ORN {
namespace AssetGen {

// Where a piece lies in the 1024 x 768 scene: its picture's top-left corner and size.
// The scene script places each piece at the centre of its rectangle.
struct SScenePiece {
  int x;
  int y;
  int width;
  int height;
};

// Draws in the scene's coordinates onto a piece's picture; outlined shapes get a dark rim
// of the given width.
class CPieceCanvas {
 public:
  CPieceCanvas(CCanvas& canvas, const SScenePiece& piece, float edgeWidth)
      : canvas_(canvas), x_(static_cast<float>(piece.x)), y_(static_cast<float>(piece.y)), edgeWidth_(edgeWidth) {}

  void Fill(const SShape& shape, const Paint& paint) { canvas_.Fill(Moved(shape, -x_, -y_), Shifted(paint)); }
  void Fill(const SShape& shape, const SColor& color) { canvas_.Fill(Moved(shape, -x_, -y_), color); }
  void FillOutlined(const SShape& shape, const Paint& paint, const SColor& edge) {
    canvas_.FillOutlined(Moved(shape, -x_, -y_), Shifted(paint), edge, edgeWidth_);
  }

 private:
  Paint Shifted(const Paint& paint) const {
    return [paint, x = x_, y = y_](float px, float py) { return paint(px + x, py + y); };
  }

  CCanvas& canvas_;
  float x_;
  float y_;
  float edgeWidth_;
};

}  // namespace AssetGen
}  // namespace ORN
