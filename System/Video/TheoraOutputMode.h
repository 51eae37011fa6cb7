#pragma once
// The pixel layouts in which the video kit delivers frames. Both are 32-bit pixels in the
// byte order of an A8R8G8B8 texture (B, G, R, A in memory).

enum TheoraOutputMode {
  // For clips that carry their opacity beside the picture: the picture region's left half
  // is the colour, its right half the opacity as grey. Frames are half as wide as the
  // coded frame; the colour half lands at their top-left corner, with the grey's red
  // channel as alpha; what lies outside it is transparent black.
  TH_OUTPUT_BGRA_SIDE_BY_SIDE = 7,
  // The whole coded frame, opaque (the fourth byte is 255).
  TH_OUTPUT_BGRX = 8,
};
