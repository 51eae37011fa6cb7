/*
 * Draws the interface pictures from simple shapes, gradients and text on a canvas whose size the
 * caller has chosen. Pictures with several frames split the canvas evenly and draw the frames at
 * growing offsets; the buttons and the slider's thumb take their frame colours and pressed shift
 * from one shared table. Later fills lie over earlier ones, so the order of calls within a
 * function is the stacking order. The two logos mix canvas-relative places with fixed pixel
 * positions, so changing their canvas size also means moving those numbers. Only the functions
 * that write text use the context, to get a font.
 */
#include "tools/assetgen/InterfaceArt.h"

#include <cmath>

#include "tools/assetgen/TextDrawing.h"

namespace ORN {
namespace AssetGen {
namespace {

constexpr float kPi = 3.14159265f;
const char* const kRegularFont = "DejaVuSans.ttf";
const char* const kBoldFont = "DejaVuSans-Bold.ttf";

// Both points have x = 0, so the colour depends on y alone and one call suits a frame at any x.
// Beyond y0 and y1 the end colours simply continue.
Paint Vertical(float y0, const SColor& top, float y1, const SColor& bottom) {
  return LinearGradient(SPoint{0.0f, y0}, top, SPoint{0.0f, y1}, bottom);
}

struct SButtonLook {
  SColor top;
  SColor bottom;
  float shift;  // pixels the face moves down when pressed
};

// The index is the frame number: 0 normal, 1 hover, 2 pressed. The pressed row is darker at the
// top than at the bottom, the reverse of the other two, which makes the face look pushed in.
const SButtonLook kLooks[3] = {{Rgb(0x4A78B8), Rgb(0x1E3C70), 0.0f},
                               {Rgb(0x6E9ED8), Rgb(0x30589A), 0.0f},
                               {Rgb(0x1E3C70), Rgb(0x3A64A0), 1.5f}};

// Text with a dark rim all round, readable on any background.
void DrawOutlinedText(CCanvas& canvas, const CTrueTypeFont& font, const std::string& text, float x, float baseline,
                      float size, const Paint& fill, const SColor& rim, float rimWidth) {
  // Sixteen copies in steps of 22.5 degrees make a full circle. With a rim of 2 pixels
  // neighbouring copies lie about 0.8 pixels apart, so the rim looks unbroken; a much wider rim
  // would need more copies.
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * kPi / 8.0f;
    DrawTextCentred(canvas, font, text, x + rimWidth * std::cos(a), baseline + rimWidth * std::sin(a), size, Solid(rim));
  }
  // The filled text must come last, because the rim copies also cover the inside of the letters.
  DrawTextCentred(canvas, font, text, x, baseline, size, fill);
}

}  // namespace

void DrawMenuButton(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width()) / 3.0f;
  const float h = static_cast<float>(canvas.Height());
  for (int i = 0; i < 3; ++i) {
    const SButtonLook& look = kLooks[i];
    const float x = w * static_cast<float>(i);
    // The 4 pixel margin keeps neighbouring frames apart and leaves room for the shift: the
    // pressed face ends at h - 2.5, still on the canvas.
    const SShape face = RoundedRect(x + 4, 4 + look.shift, x + w - 4, h - 4 + look.shift, h * 0.3f);
    canvas.FillOutlined(face, Vertical(4, look.top, h - 4, look.bottom), Rgb(0xD8B868), 2.0f);
    // The gleam starts 0.4 h in from each side, further than the corner radius of 0.3 h, so it
    // stays clear of the rounded corners. It moves with the face and is fainter on the pressed
    // frame.
    canvas.Fill(Capsule({x + h * 0.4f, 11 + look.shift}, {x + w - h * 0.4f, 11 + look.shift}, 4),
                Rgb(0xFFFFFF, i == 2 ? 0.1f : 0.25f));
  }
}

