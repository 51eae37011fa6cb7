/*
 * Draws small object pictures at fixed coordinates meant for a 128 by 128 canvas; nothing scales
 * with the canvas. The usual pattern is to unite simple shapes into one silhouette, fill it once
 * with a gradient and a dark rim, and then lay details without a rim on top. Uniting first
 * matters, because parts filled singly would show rims where they meet. The half-plane helpers cut
 * rings and ellipses down to arcs. Y grows downwards, so upward directions have negative sines,
 * and no function here uses the context.
 */
#include "tools/assetgen/ObjectArt.h"

#include <cmath>
#include <vector>

namespace ORN {
namespace AssetGen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kEdge = 2.5f;  // the dark rim that makes each object stand out from a scene

// Everything below y (the normal points up, away from the kept side).
SShape Below(float y) { return HalfPlane(SPoint{0.0f, y}, SPoint{0.0f, -1.0f}); }
// The normal points away from the kept side: down here, which keeps smaller y, and left in
// RightOf, which keeps larger x.
SShape Above(float y) { return HalfPlane(SPoint{0.0f, y}, SPoint{0.0f, 1.0f}); }
SShape RightOf(float x) { return HalfPlane(SPoint{x, 0.0f}, SPoint{-1.0f, 0.0f}); }

Paint Vertical(float y0, const SColor& top, float y1, const SColor& bottom) {
  return LinearGradient(SPoint{0.0f, y0}, top, SPoint{0.0f, y1}, bottom);
}

// Corners alternate between the outer and inner radius, starting with an outer one that points
// straight up when turn is 0. For the coin's star of radii 22 and 9 round (64, 64) the first
// corner is (64, 42) and the second, 36 degrees on, about (69.3, 56.7).
SShape Star(float cx, float cy, float outer, float inner, int points, float turn) {
  std::vector<SPoint> p;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = turn + static_cast<float>(i) * kPi / static_cast<float>(points);
    p.push_back(SPoint{cx + r * std::sin(a), cy - r * std::cos(a)});
  }
  return Polygon(p);
}

}  // namespace

void DrawKey(CCanvas& canvas, CAssetContext&) {
  // The shaft starts at x = 49, inside the ring's band, so the two join without a gap; two bits of
  // different length hang from its lower edge at 69.
  const SShape key = Union({Ring(34, 64, 17, 12), Rect(49, 59, 114, 69), Rect(50, 54, 57, 74),
                            Rect(94, 69, 102, 86), Rect(106, 69, 114, 80)});
  canvas.FillOutlined(key, Vertical(46, Rgb(0xFFE27A), 86, Rgb(0xB8862A)), Rgb(0x5A3D0A), kEdge);
  canvas.Fill(Capsule({58, 61.5f}, {110, 61.5f}, 2.0f), Rgb(0xFFF6C8, 0.7f));
  // Cutting the thin ring above y = 60 leaves a gleam on the upper part of the bow only.
  canvas.Fill(Intersect(Ring(34, 64, 21, 2.0f), Above(60)), Rgb(0xFFF6C8, 0.6f));
}

void DrawAnchor(CCanvas& canvas, CAssetContext&) {
  // The curved arms are the lower part of a ring, with the rest cut away above y = 70.
  const SShape arms = Intersect(Ring(64, 64, 42, 9), Below(70));
  // The flukes mirror each other about x = 64: each left x and its partner add up to 128, as in 12
  // and 116. Keep that sum when moving a corner.
  const SShape anchor =
      Union({Ring(64, 17, 8, 5), Rect(59, 24, 69, 106), RoundedRect(36, 32, 92, 41, 3), arms,
             Polygon({{12, 82}, {22, 54}, {36, 74}}), Polygon({{116, 82}, {106, 54}, {92, 74}}), Circle(64, 106, 8)});
  canvas.FillOutlined(anchor, Vertical(10, Rgb(0xA9B4C4), 116, Rgb(0x4C5666)), Rgb(0x1E2430), kEdge);
  canvas.Fill(Rect(61, 44, 63, 100), Rgb(0xDDE5F0, 0.5f));
}

