/*
 * Turns packed Y'CbCr words into ARGB texels inside locked textures. Both writers clamp the copied
 * rectangle to what the picture and the texture have in common and pass the words through a
 * converter that remembers the last one. A guard object holds each lock for one scope, so an early
 * return also unlocks what was locked. The variant with alpha must let both locks go before the
 * two textures are merged, hence its inner block.
 */
#include "Engine/Movie/MovieTextureWriter.h"

#include <algorithm>
#include <cstddef>

#include "Graphic/AlphaMap.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "System/Video/YuvToArgb.h"
#include "lle/lleReference.h"

namespace ORN {
namespace {

// Converts words one after another, reusing the result while the word repeats.
class CRunConverter {
 public:
  std::uint32_t operator()(std::uint32_t word) {
    // Word 0 is a possible input: without first_, a leading 0 would match the initial word_ and
    // come back unconverted.
    if (first_ || word != word_) {
      word_ = word;
      argb_ = YuvToArgb(word);
      first_ = false;
    }
    return argb_;
  }

 private:
  bool first_ = true;
  std::uint32_t word_ = 0;
  std::uint32_t argb_ = 0;
};

// A texture locked whole for writing, unlocked when it goes.
class CLockedTexture {
 public:
  CLockedTexture(LLE* lle, lleTexture texture) : lle_(lle), texture_(texture) {
    // A null texture leaves pixels_ null, so Locked() is false and the destructor has nothing to
    // unlock.
    if (texture_ != nullptr) pixels_ = lle_->Texture_Lock(texture_, false, 0, 0, 0, 0, &pitch_);
    if (pixels_ != nullptr) {
      // The pitch counts pixels, as Row steps a 32-bit pointer by it. The smaller of the two keeps
      // a row's writes from running into the next row.
      width_ = std::min(pitch_, lle_->Texture_GetWidth(texture_, false));
      height_ = lle_->Texture_GetHeight(texture_, false);
    }
  }
  ~CLockedTexture() {
    if (pixels_ != nullptr) lle_->Texture_Unlock(texture_);
  }
  CLockedTexture(const CLockedTexture&) = delete;
  CLockedTexture& operator=(const CLockedTexture&) = delete;

  bool Locked() const { return pixels_ != nullptr; }
  std::uint32_t* Row(int row) const { return pixels_ + static_cast<std::ptrdiff_t>(row) * pitch_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  LLE* lle_;
  lleTexture texture_;
  std::uint32_t* pixels_ = nullptr;
  int pitch_ = 0;
  int width_ = 0;
  int height_ = 0;
};

const std::uint32_t* PictureRow(const std::uint32_t* packed, const TheoraPictureRegion& region, int row) {
  // Rows lie codedWidth words apart, not the picture's width. With region.x 8, region.y 4 and
  // codedWidth 640, row 2 starts at word (4 + 2) * 640 + 8 = 3848.
  return packed + static_cast<std::ptrdiff_t>(region.y + row) * region.codedWidth + region.x;
}

void WarnLockFailed() { CLog::Instance().Warning("Movie: Can't lock texture"); }

}  // namespace

void WriteMovieFrame(const std::uint32_t* packed, const TheoraPictureRegion& region, lleTexture texture) {
  lleReference lle;
  CLockedTexture target(lle.get(), texture);
  if (!target.Locked()) {
    WarnLockFailed();
    return;
  }
  CRunConverter convert;
  // A picture smaller than the texture leaves the rest of the texture as it was.
  const int rows = std::min(region.height, target.Height());
  const int columns = std::min(region.width, target.Width());
  for (int r = 0; r < rows; ++r) {
    const std::uint32_t* in = PictureRow(packed, region, r);
    std::uint32_t* out = target.Row(r);
    for (int x = 0; x < columns; ++x) out[x] = convert(in[x]);
  }
}

void WriteMovieFrameWithAlpha(const std::uint32_t* packed, const TheoraPictureRegion& region, lleTexture colour,
                              lleTexture alpha) {
  lleReference lle;
  const int textureWidth = colour ? lle->Texture_GetWidth(colour, false) : 0;
  const int alphaTextureWidth = alpha ? lle->Texture_GetWidth(alpha, false) : 0;
  ORN_ASSERT(textureWidth == alphaTextureWidth, "");
  {
    CLockedTexture colourTarget(lle.get(), colour);
    CLockedTexture alphaTarget(lle.get(), alpha);
    // When just one of the two was locked, its guard unlocks it on the return.
    if (!colourTarget.Locked() || !alphaTarget.Locked()) {
      WarnLockFailed();
      return;
    }
    CRunConverter convert;
    // A width of 641 gives 320: colour from columns 0 to 319, opacity from 320 to 639.
    const int half = region.width / 2;
    const int rows = std::min({region.height, colourTarget.Height(), alphaTarget.Height()});
    for (int r = 0; r < rows; ++r) {
      const std::uint32_t* in = PictureRow(packed, region, r);
      std::uint32_t* colourRow = colourTarget.Row(r);
      std::uint32_t* alphaRow = alphaTarget.Row(r);
      // The halves are walked one after the other, as alternating between them would break up the
      // runs of equal words.
      for (int x = 0; x < half; ++x) {
        const std::uint32_t argb = convert(in[x]);
        if (x < colourTarget.Width()) colourRow[x] = argb;
      }
      for (int x = 0; x < half; ++x) {
        const std::uint32_t argb = convert(in[half + x]);
        if (x < alphaTarget.Width()) alphaRow[x] = argb;
      }
    }
  }
  // Both locks ended with the block above; a failed lock returns before this step.
  CreateAlphaMap(colour, alpha);
}

}  // namespace ORN