// All measures come from the frame's width, so the canvas should be about a third as high as it is
// wide. At 192 pixels wide, w is 64, the centres lie at x = 32, 96 and 160, and r is 28.
void DrawCloseButton(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width()) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    const SButtonLook& look = kLooks[i];
    const float cx = w * (static_cast<float>(i) + 0.5f);
    const float cy = w * 0.5f + look.shift;
    const float r = w * 0.5f - 4.0f;
    canvas.FillOutlined(Circle(cx, cy, r), Vertical(cy - r, look.top, cy + r, look.bottom), Rgb(0xD8B868), 2.0f);
    // The cross's arms end at k in both directions, about 0.64 r from the centre, which keeps them
    // inside the circle.
    const float k = r * 0.45f;
    canvas.Fill(Union(Capsule({cx - k, cy - k}, {cx + k, cy + k}, 4), Capsule({cx + k, cy - k}, {cx - k, cy + k}, 4)),
                Rgb(0xFFF4E0));
  }
}

void DrawCheckBox(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width()) / 2.0f;
  const SButtonLook& look = kLooks[0];
  for (int i = 0; i < 2; ++i) {
    const float x = w * static_cast<float>(i);
    // The frame's width also serves as its height, so the boxes stay square whatever the canvas
    // height is.
    canvas.FillOutlined(RoundedRect(x + 4, 4, x + w - 4, w - 4, w * 0.18f), Vertical(4, look.top, w - 4, look.bottom),
                        Rgb(0xD8B868), 2.0f);
    if (i == 0) continue;
    // The two strokes share the point (0.44 w, 0.70 w), so the tick has no gap at its bend. With w
    // = 50 it runs from (13.5, 26) to (22, 35) and up to (43, 5), measured from the frame's left
    // edge.
    canvas.Fill(Union(Capsule({x + w * 0.27f, w * 0.52f}, {x + w * 0.44f, w * 0.70f}, 4.5f),
                      Capsule({x + w * 0.44f, w * 0.70f}, {x + w * 0.86f, w * 0.10f}, 4.5f)),
                Rgb(0xFFF4E0));
  }
}

void DrawOptionsPanel(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  canvas.FillOutlined(RoundedRect(4, 4, w - 4, h - 4, 24), Vertical(4, Rgb(0x1A2C4C, 0.92f), h - 4, Rgb(0x0C1426, 0.92f)),
                      Rgb(0xD8B868), 3.0f);
  canvas.Fill(Outline(RoundedRect(14, 14, w - 14, h - 14, 16), 1.2f), Rgb(0xD8B868, 0.5f));
}

void DrawSliderTrack(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  // The corner radius is half the bar's height, which makes the ends half circles: with h = 32 the
  // bar runs from y = 8 to 24 with radius 8.
  canvas.FillOutlined(RoundedRect(3, h * 0.25f, w - 3, h * 0.75f, h * 0.25f),
                      Vertical(h * 0.25f, Rgb(0x05080F), h * 0.75f, Rgb(0x243450)), Rgb(0xD8B868), 1.5f);
}

void DrawSliderFill(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  // Each side lies 2 pixels further in than the track's, so the dark track shows around the fill.
  // With h = 32 it runs from y = 10 to 22 with radius 6; h must exceed 8 for the radius to stay
  // positive.
  canvas.Fill(RoundedRect(5, h * 0.25f + 2, w - 5, h * 0.75f - 2, h * 0.25f - 2),
              Vertical(h * 0.25f, Rgb(0xFFE8A0), h * 0.75f, Rgb(0xC08A30)));
}

void DrawSliderThumb(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width()) / 3.0f;
  const float h = static_cast<float>(canvas.Height());
  for (int i = 0; i < 3; ++i) {
    const SButtonLook& look = kLooks[i];
    const float x = w * static_cast<float>(i);
    canvas.FillOutlined(RoundedRect(x + 3, 3 + look.shift, x + w - 3, h - 3 + look.shift, w * 0.3f),
                        Vertical(3, look.top, h - 3, look.bottom), Rgb(0xD8B868), 2.0f);
    // Three grip lines at 5 pixels above the middle, on it and 5 below; they take the shift too,
    // or they would slide on the pressed face.
    for (int k = -1; k <= 1; ++k) {
      const float y = h * 0.5f + static_cast<float>(k) * 5.0f + look.shift;
      canvas.Fill(Capsule({x + w * 0.32f, y}, {x + w * 0.68f, y}, 1.6f), Rgb(0xFFF4E0, 0.7f));
    }
  }
}

void DrawEditField(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  canvas.FillOutlined(RoundedRect(3, 3, w - 3, h - 3, 8), Vertical(3, Rgb(0x05080F, 0.9f), h - 3, Rgb(0x16243C, 0.9f)),
                      Rgb(0xD8B868), 2.0f);
}

