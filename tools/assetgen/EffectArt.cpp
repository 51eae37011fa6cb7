/*
 * Paints the particle sprite, the gull animation sheet, and the ship picture with its oval mask.
 * The scenes are built back to front, each fill covering the ones before it. The gull sheet calls
 * one helper per frame with a body position and wing angle taken from the same phase, while the
 * ship and its frame scale with the canvas.
 */
#include "tools/assetgen/EffectArt.h"

#include <cmath>

namespace ORN {
namespace AssetGen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kGullFrames = 8;
constexpr int kGullFrameSize = 64;

Paint Vertical(float y0, const SColor& top, float y1, const SColor& bottom) {
  return LinearGradient(SPoint{0.0f, y0}, top, SPoint{0.0f, y1}, bottom);
}

// One gull, its body centred at (x, y), the wings raised by the angle (radians).
void DrawGull(CCanvas& canvas, float x, float y, float wing) {
  const SColor white = Rgb(0xF4F4F0);
  const SColor grey = Rgb(0x8A96A4);
  const SColor edge = Rgb(0x202830);
  // Each wing turns about its own root beside the body. The angles have opposite signs, so a
  // positive value lifts both tips.
  const SShape leftWing = Rotated(Polygon({{x - 2, y - 2}, {x - 26, y - 6}, {x - 24, y + 2}, {x - 4, y + 4}}), wing, {x - 2, y});
  const SShape rightWing = Rotated(Polygon({{x + 2, y - 2}, {x + 26, y - 6}, {x + 24, y + 2}, {x + 4, y + 4}}), -wing, {x + 2, y});
  const SShape body = Union({Ellipse(x, y + 3, 13, 5), Circle(x + 12, y, 4.5f), Polygon({{x - 12, y + 2}, {x - 20, y - 1}, {x - 19, y + 6}})});
  // The wings are drawn before the body, which then hides their roots.
  canvas.FillOutlined(Union(leftWing, rightWing), Vertical(y - 20, white, y + 20, grey), edge, 1.2f);
  canvas.FillOutlined(body, Solid(white), edge, 1.2f);
  canvas.Fill(Polygon({{x + 16, y - 1}, {x + 22, y + 1}, {x + 16, y + 2}}), Rgb(0xF0B030));
  canvas.Fill(Circle(x + 13, y - 1, 1.2f), Rgb(0x101010));
}

}  // namespace

void DrawParticleGlow(CCanvas& canvas, CAssetContext&) {
  const float c = static_cast<float>(canvas.Width()) * 0.5f;
  // Circle and gradient share one radius, so opacity reaches 0 exactly at the rim and no hard edge
  // shows. The centre comes from the width alone, so the canvas must be square.
  canvas.Fill(Circle(c, c, c - 0.5f),
              RadialGradient({c, c}, c - 0.5f,
                             {{0.0f, Rgb(0xFFFFFF, 1.0f)}, {0.15f, Rgb(0xFFFFFF, 1.0f)}, {0.45f, Rgb(0xFFFFFF, 0.45f)},
                              {0.75f, Rgb(0xFFFFFF, 0.12f)}, {1.0f, Rgb(0xFFFFFF, 0.0f)}}));
}

void DrawGullSheet(CCanvas& canvas, CAssetContext&) {
  // The canvas must be at least 64 wide, as columns is a divisor below. At 256 there are 4
  // columns, and frame 5 falls in column 1 of row 1, centred at (96, 98).
  const int columns = canvas.Width() / kGullFrameSize;
  for (int n = 0; n < kGullFrames; ++n) {
    const float x = static_cast<float>((n % columns) * kGullFrameSize) + 32.0f;
    const float y = static_cast<float>((n / columns) * kGullFrameSize) + 34.0f;
    // One beat over the eight frames; the body bobs against the wings.
    const float phase = 2.0f * kPi * static_cast<float>(n) / static_cast<float>(kGullFrames);
    // The wings run a quarter beat ahead: frame 0 has them fully raised with the body at rest
    // height, frame 2 has them level with the body 2 pixels lower.
    DrawGull(canvas, x, y + 2.0f * std::sin(phase), 0.65f * std::sin(phase + kPi * 0.5f));
  }
}

void DrawPortraitPicture(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  const float horizon = h * 0.62f;
  canvas.FillAll(Vertical(0, Rgb(0x3A2A6A), horizon, Rgb(0xF8A868)));
  // The sun is centred on the horizon; the sea painted next hides its lower half.
  canvas.Fill(Circle(w * 0.3f, horizon, w * 0.1f), Rgb(0xFFE0A8));
  canvas.Fill(Rect(0, horizon, w, h), Vertical(horizon, Rgb(0x4A4080), h, Rgb(0x101838)));
  const float x = w * 0.58f;
  const float y = horizon + h * 0.06f;
  // Ship offsets are given for a picture 256 wide and scaled by this.
  const float s = w / 256.0f;
  canvas.Fill(Polygon({{x - 60 * s, y}, {x + 64 * s, y}, {x + 48 * s, y + 22 * s}, {x - 46 * s, y + 22 * s}}), Rgb(0x2A1A20));
  for (const float mast : {-24.0f, 22.0f}) {
    canvas.Fill(Rect(x + (mast - 2) * s, y - 96 * s, x + (mast + 2) * s, y), Rgb(0x2A1A20));
    canvas.Fill(Polygon({{x + (mast - 15) * s, y - 84 * s}, {x + (mast + 15) * s, y - 84 * s}, {x + (mast + 19) * s, y - 14 * s},
                         {x + (mast - 19) * s, y - 14 * s}}),
                Vertical(y - 84 * s, Rgb(0xF8E8D8), y, Rgb(0xC8A890)));
  }
  canvas.Fill(Ring(w * 0.5f, h * 0.5f, w * 0.44f, w * 0.05f), Vertical(0, Rgb(0xE8C878), h, Rgb(0x8A5A20)));
}

void DrawPortraitMask(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  // The shape is carried by opacity, the channel EncodeJpegMask writes as grey.
  canvas.Fill(Ellipse(w * 0.5f, h * 0.5f, w * 0.47f, h * 0.47f), Rgb(0xFFFFFF));
}

}  // namespace AssetGen
}  // namespace ORN
