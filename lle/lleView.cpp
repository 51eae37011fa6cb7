/*
 * Builds affine transforms and cuts clipping rectangles, working on its arguments alone. Transform
 * chains simple steps through Then, while Projection fills in the coefficients directly.
 */
#include "lle/lleView.h"

#include <algorithm>
#include <cmath>

lleAffine lleAffine::Then(const lleAffine& n) const {
  lleAffine r;
  r.a = n.a * a + n.c * b;
  r.b = n.b * a + n.d * b;
  r.c = n.a * c + n.c * d;
  r.d = n.b * c + n.d * d;
  // The next transform also acts on this one's shift: moving by 3 and then scaling by 2 shifts by
  // 6.
  r.e = n.a * e + n.c * f + n.e;
  r.f = n.b * e + n.d * f + n.f;
  return r;
}

void lleAffine::Apply(float& x, float& y) const {
  // Both results are computed before either is stored, since each needs the old x and y.
  const float nx = a * x + c * y + e;
  const float ny = b * x + d * y + f;
  x = nx;
  y = ny;
}

lleAffine lleAffine::Translation(float x, float y) {
  lleAffine r;
  r.e = x;
  r.f = y;
  return r;
}

lleAffine lleAffine::Scaling(float x, float y) {
  lleAffine r;
  r.a = x;
  r.d = y;
  return r;
}

lleAffine lleAffine::Rotation(float radians) {
  lleAffine r;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  r.a = cosine;
  r.b = sine;
  r.c = -sine;
  r.d = cosine;
  return r;
}

lleAffine lleView::Projection(float x, float y, float width, float height) {
  if (width <= 0.0f || height <= 0.0f) return lleAffine();  // nothing is visible anyway
  lleAffine r;
  r.a = 2.0f / width;
  r.e = -2.0f * x / width - 1.0f;
  r.d = -2.0f / height;
  r.f = 2.0f * y / height + 1.0f;
  return r;
}

lleAffine lleView::Transform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) {
  if (vscale == 0.0f) return lleAffine();
  // Moving (x, y) to the origin first makes it the pivot; it lands on (x + dx, y + dy) whatever
  // the scale and rotation.
  return lleAffine::Translation(-x, -y)
      .Then(lleAffine::Scaling(hscale, vscale))
      .Then(lleAffine::Rotation(-rotation))
      .Then(lleAffine::Translation(x + dx, y + dy));
}

void lleView::ClipToTarget(int& x, int& y, int& width, int& height, int targetWidth, int targetHeight) {
  if (width == 0) {
    x = 0;
    y = 0;
    width = targetWidth;
    height = targetHeight;
    return;
  }
  // Wide arithmetic: any ints may come in, none may overflow on the way.
  long long left = x, top = y, w = width, h = height;
  if (left < 0) {
    // An origin of -10 with width 50 becomes 0 with width 40, so the right edge stays put.
    w += left;
    left = 0;
  }
  if (top < 0) {
    h += top;
    top = 0;
  }
  // An origin beyond the target leaves a negative remainder, which becomes 0.
  w = std::max(0LL, std::min(w, static_cast<long long>(targetWidth) - left));
  h = std::max(0LL, std::min(h, static_cast<long long>(targetHeight) - top));
  x = static_cast<int>(left);
  y = static_cast<int>(top);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}
