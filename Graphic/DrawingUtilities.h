#pragma once
// Small drawing and rectangle helpers: quads from rectangles, their colours, a filled
// translucent rectangle (the console's background), and the rectangle arithmetic of the
// widgets.

#include <cstdint>

#include "lle/lleRect.h"
#include "lle/lleTypes.h"

namespace ORN {

void SetQuadColor(lleQuad& quad, std::uint32_t color);
// Hands the quad to the low-level engine.
void RenderQuad(const lleQuad& quad);
// Vertex positions from the rectangle's corners: (smaller x, smaller y), (larger x,
// smaller y), (larger x, larger y), (smaller x, larger y), whichever corner it stores first.
void MakeRectQuad(const lleRect& rect, lleQuad& quad);
// The rectangle filled with translucent dark blue (0xA0002040), untextured.
void FillRect(const lleRect& rect);

// The normalised rectangle moved by (dx, dy). A clean rectangle is a failed check; its
// stored values are used all the same.
lleRect OffsetRect(const lleRect& rect, float dx, float dy);
// The normalised rectangle shrunk by dx on the left and right and dy on top and bottom.
lleRect ShrinkRect(const lleRect& rect, float dx, float dy);

}  // namespace ORN
