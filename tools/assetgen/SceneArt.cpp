/*
 * Paints the sample game's full backgrounds, a tiling pattern and the pier that stands before the
 * harbour. Each scene is filled from back to front, so the order of the fills decides what hides
 * what, and the darkening of the corners comes last to cover everything. Positions are fixed
 * pixels of a 1024 by 768 scene; only the pattern scales with its canvas. The scattered details of
 * the harbour come from one seeded generator and are the same on every run.
 */
#include "tools/assetgen/SceneArt.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/Random.h"
#include "tools/assetgen/RoomArt.h"

namespace ORN {
namespace AssetGen {
namespace {

constexpr float kPi = 3.14159265f;

Paint Vertical(float y0, const SColor& top, float y1, const SColor& bottom) {
  return LinearGradient(SPoint{0.0f, y0}, top, SPoint{0.0f, y1}, bottom);
}

// The darkening of the corners, as old pictures have, over a scene of 1024 by 768.
Paint VignettePaint(float strength) {
  constexpr float w = 1024.0f;
  constexpr float h = 768.0f;
  // The radius is half the diagonal: sqrt(1024² + 768²) / 2 = 640, which puts the last stop
  // exactly in the corners. The paint stays clear up to 0.6 * 640 = 384 pixels from the centre,
  // just reaching the middle of the top and bottom edges.
  return RadialGradient({w * 0.5f, h * 0.5f}, std::sqrt(w * w + h * h) * 0.5f,
                        {{0.0f, Rgb(0x000000, 0.0f)}, {0.6f, Rgb(0x000000, 0.0f)}, {1.0f, Rgb(0x000000, strength)}});
}

void Vignette(CCanvas& canvas, float strength) { canvas.FillAll(VignettePaint(strength)); }

// Shared by the harbour and its pier: with different strengths the pier would stand out from the
// background around it.
constexpr float kHarbourVignette = 0.45f;

void DrawBoat(CCanvas& canvas, float x, float y, float size, const SColor& hull, const SColor& sail) {
  // Offsets are in boat units from the middle of the deck line, with y downward. At size 0.4 and x
  // = 700 the hull's top edge runs from 676 to 724. The sails start 4 units from the middle, which
  // leaves the mast, 2 units to each side, uncovered.
  const auto p = [=](float dx, float dy) { return SPoint{x + dx * size, y + dy * size}; };
  canvas.Fill(Polygon({p(-60, 0), p(60, 0), p(46, 22), p(-46, 22)}), hull);
  canvas.Fill(Rect(x - 2 * size, y - 118 * size, x + 2 * size, y), hull);
  canvas.Fill(Polygon({p(4, -112), p(4, -8), p(56, -8)}), sail);
  canvas.Fill(Polygon({p(-4, -100), p(-4, -8), p(-44, -8)}), Shade(sail, 0.85f));
}

}  // namespace

// The measures come from the width alone, so the canvas has to be square for the pattern to meet
// itself at the edges.
void DrawBackgroundPattern(CCanvas& canvas, CAssetContext&) {
  const float s = static_cast<float>(canvas.Width());
  const float c = s * 0.5f;
  canvas.FillAll(Solid(Rgb(0x1E2846)));
  canvas.FillWrapped(Rotated(Rect(c - s * 0.25f, c - s * 0.25f, c + s * 0.25f, c + s * 0.25f), kPi * 0.25f, {c, c}),
                     Solid(Rgb(0x2A3A60)));
  canvas.FillWrapped(Ring(c, c, s * 0.16f, s * 0.025f), Solid(Rgb(0xC8A85A, 0.55f)));
  // Centred on the picture's corner: wrapping spreads its four quarters over the four corners, and
  // they join to a full disc when tiles lie side by side.
  canvas.FillWrapped(Circle(0, 0, s * 0.08f), Solid(Rgb(0xC8A85A, 0.7f)));
  canvas.FillWrapped(Circle(c, c, s * 0.04f), Solid(Rgb(0xE0C880, 0.8f)));
  for (const float x : {0.0f, c}) {  // fine diagonal threads, tiling with the picture
    // The four threads draw both diagonals of the upper and the lower quarter in this half. They
    // end on the borders of the quarters, so they run on into the next tile.
    canvas.FillWrapped(Capsule({x, 0}, {x + c, c}, 1.0f), Solid(Rgb(0x4A5A88, 0.5f)));
    canvas.FillWrapped(Capsule({x + c, 0}, {x, c}, 1.0f), Solid(Rgb(0x4A5A88, 0.5f)));
    canvas.FillWrapped(Capsule({x, c}, {x + c, s}, 1.0f), Solid(Rgb(0x4A5A88, 0.5f)));
    canvas.FillWrapped(Capsule({x + c, c}, {x, s}, 1.0f), Solid(Rgb(0x4A5A88, 0.5f)));
  }
}

void DrawHarbourAtDusk(CCanvas& canvas, CAssetContext&) {
  constexpr float kHorizon = 470.0f;
  // All scatter below draws from this one sequence, so an added, removed or moved call changes
  // everything after it, down to the gulls. Most values get a statement of their own, since C++
  // leaves the order in which function arguments are evaluated open.
  CRandom random(0x4841524230ull);
  canvas.FillAll(LinearGradient({0, 0}, {0, kHorizon},
                                {{0.0f, Rgb(0x221A4A)}, {0.45f, Rgb(0x7A3C78)}, {0.8f, Rgb(0xE07860)}, {1.0f, Rgb(0xFFB060)}}));
  for (int i = 0; i < 90; ++i) {
    const float x = random.Range(0, 1024);
    const float y = random.Range(0, 260);
    // Stars fade toward the horizon: opacity 0.9 at y = 0, about 0.12 at y = 260, where the range
    // ends before the factor can reach zero.
    canvas.Fill(Circle(x, y, random.Range(0.6f, 1.6f)), Rgb(0xFFF8E8, 0.9f * (1.0f - y / 300.0f)));
  }
  for (int i = 0; i < 7; ++i) {  // long thin clouds lit from below
    const float x = random.Range(0, 1024);
    const float y = random.Range(250, 420);
    const float w = random.Range(80, 200);
    canvas.Fill(Ellipse(x, y, w, random.Range(5, 11)), Vertical(y - 10, Rgb(0x8A4C80, 0.7f), y + 10, Rgb(0xFFA070, 0.8f)));
  }
  // The gradient turns transparent at the circle's own radius, so the glow has no visible rim.
  // Glow and sun are centred on the horizon; the hills and the water, filled later, cover their
  // lower parts.
  canvas.Fill(Circle(380, kHorizon, 230), RadialGradient({380, kHorizon}, 230, Rgb(0xFFD890, 0.6f), Rgb(0xFFA060, 0.0f)));
  canvas.Fill(Circle(380, kHorizon, 40), Rgb(0xFFE6B0));
  canvas.Fill(Polygon({{0, kHorizon}, {0, 432}, {90, 418}, {210, 444}, {330, 426}, {470, 452}, {600, 438}, {700, kHorizon}}),
              Rgb(0x4A2E5A));

  canvas.Fill(Rect(0, kHorizon, 1024, 768), Vertical(kHorizon, Rgb(0x4A3A78), 768, Rgb(0x0C1232)));
  for (int i = 0; i < 26; ++i) {  // the sun's path on the water
    const float y = kHorizon + 6 + static_cast<float>(i) * 10.0f;
    const float w = 50.0f - static_cast<float>(i) * 1.2f + random.Range(-8, 8);
    // The last streak, i = 25, still has a half-width of at least 12 and an opacity of 0.075. From
    // i = 28 the opacity would be negative, so a longer path needs a gentler slope.
    canvas.Fill(Capsule({380 - w, y}, {380 + w, y}, 3), Rgb(0xFFC080, 0.75f - static_cast<float>(i) * 0.027f));
  }
  for (int i = 0; i < 180; ++i) {
    const float y = random.Range(kHorizon + 4, 768);
    const float x = random.Range(0, 1024);
    // Perspective: the half-width grows with the distance below the horizon, from under 1 pixel at
    // y = 474 to between about 12 and 60 at the bottom edge.
    const float w = random.Range(6, 30) * (y - kHorizon) / 150.0f;
    canvas.Fill(Capsule({x - w, y}, {x + w, y}, 1.5f), Rgb(0x9080C0, 0.25f));
  }

  // The lighthouse on its cliff, its beam sweeping over the bay.
  canvas.Fill(Polygon({{900, 318}, {560, 270}, {560, 360}}),
              LinearGradient({900, 318}, Rgb(0xFFF0A0, 0.5f), {560, 318}, Rgb(0xFFF0A0, 0.0f)));
  canvas.Fill(Polygon({{740, 768}, {770, 540}, {830, 488}, {940, 474}, {1024, 492}, {1024, 768}}),
              Vertical(474, Rgb(0x2E2638), 768, Rgb(0x120E18)));
  const Paint stripes = [](float, float y) {
    // Bands of 28 pixels counted from the tower's top at 330: y = 340 gives 0 and the light
    // colour, y = 360 gives 1 and red.
    return static_cast<int>((y - 330.0f) / 28.0f) % 2 == 0 ? Rgb(0xF0E8E0) : Rgb(0xB83A3A);
  };
  canvas.Fill(Polygon({{878, 482}, {922, 482}, {912, 330}, {888, 330}}), stripes);
  canvas.Fill(Rect(882, 302, 918, 330), RadialGradient({900, 316}, 24, Rgb(0xFFFFE0), Rgb(0xFFC040)));
  canvas.Fill(Rect(878, 328, 922, 334), Rgb(0x2A2028));
  canvas.Fill(Polygon({{876, 304}, {924, 304}, {900, 280}}), Rgb(0x2A2028));
  // Filled after the lamp room, gallery and roof, so that the glow lies over them too.
  canvas.Fill(Circle(900, 316, 70), RadialGradient({900, 316}, 70, Rgb(0xFFF0A0, 0.45f), Rgb(0xFFF0A0, 0.0f)));

  DrawBoat(canvas, 560, 520, 1.0f, Rgb(0x241A2A), Rgb(0xE8C8B0, 0.9f));
  DrawBoat(canvas, 700, 482, 0.4f, Rgb(0x3A2A40), Rgb(0xE8B8A0, 0.8f));

  // (The pier on the left is a piece of its own, in front of the boats.)
  for (int i = 0; i < 5; ++i) {  // gulls
    const float x = random.Range(150, 700);
    const float y = random.Range(120, 300);
    canvas.Fill(Union(Capsule({x - 9, y - 4}, {x, y}, 2), Capsule({x, y}, {x + 9, y - 4}, 2)), Rgb(0x201828, 0.8f));
  }
  Vignette(canvas, kHarbourVignette);
}

void DrawHarbourPier(CCanvas& canvas, CAssetContext&) {
  CPieceCanvas c(canvas, kPierPiece, 0.0f);
  // Collects the outlines of posts and deck so that the darkening can be laid over their union.
  // Only the pier is darkened, leaving its surroundings transparent, and the places where posts
  // and deck overlap are darkened once, not twice.
  std::vector<SShape> parts;
  for (int i = 0; i < 9; ++i) {  // the posts, the deck and the light on its edge
    const float x = 14.0f + static_cast<float>(i) * 40.0f;
    parts.push_back(Rect(x, 520, x + 10, 612));
    c.Fill(parts.back(), Vertical(520, Rgb(0x3A2618), 612, Rgb(0x160E0A)));
  }
  parts.push_back(Rect(0, 508, 350, 528));
  c.Fill(Rect(0, 510, 350, 528), Vertical(510, Rgb(0x6A4630), 528, Rgb(0x3A2618)));
  c.Fill(Rect(0, 508, 350, 511), Rgb(0xE0A070, 0.7f));
  // Darkened as the harbour is at this place.
  c.Fill(Union(parts), VignettePaint(kHarbourVignette));
}

void DrawLighthouseRoom(CCanvas& canvas, CAssetContext&) {
  constexpr float kFloor = 560.0f;
  canvas.FillAll(Vertical(0, Rgb(0x5A3C28), kFloor, Rgb(0x7A5234)));
  for (int i = 0; i < 16; ++i) {  // wall planks
    const float x = static_cast<float>(i) * 64.0f + 30.0f;
    canvas.Fill(Rect(x, 0, x + 2, kFloor), Rgb(0x2A1A10, 0.35f));
  }
  canvas.Fill(Rect(0, kFloor, 1024, 768), Vertical(kFloor, Rgb(0x5A3A22), 768, Rgb(0x2E1C10)));
  for (int i = -12; i <= 12; ++i) {  // floor boards running toward the window
    // Boards are 42 pixels apart at the wall and 150 at the front edge. Extended upward, all the
    // lines meet near (512, 479), straight below the window's centre; changing one spacing moves
    // that point.
    canvas.Fill(Capsule({512.0f + static_cast<float>(i) * 42.0f, kFloor}, {512.0f + static_cast<float>(i) * 150.0f, 768}, 2),
                Rgb(0x1A0E06, 0.4f));
  }
  canvas.Fill(Rect(0, kFloor - 6, 1024, kFloor + 4), Vertical(kFloor - 6, Rgb(0x8A6040), kFloor + 4, Rgb(0x3A2414)));

  // The round window onto the sea.
  const SShape glass = Circle(512, 250, 122);
  canvas.Fill(glass, Vertical(130, Rgb(0x2A2A6A), 270, Rgb(0xF09060)));
  // The sea's rectangle is wider than the glass, which spans x = 390 to 634, and is cut to it by
  // the intersection. Its top at 270 is where the sky's gradient ends.
  canvas.Fill(Intersect(glass, Rect(380, 270, 650, 380)), Vertical(270, Rgb(0x3A3A78), 380, Rgb(0x101838)));
  canvas.Fill(Intersect(glass, Circle(560, 272, 22)), Rgb(0xFFE0A0));
  canvas.Fill(Intersect(glass, Capsule({540, 300}, {580, 300}, 3)), Rgb(0xFFC080, 0.6f));
  canvas.Fill(Union(Rect(507, 128, 517, 372), Rect(390, 245, 634, 255)), Rgb(0x3A2818));
  canvas.Fill(Ring(512, 250, 134, 26), RadialGradient({480, 220}, 160, Rgb(0x8A6040), Rgb(0x3A2414)));
  canvas.Fill(Ring(512, 250, 120, 3), Rgb(0xC8A060, 0.6f));

  // The bookcase's back and its back rows of books; its frame, the table, the lamp, the
  // chart and the chest are pieces of their own, drawn in front of the things.
  DrawBookcaseBack(canvas);
  // Shadows on the floor under the table and beside the chest, the lamp's glow on the wall.
  canvas.Fill(Ellipse(766, 640, 190, 30), RadialGradient({766, 640}, 190, Rgb(0x000000, 0.55f), Rgb(0x000000, 0.0f)));
  // The gradient's radius is the ellipse's half-width, so the shadow fades out toward its left and
  // right ends but keeps most of its strength along the flat upper and lower edges.
  canvas.Fill(Ellipse(172, 648, 130, 18), RadialGradient({172, 648}, 130, Rgb(0x000000, 0.5f), Rgb(0x000000, 0.0f)));
  canvas.Fill(Rect(0, kFloor + 4, 80, 768), LinearGradient({0, 0}, Rgb(0x000000, 0.4f), {80, 0}, Rgb(0x000000, 0.0f)));
  // The bell's iron bracket left of the chart.
  canvas.Fill(Union({Rect(646, 118, 652, 142), Capsule({650, 124}, {676, 124}, 2.5f), Ring(676, 130, 5, 2.5f)}),
              Rgb(0x1E1A18));
  // Centred close to the flame that DrawOilLamp paints at (692, 374); if the lamp moves, this has
  // to move with it.
  canvas.FillAll(RadialGradient({692, 372}, 420, Rgb(0xFFC060, 0.28f), Rgb(0xFFC060, 0.0f)));
  Vignette(canvas, 0.55f);
}

}  // namespace AssetGen
}  // namespace ORN