void DrawShell(CCanvas& canvas, CAssetContext&) {
  // The first point is the hinge, from which the fan's rim points spread; the polygon closes back
  // to it.
  std::vector<SPoint> fan{{64, 104}};
  for (int i = 0; i <= 72; ++i) {
    const float a = -kPi * (0.16f + 0.68f * static_cast<float>(i) / 72.0f);  // sweeps over the top
    // The absolute sine repeats every 8 steps, so 72 steps give 9 scallops with radii between 52
    // and 56. At i = 36 the angle is straight up and the radius 56, which puts the point at (64,
    // 48).
    const float r = 52.0f + 4.0f * std::fabs(std::sin(static_cast<float>(i) * kPi / 8.0f));
    fan.push_back(SPoint{64 + r * std::cos(a), 104 + r * std::sin(a)});
  }
  const SShape body = Polygon(fan);
  const SShape hinge = Polygon({{44, 98}, {84, 98}, {78, 116}, {50, 116}});
  canvas.FillOutlined(Union(body, hinge), RadialGradient({64, 104}, 60, Rgb(0xFFE8D0), Rgb(0xEE8A6A)),
                      Rgb(0x8A3B2A), kEdge);
  for (int i = 0; i < 9; ++i) {
    // Nine ribs from 36 to 144 degrees, one near the middle of each scallop. A change in the
    // number of scallops needs the same change here.
    const float a = -kPi * (0.2f + 0.6f * static_cast<float>(i) / 8.0f);
    // The rib is drawn longer than the fan, to 60, and then cut by the body shrunk by 3 pixels, so
    // it stops just short of the scalloped edge.
    canvas.Fill(Intersect(Capsule({64, 104}, {64 + 60 * std::cos(a), 104 + 60 * std::sin(a)}, 2.5f), Grown(body, -3)),
                Rgb(0xA8503A, 0.55f));
  }
  canvas.Fill(Rect(50, 104, 78, 106), Rgb(0xA8503A, 0.6f));
}

void DrawLantern(CCanvas& canvas, CAssetContext&) {
  const SShape handle = Intersect(Ring(64, 22, 12, 4), Above(22));
  const SShape frame = Union({handle, Polygon({{44, 38}, {84, 38}, {74, 24}, {54, 24}}), Rect(40, 36, 88, 42),
                              RoundedRect(42, 40, 86, 98, 4), Rect(38, 96, 90, 104), Rect(46, 104, 82, 114)});
  canvas.FillOutlined(frame, Vertical(20, Rgb(0x5A5048), 114, Rgb(0x2A2420)), Rgb(0x15110D), kEdge);
  // The frame is filled as a solid block, so the glowing pane has to be painted over it, then the
  // flame, then the bars in front of both.
  canvas.Fill(Rect(47, 43, 81, 94), RadialGradient({64, 72}, 34, Rgb(0xFFF8D0), Rgb(0xF0A030)));
  canvas.Fill(Ellipse(64, 72, 6, 12), RadialGradient({64, 76}, 12, Rgb(0xFFFFFF), Rgb(0xFF8020)));
  // The outer bars lie flush with the pane, whose sides are at 47 and 81; the middle one is
  // centred on 64.
  for (const float x : {47.0f, 62.0f, 77.0f}) canvas.Fill(Rect(x, 43, x + 4, 94), Rgb(0x3A322C));
  canvas.Fill(Rect(42, 37, 86, 39), Rgb(0x8A7E70, 0.7f));
}

void DrawCoin(CCanvas& canvas, CAssetContext&) {
  // The gradient's centre lies up and to the left of the coin's, as if the light came from there.
  canvas.FillOutlined(Circle(64, 64, 46), RadialGradient({52, 50}, 64, Rgb(0xFFE890), Rgb(0xC08A20)),
                      Rgb(0x6B4A0C), kEdge);
  canvas.Fill(Ring(64, 64, 38, 2.5f), Rgb(0x8A6010, 0.8f));
  // The dark star goes first; the smaller, lighter one sits a pixel up and left, leaving a dark
  // edge that makes it look raised.
  canvas.Fill(Star(64, 64, 22, 9, 5, 0.0f), Rgb(0xA87818));
  canvas.Fill(Star(63, 63, 20, 8, 5, 0.0f), Rgb(0xF2C850));
  // The two half-planes keep only what is above y = 56 and left of x = 64, so the gleam is an arc
  // on the upper left.
  canvas.Fill(Intersect(Ring(64, 64, 42, 3), Intersect(Above(56), HalfPlane({64, 0}, {1, 0}))),
              Rgb(0xFFF8D8, 0.7f));
}

