#include "tools/assetgen/RoomArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/Random.h"

namespace ORN {
namespace AssetGen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kEdge = 2.0f;  // the dark rim around each piece, as around the things

// The shelves' tops (where books and things stand) and the bookcase's inner sides.
constexpr float kUpperShelf = 262.0f;
constexpr float kLowerShelf = 404.0f;
constexpr float kCaseLeft = 50.0f;
constexpr float kCaseRight = 330.0f;

Paint Vertical(float y0, const SColor& top, float y1, const SColor& bottom) {
  return LinearGradient(SPoint{0.0f, y0}, top, SPoint{0.0f, y1}, bottom);
}

// A book seen from its spine, standing on y, its foot from x0 to x1, leaning by the angle
// (radians, positive to the right) about the corner it rests on.
SShape Book(float x0, float x1, float y, float height, float lean) {
  const SShape upright = Rect(x0, y - height, x1, y);
  if (lean == 0.0f) return upright;
  return Rotated(upright, lean, SPoint{lean > 0.0f ? x1 : x0, y});
}

void FillBook(CPieceCanvas& c, const SShape& book, const SColor& cover) {
  c.FillOutlined(book, Solid(cover), Shade(cover, 0.45f));
}

// The spine's band of gilt, a little below the top, for upright books.
SShape Band(float x0, float x1, float top) { return Rect(x0 + 3, top + 8, x1 - 3, top + 11); }

const SColor kCovers[] = {Rgb(0x8A2A2A), Rgb(0x2A4A7A), Rgb(0x3A6A3A), Rgb(0x7A6A2A), Rgb(0x5A2A5A)};

// One shelf of books from left to right, leaving the gaps (from, to) free: a book that
// would reach into a gap is made narrower, or the gap is skipped.
void Shelf(CCanvas& room, CRandom& random, float y, float low, float high, const std::vector<SPoint>& gaps) {
  float x = kCaseLeft + 2.0f;
  for (int i = 0; x < kCaseRight - 10.0f; ++i) {
    float w = std::min(random.Range(13, 22), kCaseRight - 2.0f - x);
    bool skipped = false;
    for (const SPoint& gap : gaps) {
      if (x + w <= gap.x || x >= gap.y) continue;
      if (gap.x - x >= 10.0f) {
        w = gap.x - x - 1.0f;
      } else {
        x = gap.y;
        skipped = true;
      }
    }
    if (skipped) continue;
    const float h = random.Range(low, high);
    const SColor cover = Shade(kCovers[i % 5], random.Range(0.75f, 1.1f));
    room.Fill(Rect(x, y - h, x + w, y), cover);
    room.Fill(Rect(x + w - 3, y - h, x + w, y), Shade(cover, 0.6f));
    room.Fill(Band(x, x + w, y - h), Rgb(0xE0C080, 0.6f));
    x += w + 1.5f;
  }
}

}  // namespace

void DrawBookcaseBack(CCanvas& room) {
  room.Fill(Rect(kCaseLeft, 150, kCaseRight, kLowerShelf), Vertical(150, Rgb(0x2E1C10), kLowerShelf, Rgb(0x3A2414)));
  // The shadows under the top and the upper shelf.
  room.Fill(Rect(kCaseLeft, 150, kCaseRight, 166), Vertical(150, Rgb(0x000000, 0.45f), 166, Rgb(0x000000, 0.0f)));
  room.Fill(Rect(kCaseLeft, 276, kCaseRight, 292), Vertical(276, Rgb(0x000000, 0.45f), 292, Rgb(0x000000, 0.0f)));
  CRandom random(0x424F4F4B53ull);
  // Gaps as (from, to): the bottle and the compass above, the anchor and the spyglass below.
  Shelf(room, random, kUpperShelf, 62, 100, {{126, 178}, {256, 318}});
  Shelf(room, random, kLowerShelf, 74, 110, {{80, 126}, {206, 290}});
}

