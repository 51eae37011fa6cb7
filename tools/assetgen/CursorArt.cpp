/*
 * Draws cursors at fixed coordinates of a 32-pixel frame, most of them as one merged shape with a
 * dark outline and small details laid on top. The sheets repeat this once per frame, moving the
 * centre right by kCursorSize each time. Fill order matters throughout, since each fill covers
 * what is already there.
 */
#include "tools/assetgen/CursorArt.h"

#include <cmath>

namespace ORN {
namespace AssetGen {
namespace {

constexpr float kPi = 3.14159265f;
const SColor kInk = Rgb(0x101010);

Paint Vertical(float y0, const SColor& top, float y1, const SColor& bottom) {
  return LinearGradient(SPoint{0.0f, y0}, top, SPoint{0.0f, y1}, bottom);
}

const Paint kGlove = [](float, float y) { return Mix(Rgb(0xFFFFFF), Rgb(0xD8D8E0), y / 32.0f); };

// A thick arrow pointing along the angle, centred on (cx, cy).
SShape DirectionArrow(float cx, float cy, float angle) {
  // Built pointing right, which is angle 0, then turned about its centre. No corner lies more than
  // 12 from the centre, so at every angle the shape keeps within the 16 pixels to the frame's
  // border.
  const SShape right = Polygon({{cx - 11, cy - 4}, {cx + 1, cy - 4}, {cx + 1, cy - 10}, {cx + 12, cy},
                                {cx + 1, cy + 10}, {cx + 1, cy + 4}, {cx - 11, cy + 4}});
  return Rotated(right, angle, {cx, cy});
}

SShape Gear(float cx, float cy, float turn) {
  SShape gear = Circle(cx, cy, 8.5f);
  for (int i = 0; i < 8; ++i) {
    const float a = turn + static_cast<float>(i) * kPi / 4.0f;
    gear = Union(gear, Capsule({cx, cy}, {cx + 10.5f * std::cos(a), cy + 10.5f * std::sin(a)}, 5));
  }
  // The hole is cut last: every tooth is a bar starting at the centre and would fill a hole made
  // earlier.
  return Subtract(gear, Circle(cx, cy, 4));
}

}  // namespace

void DrawArrowCursor(CCanvas& canvas, CAssetContext&) {
  const SShape arrow = Polygon({{2, 2}, {2, 24.5f}, {7.5f, 19}, {12, 28.5f}, {16, 26.5f}, {11.5f, 17.5f}, {19.5f, 17.5f}});
  canvas.FillOutlined(arrow, Vertical(0, Rgb(0xFFFFFF), 28, Rgb(0xD8D8E0)), kInk, 1.5f);
}

void DrawSearchCursor(CCanvas& canvas, CAssetContext&) {
  // The handle goes first so that the rim covers its inner end.
  canvas.FillOutlined(Capsule({19, 19}, {28, 28}, 5), Vertical(18, Rgb(0x8A5A30), 30, Rgb(0x4A2E18)), kInk, 1.2f);
  canvas.Fill(Circle(13, 13, 8), Rgb(0xC8E4FF, 0.35f));
  canvas.FillOutlined(Ring(13, 13, 9, 3), Solid(Rgb(0xE0C070)), kInk, 1.2f);
  // The dividing line passes through the lens centre, leaving half of the thin ring as a glint.
  canvas.Fill(Intersect(Ring(13, 13, 5.5f, 1.5f), HalfPlane({13, 13}, {1, 1})), Rgb(0xFFFFFF, 0.8f));
}

void DrawHandCursor(CCanvas& canvas, CAssetContext&) {
  const SShape hand = Union({Capsule({12, 4}, {12, 17}, 5.5f), Capsule({16.5f, 14}, {16.5f, 18}, 5),
                             Capsule({21, 15}, {21, 19}, 5), Capsule({25, 16.5f}, {25, 20}, 4.5f),
                             Capsule({6, 17}, {10, 22}, 4.5f), RoundedRect(9.5f, 15, 27.5f, 29.5f, 5)});
  // The parts are merged before outlining, so the ink runs round the whole hand and not round each
  // finger; the short grey lines then mark the fingers apart.
  canvas.FillOutlined(hand, kGlove, kInk, 1.3f);
  for (const float x : {14.5f, 19.0f, 23.0f}) canvas.Fill(Capsule({x, 17.5f}, {x, 20}, 0.9f), Rgb(0x707078));
}

void DrawHoldCursor(CCanvas& canvas, CAssetContext&) {
  const SShape fist = Union({RoundedRect(7, 12, 26, 27, 6), Capsule({9.5f, 11.5f}, {24, 11.5f}, 6),
                             Capsule({5, 18}, {9, 23}, 5)});
  canvas.FillOutlined(fist, kGlove, kInk, 1.3f);
  for (const float x : {13.0f, 17.5f, 22.0f}) canvas.Fill(Capsule({x, 9.5f}, {x, 14}, 0.9f), Rgb(0x707078));
}

void DrawClosedCursor(CCanvas& canvas, CAssetContext&) {
  const SShape sign = Union(Ring(16, 16, 11, 4.5f), Rotated(Rect(5, 14, 27, 18), kPi / 4.0f, {16, 16}));
  // The half-opaque disc lies under the sign; drawn after it, it would pale the red.
  canvas.Fill(Circle(16, 16, 11), Rgb(0xFFFFFF, 0.5f));
  canvas.FillOutlined(sign, Solid(Rgb(0xD02828)), kInk, 1.2f);
}

void DrawDialogCursor(CCanvas& canvas, CAssetContext&) {
  // The tail's upper corners, at y 19 and 20, lie inside the bubble, which ends at 22, so the two
  // join without a gap.
  const SShape bubble = Union(RoundedRect(3, 4, 29, 22, 7), Polygon({{7, 19}, {14, 20}, {5, 29}}));
  canvas.FillOutlined(bubble, Vertical(4, Rgb(0xFFFFF0), 29, Rgb(0xE8DCC0)), kInk, 1.3f);
  for (const float x : {10.0f, 16.0f, 22.0f}) canvas.Fill(Circle(x, 13, 2), Rgb(0x30405A));
}

void DrawGearsCursor(CCanvas& canvas, CAssetContext&) {
  for (int frame = 0; frame < kGearFrames; ++frame) {
    const float cx = static_cast<float>(frame * kCursorSize) + 16.0f;
    // A quarter of a tooth further each frame: the loop turns smoothly.
    const float turn = static_cast<float>(frame) * kPi / 16.0f;
    // Teeth stand 45 degrees apart and each frame adds 11.25, so a fifth frame would look like the
    // first.
    canvas.FillOutlined(Gear(cx, 16, turn), RadialGradient({cx, 16}, 13, Rgb(0xE8D8A0), Rgb(0xA07830)), kInk, 1.2f);
  }
}

void DrawDirectionCursors(CCanvas& canvas, CAssetContext&) {
  // Screen angles: y grows downwards.
  const float angles[kDirectionFrames] = {kPi,           0.0f,          -kPi / 2.0f,   kPi / 2.0f,
                                          -kPi * 0.75f,  kPi * 0.75f,   -kPi / 4.0f,   kPi / 4.0f};
  // The position in the angle table is the frame number, so its order must stay that of
  // kDirectionFrames' comment. Up is minus a quarter turn because y grows downwards.
  for (int frame = 0; frame < kDirectionFrames; ++frame) {
    const float cx = static_cast<float>(frame * kCursorSize) + 16.0f;
    canvas.FillOutlined(DirectionArrow(cx, 16, angles[frame]), Vertical(4, Rgb(0xFFF0B0), 28, Rgb(0xE0A040)), kInk,
                        1.3f);
  }
}

}  // namespace AssetGen
}  // namespace ORN