void DrawBottle(CCanvas& canvas, CAssetContext&) {
  const SShape glass = Union({RoundedRect(36, 52, 92, 120, 14), Rect(55, 22, 73, 60), RoundedRect(51, 20, 77, 28, 3)});
  // Both points have y = 0, so the colour changes only from left to right, like light across a
  // round bottle.
  canvas.FillOutlined(glass, LinearGradient({36, 0}, Rgb(0x46B070), {92, 0}, Rgb(0x145A30)), Rgb(0x0B2814), kEdge);
  canvas.Fill(RoundedRect(44, 74, 84, 100, 3), Rgb(0xEADBB0));
  canvas.Fill(Capsule({50, 82}, {78, 82}, 2), Rgb(0x7A5A30, 0.7f));
  canvas.Fill(Capsule({50, 90}, {70, 90}, 2), Rgb(0x7A5A30, 0.7f));
  canvas.FillOutlined(RoundedRect(56, 6, 72, 22, 3), Vertical(6, Rgb(0xC89660), 22, Rgb(0x8A5A30)),
                      Rgb(0x3A2410), 2.0f);
  canvas.Fill(Capsule({44, 62}, {44, 112}, 5), Rgb(0xFFFFFF, 0.35f));
  canvas.Fill(Capsule({60, 30}, {60, 54}, 3), Rgb(0xFFFFFF, 0.3f));
}

void DrawRope(CCanvas& canvas, CAssetContext&) {
  // The ring radii differ by 12 while the width is 11, so the turns of rope lie almost against
  // each other.
  const SShape coil = Union({Ring(60, 60, 44, 11), Ring(60, 60, 32, 11), Ring(60, 60, 20, 11),
                             Capsule({96, 84}, {118, 118}, 10)});
  const Paint twisted = [](float x, float y) {
    const float a = std::atan2(y - 60.0f, x - 60.0f);
    const float r = std::sqrt((x - 60.0f) * (x - 60.0f) + (y - 60.0f) * (y - 60.0f));
    // The factor 36 must stay whole: the angle jumps from pi to -pi on the left side, and only a
    // whole number of stripes per turn meets there without a seam. The radius term slants the
    // stripes.
    const float stripe = 0.5f + 0.5f * std::sin(a * 36.0f + r * 0.9f);
    return Mix(Rgb(0xD8B070), Rgb(0x9A7040), stripe * 0.8f);
  };
  canvas.FillOutlined(coil, twisted, Rgb(0x4A3418), kEdge);
  // These dark lines run midway between the turns: 26 between 20 and 32, 38 between 32 and 44.
  for (const float r : {26.0f, 38.0f}) canvas.Fill(Ring(60, 60, r, 1.2f), Rgb(0x5A4020, 0.8f));
}

void DrawCompass(CCanvas& canvas, CAssetContext&) {
  canvas.FillOutlined(Union(Circle(64, 66, 48), RoundedRect(56, 10, 72, 22, 3)),
                      RadialGradient({50, 50}, 70, Rgb(0xF0D080), Rgb(0x9A6A20)), Rgb(0x3A2A10), kEdge);
  canvas.Fill(Circle(64, 66, 38), Rgb(0xFAF5E1));
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * kPi / 8.0f;
    // Every fourth mark, at the top, right, bottom and left, starts further in and is thicker.
    const float inner = i % 4 == 0 ? 28.0f : 32.0f;
    canvas.Fill(Capsule({64 + inner * std::sin(a), 66 - inner * std::cos(a)},
                        {64 + 35 * std::sin(a), 66 - 35 * std::cos(a)}, i % 4 == 0 ? 2.5f : 1.5f),
                Rgb(0x3A3020));
  }
  canvas.Fill(Polygon({{64, 34}, {71, 66}, {57, 66}}), Rgb(0xD02828));
  canvas.Fill(Polygon({{64, 98}, {71, 66}, {57, 66}}), Rgb(0x203060));
  // The pin goes on last and covers the line where the needle's halves meet.
  canvas.Fill(Circle(64, 66, 4.5f), Rgb(0xC09040));
}