void DrawBookcaseFront(CCanvas& canvas, CAssetContext&) {
  CPieceCanvas c(canvas, kBookcasePiece, kEdge);
  const Paint wood = Vertical(136, Rgb(0x9A6A40), 424, Rgb(0x5A3A20));
  const SColor rim = Rgb(0x2A1A0C);
  // Books in front of the gaps: one leaning into the bottle's gap, one lying before the
  // compass, one leaning into the anchor's gap.
  const SShape leaning = Book(178, 196, kUpperShelf, 84, -0.26f);
  FillBook(c, leaning, Rgb(0x6A2424));
  c.Fill(Intersect(Rotated(Rect(178, kUpperShelf - 62, 196, kUpperShelf - 58), -0.26f, {178, kUpperShelf}), leaning),
         Rgb(0xE0C080, 0.7f));
  const SShape lying = RoundedRect(258, kUpperShelf - 15, 324, kUpperShelf, 2);
  FillBook(c, lying, Rgb(0x2A4A6A));
  c.Fill(Rect(262, kUpperShelf - 11, 320, kUpperShelf - 9), Rgb(0xE0C080, 0.6f));
  c.Fill(Rect(258, kUpperShelf - 20, 318, kUpperShelf - 15), Rgb(0xE8DCC0));  // a second, thinner one on it
  c.Fill(Outline(Rect(258, kUpperShelf - 20, 318, kUpperShelf - 15), 1), rim);
  const SShape tilted = Book(66, 82, kLowerShelf, 96, 0.24f);
  FillBook(c, tilted, Rgb(0x3A5A2A));
  // The frame: the top, the two sides, the shelves' front edges and the plinth.
  const SShape frame = Union({Rect(36, 136, 344, 150), Rect(36, 136, kCaseLeft, 424), Rect(kCaseRight, 136, 344, 424),
                              Rect(36, kUpperShelf, 344, kUpperShelf + 14), Rect(36, kLowerShelf, 344, kLowerShelf + 14),
                              Rect(36, 418, 344, 424)});
  c.FillOutlined(frame, wood, rim);
  for (const float y : {kUpperShelf, kLowerShelf}) c.Fill(Rect(kCaseLeft, y + 1, kCaseRight, y + 3), Rgb(0xC89A68, 0.6f));
}

void DrawSeaChart(CCanvas& canvas, CAssetContext&) {
  CPieceCanvas c(canvas, kChartPiece, kEdge);
  // A sheet pinned at its corners, a little curled at the bottom.
  const SShape sheet = Polygon({{730, 108}, {950, 112}, {952, 288}, {846, 292}, {734, 286}});
  c.FillOutlined(sheet, Vertical(108, Rgb(0xE8D8B0), 292, Rgb(0xC8B084)), Rgb(0x4A3A22));
  const SShape inside = Grown(sheet, -10);
  c.Fill(Intersect(inside, Rect(720, 100, 960, 300)), Vertical(110, Rgb(0x8AB0B8), 290, Rgb(0x6A98A8)));
  // A coast with its bays, a few depths and a compass rose.
  c.Fill(Intersect(inside, Polygon({{730, 110}, {860, 110}, {850, 140}, {820, 150}, {800, 180}, {770, 190}, {760, 230},
                                    {730, 250}})),
         Rgb(0xD8C48E));
  c.Fill(Intersect(inside, Capsule({832, 146}, {782, 198}, 1.2f)), Rgb(0x6A5030, 0.7f));
  c.Fill(Intersect(inside, Union(Circle(910, 130, 7), Circle(900, 140, 4))), Rgb(0xD8C48E));
  CRandom random(0x4348415254ull);
  for (int i = 0; i < 14; ++i) {
    const float x = random.Range(790, 940);
    const float y = random.Range(190, 275);
    c.Fill(Circle(x, y, 1.4f), Rgb(0x2A4A5A, 0.7f));
  }
  for (int i = 0; i < 3; ++i) {  // a dashed course
    const float t = static_cast<float>(i) / 3.0f;
    c.Fill(Capsule({800 + 100 * t, 250 - 60 * t}, {820 + 100 * t, 238 - 60 * t}, 1.5f), Rgb(0xA02A20, 0.85f));
  }
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.0f;
    const float r = i % 2 == 0 ? 22.0f : 12.0f;
    c.Fill(Polygon({{900, 240}, {900 + r * std::sin(a - 0.25f) * 0.3f, 240 - r * std::cos(a - 0.25f) * 0.3f},
                    {900 + r * std::sin(a), 240 - r * std::cos(a)}}),
           Rgb(0x2A2A30, 0.8f));
  }
  c.Fill(Ring(900, 240, 16, 1.2f), Rgb(0x2A2A30, 0.7f));
  for (const SPoint& pin : {SPoint{738, 116}, SPoint{942, 120}, SPoint{942, 280}, SPoint{742, 278}}) {
    c.FillOutlined(Circle(pin.x, pin.y, 4), Solid(Rgb(0xC8C0B0)), Rgb(0x3A3028));
  }
}

