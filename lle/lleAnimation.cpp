#include "lle/lleAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lle/lle.h"
#include "lle/lleNumbers.h"

namespace {

// Frame steps one Update may take before whole cycles are skipped or, for a mode whose
// cycle is longer than that, the rest of the time is dropped.
constexpr double kMaxSteps = 65536.0;

}  // namespace

lleAnimation::lleAnimation(lleTexture texture, int frames, float fps, float x, float y, float width,
                           float height)
    : lleSprite(texture, x, y, width, height), frames_(frames) {
  imageWidth_ = lle_->Texture_GetWidth(texture, true);
  SetSpeed(fps);
  SetFrame(0);
}

void lleAnimation::Play() {
  playing_ = true;
  time_ = -1.0f;
  StartFrameOfMode();
}

void lleAnimation::SetMode(int mode) {
  mode_ = mode;
  StartFrameOfMode();
}

void lleAnimation::StartFrameOfMode() {
  if (mode_ & llePlayMode::Reverse) {
    step_ = -1;
    SetFrame(frames_ - 1);
  } else {
    step_ = 1;
    SetFrame(0);
  }
}

void lleAnimation::Rewind(bool toLast) { SetFrame(toLast ? frames_ - 1 : 0); }

void lleAnimation::SetSpeed(float fps) {
  frameTime_ = fps == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / fps;
}

float lleAnimation::GetSpeed() const {
  return frameTime_ != 0.0f ? 1.0f / frameTime_ : std::numeric_limits<float>::infinity();
}

void lleAnimation::SetTextureRect(float x, float y, float width, float height) {
  lleSprite::SetTextureRect(x, y, width, height);
  SetFrame(frame_);
}

void lleAnimation::SetFrame(int frame) {
  // Without frames the layout has one frame.
  const int count = frames_ > 0 ? frames_ : 1;
  int n = frame % count;
  if (n < 0) n += count;
  frame_ = n;

  float fx = texX_ + static_cast<float>(n) * width_;
  float fy = texY_;
  const float imageWidth = static_cast<float>(imageWidth_);
  if (fx > imageWidth - width_) {
    // The frame does not fit on the first row: continue on the rows below, from x = 0.
    const int frameWidth = lleTruncToInt(width_);
    const int columns = frameWidth > 0 ? imageWidth_ / frameWidth : 0;
    if (columns > 0) {
      const long long onFirstRow = lleTruncToInt(imageWidth - texX_) / frameWidth;
      const long long m = static_cast<long long>(n) - onFirstRow;
      fx = width_ * static_cast<float>(m % columns);
      fy = texY_ + height_ * static_cast<float>(1 + m / columns);
    } else {
      // No image to lay frames out on (no texture, or frames wider than the image).
      fx = texX_;
    }
  }

  bool flipX = false, flipY = false, flipHotSpot = false;
  GetFlip(&flipX, &flipY, &flipHotSpot);
  SetCornerCoordinates(fx / texWidth_, fy / texHeight_, (fx + width_) / texWidth_, (fy + height_) / texHeight_);
  flipX_ = false;
  flipY_ = false;
  SetFlip(flipX, flipY, flipHotSpot);
}

void lleAnimation::Update(float delta) {
  if (!playing_) return;
  if (time_ == -1.0f) {
    time_ = 0.0f;
  } else {
    time_ += delta;
  }
  // A delta that is no finite number is dropped rather than kept for ever.
  if (!std::isfinite(time_)) time_ = 0.0f;
  // A speed of 0 or below never changes the frame.
  if (!(frameTime_ > 0.0f)) return;

  SkipWholeCycles();
  double steps = 0.0;
  while (time_ >= frameTime_) {
    if (!playing_ || ++steps > 2.0 * kMaxSteps) {
      // Stopped: the rest of the time is consumed without changing frames.
      time_ = std::fmod(time_, frameTime_);
      break;
    }
    time_ -= frameTime_;
    const int next = frame_ + step_;
    if (next == frames_) {
      switch (mode_) {
        case 0:
        case 3: playing_ = false; break;
        case 2:
        case 6:
        case 7: step_ = -step_; break;
        default: break;
      }
    } else if (next < 0) {
      switch (mode_) {
        case 1:
        case 2: playing_ = false; break;
        case 3:
        case 6:
        case 7: step_ = -step_; break;
        default: break;
      }
    }
    if (playing_) SetFrame(frame_ + step_);
  }
}

void lleAnimation::SkipWholeCycles() {
  // Modes 0 to 3 stop by themselves within two passes over the frames.
  if (mode_ >= 0 && mode_ <= 3) return;
  if (static_cast<double>(time_) / frameTime_ <= kMaxSteps) return;
  // A multiple of the cycle of every repeating mode: the frame count, twice the frame
  // count less one (ping-pong), and 2.
  const double n = std::max(frames_, 1);
  const double cycle = 2.0 * n * std::max(n - 1.0, 1.0);
  if (cycle > kMaxSteps / 2.0) return;
  // Keep one whole cycle beyond the remainder, so that a frame outside the cycle (as after
  // SetFrames) is left behind as it would be step by step.
  const double span = cycle * frameTime_;
  time_ = static_cast<float>(std::fmod(static_cast<double>(time_), span) + span);
}
