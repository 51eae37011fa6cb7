/*
 * Stores the picture as premultiplied floats and converts it to bytes only on export. Drawing
 * multiplies incoming straight colours by their opacity, which makes blending a plain weighted
 * sum; reading a pixel divides it out again. The exports differ in what becomes of opacity: kept
 * as a fourth channel, resolved against a backdrop, or written alone.
 */
#include "tools/assetgen/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ORN {
namespace AssetGen {
namespace {

std::uint8_t ToByte(float v) {
  // Clamping comes first so that the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

CImage::CImage(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("image size must be positive");
  // The sizes are widened before multiplying, so a large picture does not overflow int. All zeros
  // means fully transparent.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f);
}

void CImage::Blend(int x, int y, const SColor& color, float coverage) {
  // Pixels outside are ignored, so callers may draw shapes that hang over the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
  if (alpha <= 0.0f) return;
  float* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)) * 4];
  const float keep = 1.0f - alpha;
  // The new colour is weighted by its opacity, the stored one by what is left. White at 0.5 over
  // opaque black gives 0.5 + 0 * 0.5 = 0.5 in each colour channel, and opacity 0.5 + 1 * 0.5 = 1.
  p[0] = color.r * alpha + p[0] * keep;
  p[1] = color.g * alpha + p[1] * keep;
  p[2] = color.b * alpha + p[2] * keep;
  p[3] = alpha + p[3] * keep;
}

void CImage::Set(int x, int y, const SColor& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)) * 4];
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  p[0] = color.r * alpha;
  p[1] = color.g * alpha;
  p[2] = color.b * alpha;
  p[3] = alpha;
}

SColor CImage::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return SColor{};
  const float* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(x)) * 4];
  // Avoids dividing by zero; a transparent pixel has no colour to recover.
  if (p[3] <= 0.0f) return SColor{};
  return SColor{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<std::uint8_t> CImage::ToRgba8() const {
  // Fully transparent pixels take the mean colour of their visible neighbours, two
  // pixels deep: a filtered texture then fades the edge colour out instead of blending
  // toward black. Their opacity stays 0.
  const std::size_t count = pixels_.size() / 4;
  std::vector<float> color(count * 3, 0.0f);
  std::vector<std::uint8_t> known(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const float a = pixels_[i * 4 + 3];
    if (a <= 0.0f) continue;
    // Averages are taken on straight colours, so a faint neighbour counts as much as an opaque
    // one.
    for (int c = 0; c < 3; ++c) color[i * 3 + static_cast<std::size_t>(c)] = pixels_[i * 4 + static_cast<std::size_t>(c)] / a;
    known[i] = 1;
  }
  for (int pass = 0; pass < 2; ++pass) {
    // Finds of this pass are marked in a copy and count only from the next one. Marked in place, a
    // colour would run along the scan direction across the whole picture in a single pass.
    std::vector<std::uint8_t> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
        if (known[i]) continue;
        float sum[3] = {0.0f, 0.0f, 0.0f};
        int found = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const std::size_t n = static_cast<std::size_t>(ny) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(nx);
            if (!known[n]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += color[n * 3 + static_cast<std::size_t>(c)];
            ++found;
          }
        }
        if (found == 0) continue;
        for (int c = 0; c < 3; ++c) color[i * 3 + static_cast<std::size_t>(c)] = sum[c] / static_cast<float>(found);
        next[i] = 1;
      }
    }
    known.swap(next);
  }
  std::vector<std::uint8_t> out(pixels_.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!known[i]) continue;  // far from anything visible: 0, 0, 0, 0
    for (int c = 0; c < 3; ++c) out[i * 4 + static_cast<std::size_t>(c)] = ToByte(color[i * 3 + static_cast<std::size_t>(c)]);
    // Opacity comes from the original pixels, so those that borrowed a colour still get 0.
    out[i * 4 + 3] = ToByte(pixels_[i * 4 + 3]);
  }
  return out;
}

std::vector<std::uint8_t> CImage::ToRgb8(const SColor& backdrop) const {
  std::vector<std::uint8_t> out(pixels_.size() / 4 * 3);
  for (std::size_t i = 0, o = 0; i < pixels_.size(); i += 4, o += 3) {
    // The stored colour already holds its share, so the backdrop adds just the remainder: white at
    // 0.25 over black gives 0.25, byte 64. The backdrop's own alpha is not read.
    const float keep = 1.0f - pixels_[i + 3];
    out[o] = ToByte(pixels_[i] + backdrop.r * keep);
    out[o + 1] = ToByte(pixels_[i + 1] + backdrop.g * keep);
    out[o + 2] = ToByte(pixels_[i + 2] + backdrop.b * keep);
  }
  return out;
}

std::vector<std::uint8_t> CImage::AlphaToGrey8() const {
  std::vector<std::uint8_t> out(pixels_.size() / 4);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = ToByte(pixels_[i * 4 + 3]);
  return out;
}

}  // namespace AssetGen
}  // namespace ORN
