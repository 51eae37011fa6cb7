#pragma once
// The arithmetic of the picture: 2D affine transforms, the projection of a logical
// rectangle onto the device, the view transform of Gfx_SetTransform and the clipping
// rectangle cut to its target. No device is needed for any of it.

// x' = a x + c y + e, y' = b x + d y + f.
struct lleAffine {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, e = 0.0f, f = 0.0f;

  // This transform followed by `next`.
  lleAffine Then(const lleAffine& next) const;
  void Apply(float& x, float& y) const;
  bool IsIdentity() const { return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && e == 0.0f && f == 0.0f; }

  static lleAffine Translation(float x, float y);
  static lleAffine Scaling(float x, float y);
  // About the origin; positive angles turn +x toward +y.
  static lleAffine Rotation(float radians);
};

class lleView {
 public:
  // Maps the logical rectangle (x, y, width, height), top-left origin, onto the device's
  // square -1..1 with y up. Pixel centres need no half-pixel shift on this device.
  static lleAffine Projection(float x, float y, float width, float height);
  // Gfx_SetTransform: identity when vscale is exactly 0, else translation (-x, -y),
  // scaling (hscale, vscale), rotation by -rotation and translation (x + dx, y + dy).
  static lleAffine Transform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale);
  // The clipping rectangle cut to a target of targetWidth by targetHeight: width 0 is
  // the whole target; negative origins shorten the sides; negative sides become 0.
  static void ClipToTarget(int& x, int& y, int& width, int& height, int targetWidth, int targetHeight);
};
