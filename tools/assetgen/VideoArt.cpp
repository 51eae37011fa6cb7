/*
 * Paints clip frames from nothing but the frame number and the canvas size, so frames can be drawn
 * in any order. Both drawers turn the number into a fraction t of the clip, which stays below 1 on
 * the last frame. The harbour is painted back to front straight onto the canvas, where later
 * shapes cover earlier ones. The sparkle is painted into an image of its own first, then split
 * into a colour half and an opacity half.
 */
#include "tools/assetgen/VideoArt.h"

#include <cmath>
#include <vector>

namespace ORN {
namespace AssetGen {
namespace {

constexpr float kPi = 3.14159265f;

Paint Vertical(float y0, const SColor& top, float y1, const SColor& bottom) {
  return LinearGradient(SPoint{0.0f, y0}, top, SPoint{0.0f, y1}, bottom);
}

// Eight corners, 45 degrees apart, alternate between the outer and inner radius, which makes a
// star of four points. With turn 0 the first corner lies straight above the centre, and the rest
// follow clockwise because y grows downwards.
SShape Sparkle(float cx, float cy, float outer, float inner, float turn) {
  std::vector<SPoint> p;
  for (int i = 0; i < 8; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = turn + static_cast<float>(i) * kPi / 4.0f;
    p.push_back(SPoint{cx + r * std::sin(a), cy - r * std::cos(a)});
  }
  return Polygon(p);
}

}  // namespace

void DrawHarbourClipFrame(int frame, CCanvas& canvas) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  const float t = static_cast<float>(frame) / static_cast<float>(kHarbourClipFrames);  // 0 to 1 over the clip
  const float horizon = h * 0.6f;
  canvas.FillAll(Vertical(0, Mix(Rgb(0x3A2A70), Rgb(0x221A4A), t), horizon, Mix(Rgb(0xFFB060), Rgb(0xE07850), t)));
  // At a height of 240 the horizon is at 144 and the sun's centre sinks from 124.8 towards 148.8.
  // The sea is filled after the sun, so it hides whatever has gone below the horizon.
  const float sunY = horizon - h * 0.08f + h * 0.1f * t;
  canvas.Fill(Circle(w * 0.35f, sunY, h * 0.3f), RadialGradient({w * 0.35f, sunY}, h * 0.3f, Rgb(0xFFD890, 0.5f), Rgb(0xFFD890, 0.0f)));
  canvas.Fill(Circle(w * 0.35f, sunY, h * 0.06f), Rgb(0xFFE6B0));
  canvas.Fill(Rect(0, horizon, w, h), Vertical(horizon, Rgb(0x4A3A78), h, Rgb(0x0C1232)));
  for (int i = 0; i < 12; ++i) {  // waves drifting to the left
    // The squared index spreads the rows apart towards the viewer: at height 240 the first is 6
    // pixels below the horizon and the last about 87.
    const float y = horizon + 6.0f + static_cast<float>(i * i) * h * 0.0028f;
    // fmod keeps the sign of its first argument; adding two widths keeps that positive, so x stays
    // from 0 up to w.
    const float x = std::fmod(static_cast<float>(i * 53) - t * w * 0.3f + w * 2.0f, w);
    const float len = 8.0f + static_cast<float>(i) * 2.0f;
    canvas.Fill(Capsule({x - len, y}, {x + len, y}, 1.5f), Rgb(0xA090D0, 0.4f));
    canvas.Fill(Capsule({x - len + w * 0.5f, y}, {x + len + w * 0.5f, y}, 1.5f), Rgb(0xA090D0, 0.4f));
  }
  // The lighthouse on the right with its turning beam.
  const float lx = w * 0.86f;
  const float ly = horizon - h * 0.3f;
  // An angle of pi points left. The sine runs through one full period, so the beam is back at its
  // starting angle when the clip loops.
  const float beam = kPi + 0.45f * std::sin(t * 2.0f * kPi);  // sweeping to and fro over the bay
  const float reach = w * 0.9f;
  canvas.Fill(Polygon({{lx, ly}, {lx + reach * std::cos(beam - 0.07f), ly + reach * std::sin(beam - 0.07f)},
                       {lx + reach * std::cos(beam + 0.07f), ly + reach * std::sin(beam + 0.07f)}}),
              Rgb(0xFFF0A0, 0.3f));
  canvas.Fill(Polygon({{w * 0.72f, h}, {w * 0.76f, horizon - h * 0.02f}, {w, horizon - h * 0.05f}, {w, h}}), Rgb(0x1E1828));
  canvas.Fill(Polygon({{lx - w * 0.025f, horizon - h * 0.03f}, {lx + w * 0.025f, horizon - h * 0.03f}, {lx + w * 0.015f, ly},
                       {lx - w * 0.015f, ly}}),
              Rgb(0xE8E0D8));
  canvas.Fill(Circle(lx, ly, h * 0.025f), Rgb(0xFFF4B0));
  // A boat crossing from left to right.
  const float bx = -w * 0.15f + t * w * 0.9f;
  // Three bobs over the clip, 1.5 pixels up and down at any canvas size.
  const float by = horizon + h * 0.12f + std::sin(t * 6.0f * kPi) * 1.5f;
  // The boat's measurements are for a canvas 240 high and scale with it. At 320 by 240 it starts
  // at x = -48, wholly outside as its hull reaches 28 to each side, and is near 230 on frame 29.
  const float s = h / 240.0f;
  canvas.Fill(Polygon({{bx - 28 * s, by}, {bx + 28 * s, by}, {bx + 21 * s, by + 10 * s}, {bx - 21 * s, by + 10 * s}}), Rgb(0x241A2A));
  canvas.Fill(Rect(bx - 1 * s, by - 50 * s, bx + 1 * s, by), Rgb(0x241A2A));
  canvas.Fill(Polygon({{bx + 2 * s, by - 48 * s}, {bx + 2 * s, by - 4 * s}, {bx + 26 * s, by - 4 * s}}), Rgb(0xE8C8B0));
}

void DrawSparkleAlphaFrame(int frame, CCanvas& canvas) {
  const int half = canvas.Width() / 2;
  const float size = static_cast<float>(half);
  // c is used for both x and y, so the sparkle is centred when the height equals half the canvas
  // width.
  const float c = size * 0.5f;
  const float t = static_cast<float>(frame) / static_cast<float>(kSparkleClipFrames);
  const float pulse = 0.75f + 0.25f * std::sin(t * 2.0f * kPi);
  CImage sparkle(half, canvas.Height());
  CCanvas art(sparkle);
  art.Fill(Circle(c, c, c * 0.9f), RadialGradient({c, c}, c * 0.9f * pulse, Rgb(0xFFF0C0, 0.8f), Rgb(0xFFC060, 0.0f)));
  // A quarter turn over the clip maps the four-pointed star onto itself, so the last frame leads
  // back into the first without a jump.
  art.Fill(Sparkle(c, c, c * 0.85f * pulse, c * 0.12f, t * kPi * 0.5f), RadialGradient({c, c}, c * 0.85f, Rgb(0xFFFFFF), Rgb(0xFFD070)));
  art.Fill(Circle(c, c, c * 0.12f), Rgb(0xFFFFFF));
  // The colour half is the sparkle's colour even where it is transparent, so that the
  // edges do not darken when the two halves are combined.
  const SColor glow = Rgb(0xFFE0A0);
  for (int y = 0; y < sparkle.Height(); ++y) {
    for (int x = 0; x < half; ++x) {
      const SColor p = sparkle.Get(x, y);
      // The lower the opacity, the more glow replaces the pixel's own colour: at 0.25 it is three
      // quarters glow. Both halves are written opaque, since opacity travels only as the grey
      // value.
      canvas.Image().Set(x, y, WithAlpha(Mix(glow, p, p.a), 1.0f));
      canvas.Image().Set(x + half, y, SColor{p.a, p.a, p.a, 1.0f});
    }
  }
}

}  // namespace AssetGen
}  // namespace ORN