void DrawMap(CCanvas& canvas, CAssetContext&) {
  const SShape sheet = Polygon({{18, 30}, {110, 22}, {114, 98}, {22, 106}});
  canvas.FillOutlined(sheet, RadialGradient({66, 64}, 70, Rgb(0xF4E4B8), Rgb(0xC8A870)), Rgb(0x5A4424), kEdge);
  canvas.Fill(Ellipse(58, 66, 24, 15), Rgb(0xA8C080, 0.85f));
  canvas.Fill(Outline(Ellipse(58, 66, 24, 15), 1.5f), Rgb(0x5A7040));
  const SPoint route[] = {{32, 92}, {44, 80}, {56, 84}, {70, 72}, {80, 60}, {90, 50}};
  for (std::size_t i = 0; i + 1 < std::size(route); ++i) {
    const SPoint a = route[i];
    const SPoint b = route[i + 1];
    // Each dash covers the first 55 percent of its segment and the rest stays empty. From (32, 92)
    // to (44, 80) it ends at (38.6, 85.4).
    const SPoint m{a.x + (b.x - a.x) * 0.55f, a.y + (b.y - a.y) * 0.55f};  // dashes
    canvas.Fill(Capsule(a, m, 2.5f), Rgb(0xB02020));
  }
  canvas.Fill(Union(Capsule({88, 38}, {100, 50}, 4), Capsule({100, 38}, {88, 50}, 4)), Rgb(0xC01818));
  const SColor roll = Rgb(0xB8946A);
  // The rolls come last to cover the sheet's left and right edges, and they reach 4 pixels past
  // its corners at both ends.
  canvas.FillOutlined(Capsule({18, 26}, {22, 110}, 10), Vertical(0, Shade(roll, 1.2f), 128, roll), Rgb(0x4A3418), 2);
  canvas.FillOutlined(Capsule({110, 18}, {114, 102}, 10), Vertical(0, Shade(roll, 1.2f), 128, roll), Rgb(0x4A3418), 2);
}

void DrawFish(CCanvas& canvas, CAssetContext&) {
  const SShape body = Ellipse(56, 64, 40, 22);
  const SShape fish = Union({body, Polygon({{88, 64}, {120, 36}, {112, 64}, {120, 92}}),
                             Polygon({{40, 46}, {60, 28}, {76, 46}}), Polygon({{52, 80}, {66, 96}, {70, 82}})});
  canvas.FillOutlined(fish, Vertical(30, Rgb(0x3C6EAA), 96, Rgb(0xD0E2F0)), Rgb(0x14283C), kEdge);
  canvas.Fill(Intersect(Ring(26, 64, 20, 2.0f), RightOf(36)), Rgb(0x24486E, 0.8f));
  for (int i = 0; i < 4; ++i) {
    // The ring and its cut move together by 10 pixels, so the four scale arcs are alike.
    canvas.Fill(Intersect(Ring(52 + 10.0f * static_cast<float>(i), 64, 10, 1.2f), RightOf(56 + 10.0f * static_cast<float>(i))),
                Rgb(0x24486E, 0.4f));
  }
  canvas.Fill(Circle(30, 58, 5.5f), Rgb(0xFFFFFF));
  canvas.Fill(Circle(29, 58, 3), Rgb(0x101010));
}

void DrawHat(CCanvas& canvas, CAssetContext&) {
  const SShape crown = Union(Ellipse(64, 52, 50, 20), RoundedRect(28, 52, 100, 80, 5));
  const SShape visor = Intersect(Ellipse(64, 80, 40, 16), Below(76));
  canvas.FillOutlined(Union(crown, visor), Vertical(30, Rgb(0xFFFFFF), 80, Rgb(0xC8CCD4)), Rgb(0x101418), kEdge);
  canvas.Fill(Rect(30, 62, 98, 80), Vertical(62, Rgb(0x283040), 80, Rgb(0x0E1218)));
  // The visor was already filled with the white crown to share its outline; here it is painted
  // again in its own dark colour.
  canvas.Fill(visor, Vertical(76, Rgb(0x303848), 96, Rgb(0x080A0E)));
  canvas.Fill(Capsule({44, 86}, {84, 86}, 2), Rgb(0xFFFFFF, 0.35f));
  canvas.Fill(Polygon({{52, 70}, {64, 58}, {76, 70}, {64, 74}}), Rgb(0xE0B040));
  canvas.Fill(Circle(64, 68, 5), Rgb(0xF8D870));
}

