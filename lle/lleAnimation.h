#pragma once
// A sprite that steps through equally sized frames of one texture. Frames run from the
// rectangle's origin to the right edge of the image, then row by row from the image's left
// edge, each row one frame height lower.

#include "lle/lleSprite.h"

// Play modes: one bit set. 0 plays forwards once.
struct llePlayMode {
  enum enum_type { Forward = 0, Reverse = 1, PingPong = 2, Loop = 4 };
};

class lleAnimation : public lleSprite {
 public:
  // Frame 0 is the rectangle (x, y, width, height); stopped, looping forwards.
  lleAnimation(lleTexture texture, int frames, float fps, float x, float y, float width, float height);
  lleAnimation(const lleAnimation& other) = default;
  lleAnimation& operator=(const lleAnimation& other) = default;

  // Starts from the first frame, or from the last one when the reverse bit is set.
  void Play();
  // The frame stays.
  void Stop() { playing_ = false; }
  void Resume() { playing_ = true; }
  bool IsPlaying() const { return playing_; }
  void Update(float delta);

  // Any number is wrapped into the frame range.
  void SetFrame(int frame);
  int GetFrame() const { return frame_; }
  // Stores the count only; the frame shown is not re-applied.
  void SetFrames(int frames) { frames_ = frames; }
  int GetFrames() const { return frames_; }
  // Jumps to the start frame of the mode's direction.
  void SetMode(int mode);
  int GetMode() const { return mode_; }
  void Rewind(bool toLast);
  void SetSpeed(float fps);
  // 0 after SetSpeed(0).
  float GetSpeed() const;
  // The rectangle gives frame 0 and the frame size; the current frame is applied again.
  void SetTextureRect(float x, float y, float width, float height);

 private:
  void StartFrameOfMode();
  void SkipWholeCycles();

  int imageWidth_ = 0;
  bool playing_ = false;
  float frameTime_ = 0.0f;
  float time_ = -1.0f;  // -1: just started, no time counted yet
  int mode_ = llePlayMode::Loop;
  int step_ = 1;
  int frames_ = 0;
  int frame_ = 0;
};
