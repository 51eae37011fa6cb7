/*
 * Builds untextured or caller-made quads for the low-level engine and does the rectangle
 * arithmetic for widgets. FillRect shows the path: set the shared vertex fields, place the
 * corners, colour them, then render.
 */
#include "Graphic/DrawingUtilities.h"

#include "Log/ErrorReport.h"
#include "lle/lleReference.h"

namespace ORN {

void SetQuadColor(lleQuad& quad, std::uint32_t color) {
  for (lleVertex& v : quad.v) v.col = color;
}

void RenderQuad(const lleQuad& quad) {
  const lleReference lle;
  lle->Gfx_RenderQuad(&quad);
}

void MakeRectQuad(const lleRect& rect, lleQuad& quad) {
  // The corners run around the outline; swapping the last two would cross the quad's edges.
  const float xs[4] = {rect.GetMinX(), rect.GetMaxX(), rect.GetMaxX(), rect.GetMinX()};
  const float ys[4] = {rect.GetMinY(), rect.GetMinY(), rect.GetMaxY(), rect.GetMaxY()};
  for (int i = 0; i < 4; ++i) {
    quad.v[i].x = xs[i];
    quad.v[i].y = ys[i];
  }
}

void FillRect(const lleRect& rect) {
  lleQuad quad{};
  quad.tex = nullptr;
  quad.blend = lleBlend::ColorAdd | lleBlend::AlphaBlend;
  for (lleVertex& v : quad.v) {
    v.z = 0.0f;
    v.tx = 0.0f;
    v.ty = 0.0f;
  }
  MakeRectQuad(rect, quad);
  SetQuadColor(quad, 0xA0002040u);
  RenderQuad(quad);
}

lleRect OffsetRect(const lleRect& rect, float dx, float dy) {
  if (rect.clean) ReportFailedCheck("!rect.IsClean()", __FILE__, __LINE__, "");
  // Reading minimum and maximum puts swapped corners in order: x 10 and 4 moved by 3 gives 7 and
  // 13.
  return lleRect(rect.GetMinX() + dx, rect.GetMinY() + dy, rect.GetMaxX() + dx, rect.GetMaxY() + dy);
}

lleRect ShrinkRect(const lleRect& rect, float dx, float dy) {
  if (rect.clean) ReportFailedCheck("!rect.IsClean()", __FILE__, __LINE__, "");
  // A margin above half the size passes crossed corners: width 10 from 0 with dx 6 gives 6 and 4.
  return lleRect(rect.GetMinX() + dx, rect.GetMinY() + dy, rect.GetMaxX() - dx, rect.GetMaxY() - dy);
}

}  // namespace ORN