void DrawTaskPanel(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  // The lower edge lies 20 pixels below the canvas. That is more than the corner radius of 18, so
  // the bottom corners and the lower outline are cut off and the panel meets the canvas edge
  // squarely.
  canvas.FillOutlined(RoundedRect(5, 4, w - 5, h + 20, 18), Vertical(2, Rgb(0x5A3C22), h, Rgb(0x2A1A0E)), Rgb(0xD8B868),
                      3.0f);
  // The task list's frame, the hint's place and the inventory's frame.
  const SColor inset = Rgb(0x120A04, 0.55f);
  // The three insets are parted by gaps of 0.02 w. On a canvas 1000 wide they span 14 to 660, 680
  // to 800 and 820 to 986.
  canvas.FillOutlined(RoundedRect(14, 12, w * 0.66f, h - 10, 10), Solid(inset), Rgb(0x8A6A3A), 1.5f);
  canvas.FillOutlined(RoundedRect(w * 0.68f, 12, w * 0.80f, h - 10, 10), Solid(inset), Rgb(0x8A6A3A), 1.5f);
  canvas.FillOutlined(RoundedRect(w * 0.82f, 12, w - 14, h - 10, 10), Solid(inset), Rgb(0x8A6A3A), 1.5f);
}

void DrawInventorySlot(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  canvas.FillOutlined(RoundedRect(3, 3, w - 3, h - 3, 8), RadialGradient({w * 0.5f, h * 0.4f}, w * 0.6f, Rgb(0x3A2814, 0.8f),
                                                                          Rgb(0x120A04, 0.8f)),
                      Rgb(0xB89858), 1.5f);
}

void DrawBanner(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  canvas.FillOutlined(RoundedRect(6, 6, w - 6, h - 6, 22), Vertical(6, Rgb(0x2A1A0E, 0.82f), h - 6, Rgb(0x120A04, 0.88f)),
                      Rgb(0xD8B868), 2.5f);
  canvas.Fill(Outline(RoundedRect(14, 14, w - 14, h - 14, 16), 1.0f), Rgb(0xD8B868, 0.5f));
}

void DrawChargeGauge(CCanvas& canvas, CAssetContext&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height()) / 2.0f;
  for (int i = 0; i < 2; ++i) {
    const float y = h * static_cast<float>(i);
    // Both frames use this one shape, moved down by h, so the full gauge matches the empty one
    // edge for edge.
    const SShape gauge = RoundedRect(2, y + 2, w - 2, y + h - 2, h * 0.4f);
    if (i == 0) {
      canvas.FillOutlined(gauge, Solid(Rgb(0x1A1008)), Rgb(0xD8B868), 2.0f);
    } else {
      canvas.FillOutlined(gauge, Vertical(y + 2, Rgb(0xFFE89A), y + h - 2, Rgb(0xE0A020)), Rgb(0xD8B868), 2.0f);
    }
  }
}

void DrawCompanyLogo(CCanvas& canvas, CAssetContext& context) {
  const float w = static_cast<float>(canvas.Width());
  // A ship's wheel above the studio's name.
  const float cx = w * 0.5f;
  const float cy = 34.0f;
  // The wheel is gathered into one shape before it is filled. Filling the parts singly would draw
  // a dark outline across every joint.
  SShape wheel = Union(Ring(cx, cy, 20, 5), Circle(cx, cy, 6));
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.0f;
    // Spokes start at the hub's radius of 6 and run past the ring at 20 out to 29, which gives the
    // handles.
    wheel = Union(wheel, Capsule({cx + 6 * std::cos(a), cy + 6 * std::sin(a)}, {cx + 29 * std::cos(a), cy + 29 * std::sin(a)}, 4));
  }
  // The gradient spans the whole wheel: 34 - 29 = 5 to 34 + 29 = 63.
  canvas.FillOutlined(wheel, Vertical(5, Rgb(0xE8C878), 63, Rgb(0x9A6A28)), Rgb(0x2A1A08), 2.0f);
  DrawOutlinedText(canvas, context.Font(kBoldFont), "VANDREL", cx, 96, 30, Vertical(74, Rgb(0xFFFFFF), 96, Rgb(0xC8D0E0)),
                   Rgb(0x101828), 2.0f);
  DrawOutlinedText(canvas, context.Font(kRegularFont), "STUDIOS", cx, 118, 16, Solid(Rgb(0xE8C878)), Rgb(0x101828), 1.5f);
}

