#pragma once
// Draws shapes with paints onto an image, anti-aliased.

#include "tools/assetgen/Image.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Shapes.h"

namespace ORN {
namespace AssetGen {

class CCanvas {
 public:
  explicit CCanvas(CImage& image) : image_(image) {}

  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  CImage& Image() { return image_; }

  // Covers every pixel.
  void FillAll(const Paint& paint);
  void Fill(const SShape& shape, const Paint& paint);
  void Fill(const SShape& shape, const SColor& color) { Fill(shape, Solid(color)); }
  // Fills the shape and its copies one image size away in every direction, so that a
  // shape crossing an edge comes back on the other side: the picture tiles seamlessly.
  void FillWrapped(const SShape& shape, const Paint& paint);
  // A filled shape with a darker edge of the given width around it.
  void FillOutlined(const SShape& shape, const Paint& paint, const SColor& edge, float edgeWidth);

 private:
  CImage& image_;
};

}  // namespace AssetGen
}  // namespace ORN