void DrawRoomTable(CCanvas& canvas, CAssetContext&) {
  CPieceCanvas c(canvas, kTablePiece, kEdge);
  const Paint legWood = Vertical(470, Rgb(0x6A4426), 652, Rgb(0x2E1C0E));
  const SColor rim = Rgb(0x1E1208);
  c.FillOutlined(Union({Rect(620, 470, 640, 650), Rect(894, 470, 914, 650)}), legWood, rim);
  c.FillOutlined(Rect(640, 478, 894, 492), Vertical(478, Rgb(0x5A3A20), 492, Rgb(0x3A2414)), rim);  // the apron
  c.FillOutlined(RoundedRect(600, 450, 932, 476, 5), Vertical(450, Rgb(0xA87448), 476, Rgb(0x6A4424)), rim);
  c.Fill(Rect(606, 452, 926, 454), Rgb(0xE0B080, 0.5f));
}

void DrawOilLamp(CCanvas& canvas, CAssetContext&) {
  CPieceCanvas c(canvas, kLampPiece, kEdge);
  const SColor rim = Rgb(0x1E1408);
  const Paint brass = LinearGradient({666, 0}, Rgb(0xF0C868), {718, 0}, Rgb(0x8A5A18));
  // The foot on the table, the oil bowl, the burner and the glass chimney with its flame.
  const SShape foot = Union(Ellipse(692, 446, 30, 7), Rect(684, 420, 700, 446));
  const SShape bowl = Ellipse(692, 412, 24, 17);
  const SShape burner = Rect(680, 388, 704, 398);
  c.FillOutlined(Union({foot, bowl, burner}), brass, rim);
  const SShape chimney = Union(Ellipse(692, 372, 14, 20), Rect(684, 336, 700, 372));
  c.Fill(chimney, Rgb(0xFFF0D0, 0.35f));
  c.Fill(Outline(chimney, 1.2f), Rgb(0xFFF8E8, 0.6f));
  c.Fill(Ellipse(692, 374, 5, 11), RadialGradient({692, 378}, 12, Rgb(0xFFFFF0), Rgb(0xFFA030)));
  c.Fill(Capsule({678, 412}, {684, 404}, 2), Rgb(0xFFF0C0, 0.6f));
  c.Fill(Rect(680, 396, 704, 398), Rgb(0x5A3A10));
}

void DrawSeaChest(CCanvas& canvas, CAssetContext&) {
  CPieceCanvas c(canvas, kChestPiece, kEdge);
  const SColor rim = Rgb(0x1A0E06);
  const Paint wood = Vertical(534, Rgb(0x7A4A28), 652, Rgb(0x3A2212));
  // The lid (rounded on top), the body, two iron bands and the lock.
  const SShape lid = Intersect(Ellipse(172, 572, 104, 40), Rect(68, 532, 276, 574));
  const SShape body = Rect(70, 572, 274, 650);
  c.FillOutlined(Union(lid, body), wood, rim);
  c.Fill(Rect(72, 570, 272, 576), Rgb(0x1A0E06, 0.8f));
  for (const float x : {100.0f, 244.0f}) {
    c.Fill(Intersect(Union(lid, body), Rect(x - 6, 530, x + 6, 652)), Vertical(530, Rgb(0x6A6A70), 652, Rgb(0x2A2A30)));
  }
  c.FillOutlined(RoundedRect(162, 566, 182, 590, 3), Solid(Rgb(0xC8A040)), rim);
  c.Fill(Circle(172, 576, 2.5f), Rgb(0x1A0E06));
  for (const float y : {598.0f, 624.0f}) c.Fill(Rect(74, y, 270, y + 1.5f), Rgb(0x1A0E06, 0.45f));
}

}  // namespace AssetGen
}  // namespace ORN