void DrawGameLogo(CCanvas& canvas, CAssetContext& context) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  canvas.Fill(Ellipse(w * 0.5f, h * 0.55f, w * 0.48f, h * 0.42f),
              RadialGradient({w * 0.5f, h * 0.55f}, w * 0.48f, Rgb(0xFFD890, 0.45f), Rgb(0xFFD890, 0.0f)));
  // A small lighthouse between the two words.
  const float cx = w * 0.5f;
  // The gradient starts at the centre but the beam only 60 pixels out, so it is already 60 / 220,
  // about 27 percent, faded where it begins. It reaches zero opacity at the far end, which hides
  // the straight edge there.
  canvas.Fill(Polygon({{cx - 60, 40}, {cx - 220, 10}, {cx - 220, 70}}),
              LinearGradient({cx, 40}, Rgb(0xFFF0A0, 0.6f), {cx - 220, 40}, Rgb(0xFFF0A0, 0.0f)));
  canvas.Fill(Polygon({{cx + 60, 40}, {cx + 220, 10}, {cx + 220, 70}}),
              LinearGradient({cx, 40}, Rgb(0xFFF0A0, 0.6f), {cx + 220, 40}, Rgb(0xFFF0A0, 0.0f)));
  // Bands of 14 pixels counted from the tower's top at y = 48; the 56 pixels down to 104 hold
  // four, light first. At y = 70, 22 / 14 truncates to 1, which is odd and so red.
  const Paint stripes = [](float, float y) {
    return static_cast<int>((y - 48.0f) / 14.0f) % 2 == 0 ? Rgb(0xF4ECE4) : Rgb(0xC03A3A);
  };
  canvas.FillOutlined(Polygon({{cx - 16, 104}, {cx + 16, 104}, {cx + 9, 48}, {cx - 9, 48}}), stripes, Rgb(0x201018), 2.0f);
  canvas.FillOutlined(Rect(cx - 11, 30, cx + 11, 48), RadialGradient({cx, 39}, 14, Rgb(0xFFFFE0), Rgb(0xFFC040)),
                      Rgb(0x201018), 2.0f);
  // The roof reaches down to 31, one pixel over the lamp room's top at 30, so no gap shows between
  // them.
  canvas.FillOutlined(Polygon({{cx - 15, 31}, {cx + 15, 31}, {cx, 16}}), Solid(Rgb(0x3A2A30)), Rgb(0x201018), 2.0f);
  // The gradient is fixed to canvas heights, not to the text, so each word needs its own: below
  // 176 this one is flat, and the second word would lose its shading.
  const Paint gold = Vertical(118, Rgb(0xFFF0B0), 176, Rgb(0xD09030));
  DrawOutlinedText(canvas, context.Font(kBoldFont), "Harbour", cx, 170, 62, gold, Rgb(0x1A1020), 3.0f);
  DrawOutlinedText(canvas, context.Font(kBoldFont), "Lights", cx, 232, 54,
                   Vertical(186, Rgb(0xFFF0B0), 236, Rgb(0xD09030)), Rgb(0x1A1020), 3.0f);
}

void DrawEditionBadge(CCanvas& canvas, CAssetContext& context) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  // The radius is half the height between the margins, which gives round ends: with h = 48 the
  // badge runs from 6 to 42 with radius 18.
  canvas.FillOutlined(RoundedRect(4, 6, w - 4, h - 6, (h - 12) * 0.5f), Vertical(6, Rgb(0xFFE8A0), h - 6, Rgb(0xC08A30)),
                      Rgb(0x4A300A), 2.5f);
  canvas.Fill(Outline(RoundedRect(10, 11, w - 10, h - 11, (h - 22) * 0.5f), 1.2f), Rgb(0x7A5418, 0.7f));
  // The baseline lies 7 pixels below the middle, roughly half the height of capitals at size 20,
  // so the text looks centred.
  DrawTextCentred(canvas, context.Font(kBoldFont), "Collector's Edition", w * 0.5f, h * 0.5f + 7, 20,
                  Solid(Rgb(0x3A2408)));
}

}  // namespace AssetGen
}  // namespace ORN