void DrawBell(CCanvas& canvas, CAssetContext&) {
  std::vector<SPoint> profile;
  for (int i = 0; i <= 20; ++i) {  // the left flank, top to bottom, then the right mirrored
    const float t = static_cast<float>(i) / 20.0f;
    // The half-width is 16 at the top, about 20.4 halfway and 44 at the bottom: the fourth power
    // keeps the flank nearly straight and flares it near the mouth.
    profile.push_back(SPoint{64 - (16 + 6 * t + 22 * t * t * t * t), 34 + 64 * t});
  }
  // This side runs from bottom to top so that the points form one loop; going down again would
  // make the outline cross itself.
  for (int i = 20; i >= 0; --i) {
    const float t = static_cast<float>(i) / 20.0f;
    profile.push_back(SPoint{64 + (16 + 6 * t + 22 * t * t * t * t), 34 + 64 * t});
  }
  const SShape bell = Union({Ring(64, 18, 7, 5), Circle(64, 36, 17), Polygon(profile), Ellipse(64, 98, 40, 7),
                             Circle(64, 110, 7)});
  canvas.FillOutlined(bell, LinearGradient({24, 0}, Rgb(0xF0C870), {104, 0}, Rgb(0x8A5A18)), Rgb(0x4A300A), kEdge);
  canvas.Fill(Ellipse(64, 98, 36, 4), Rgb(0x5A3A0E));
  canvas.Fill(Capsule({52, 40}, {42, 88}, 4), Rgb(0xFFF0C0, 0.5f));
  canvas.Fill(Capsule({30, 84}, {98, 84}, 2), Rgb(0x8A5A18, 0.6f));
}

void DrawCup(CCanvas& canvas, CAssetContext&) {
  const SShape body = RoundedRect(34, 40, 90, 110, 7);
  // The ring is cut at x = 86, 4 pixels inside the cup's right side, so the handle joins it
  // without a gap.
  const SShape handle = Intersect(Ring(90, 74, 17, 8), RightOf(86));
  canvas.FillOutlined(Union(body, handle), LinearGradient({34, 0}, Rgb(0xE8EEF4), {104, 0}, Rgb(0x7A8A9E)),
                      Rgb(0x1A2430), kEdge);
  canvas.Fill(Ellipse(62, 42, 26, 6), Rgb(0x3A2A1E));
  canvas.Fill(Outline(Ellipse(62, 42, 27, 7), 2.0f), Rgb(0x2A4A7A));
  canvas.Fill(Intersect(Rect(36, 96, 88, 104), Grown(body, -1)), Rgb(0x2A4A7A));
  canvas.Fill(Capsule({44, 56}, {44, 92}, 3), Rgb(0xFFFFFF, 0.45f));
}

void DrawSpyglass(CCanvas& canvas, CAssetContext&) {
  // Lying on its side: the eyepiece on the left, the wide lens on the right.
  const SShape tube = Union({RoundedRect(8, 56, 44, 72, 3), Rect(40, 52, 80, 76), RoundedRect(76, 46, 120, 82, 4)});
  canvas.FillOutlined(tube, Vertical(46, Rgb(0xF0D080), 82, Rgb(0x8A5A18)), Rgb(0x3A2408), kEdge);
  canvas.Fill(Rect(50, 52, 70, 76), Vertical(52, Rgb(0x5A3420), 76, Rgb(0x2A180C)));  // the leather grip
  // The bands are as tall as the widest tube, so at x = 40 they stand out beyond the narrower
  // parts.
  for (const float x : {40.0f, 76.0f, 112.0f}) canvas.Fill(Rect(x, 46, x + 4, 82), Rgb(0x6A4410, 0.8f));
  canvas.Fill(Capsule({14, 60}, {110, 52}, 1.5f), Rgb(0xFFF6D0, 0.5f));
}

}  // namespace AssetGen
}  // namespace ORN
