/*
 * Draws the boat's hull, sails and pennant from polygons and gradients, placed mostly by fractions
 * of the canvas size. Each function paints straight onto its canvas and later fills cover earlier
 * ones, so the order of the calls is the stacking order.
 */
#include "tools/assetgen/CompositionArt.h"

#include <cmath>
#include <vector>

namespace ORN {
namespace AssetGen {
namespace {

constexpr float kPi = 3.14159265f;

// Top to bottom of a picture of height h.
Paint Downwards(float h, const SColor& top, const SColor& bottom) {
  return LinearGradient(SPoint{0.0f, 0.0f}, top, SPoint{0.0f, h}, bottom);
}

}  // namespace

void DrawBoatHull(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  const SShape hull = Polygon({{2, h * 0.2f}, {w - 2, h * 0.1f}, {w * 0.86f, h - 2}, {w * 0.12f, h - 2}});
  canvas.FillOutlined(hull, Downwards(h, Rgb(0x7A4A2A), Rgb(0x2E1A10)), Rgb(0x140A06), 1.5f);
  // The band spans the full width; intersecting it with the hull trims its ends to the slanted
  // sides.
  canvas.Fill(Intersect(hull, Rect(0, h * 0.34f, w, h * 0.44f)), Rgb(0xD8B060));
  for (int i = 0; i < 3; ++i) {
    canvas.Fill(Circle(w * (0.4f + 0.12f * static_cast<float>(i)), h * 0.62f, 2.5f), Rgb(0xF0D890));
  }
}

void DrawBoatSail(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  const float mast = w * 0.5f;
  canvas.Fill(Rect(mast - 2, 0, mast + 2, h), Rgb(0x3A2414));
  const SShape sail = Polygon({{mast + 3, 6}, {w - 4, h * 0.78f}, {mast + 3, h * 0.84f}});
  canvas.FillOutlined(sail, Downwards(h, Rgb(0xFFF6E6), Rgb(0xD8C0A0)), Rgb(0x8A7050), 1.2f);
  const SShape jib = Polygon({{mast - 3, 14}, {mast - 3, h * 0.8f}, {6, h * 0.8f}});
  canvas.FillOutlined(jib, Downwards(h, Rgb(0xF4E8D4), Rgb(0xC8B090)), Rgb(0x8A7050), 1.2f);
}

void DrawBoatPennant(CCanvas& canvas, CAssetContext&) {
  // Whole-number division: columns left over at the right of the sheet stay empty.
  const int frameWidth = canvas.Width() / kPennantFrames;
  const float fw = static_cast<float>(frameWidth);
  const float h = static_cast<float>(canvas.Height());
  for (int n = 0; n < kPennantFrames; ++n) {
    const float x0 = static_cast<float>(n * frameWidth);
    const float phase = 2.0f * kPi * static_cast<float>(n) / static_cast<float>(kPennantFrames);
    // A tapering ribbon whose middle line waves with the frame's phase.
    std::vector<SPoint> top, bottom;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      // Runs from 1 to fw - 2 within the frame, so no ribbon reaches into its neighbour.
      const float x = x0 + 1.0f + t * (fw - 3.0f);
      // The factor t holds the left end still and lets the swing grow to 2 pixels at the tip.
      const float y = h * 0.5f + 2.0f * t * std::sin(phase + 3.0f * t);
      const float half = (h * 0.42f) * (1.0f - 0.85f * t);
      top.push_back({x, y - half});
      bottom.push_back({x, y + half});
    }
    // The lower edge is appended backwards so that the outline runs round the ribbon; in forward
    // order it would cross itself.
    top.insert(top.end(), bottom.rbegin(), bottom.rend());
    canvas.Fill(Polygon(top), Rgb(0xC83030));
  }
}

}  // namespace AssetGen
}  // namespace ORN
