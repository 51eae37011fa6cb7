#pragma once
// One decoded frame in a clip's queue: 32-bit pixels in the clip's output mode, rows
// `GetStride` pixels apart (equal to the width unless the clip pads rows to powers of
// two), and the frame's place in the clip.

#include <cstdint>
#include <vector>

class TheoraVideoClip;

class TheoraVideoFrame {
 public:
  TheoraVideoFrame(TheoraVideoClip* clip, int width, int height, int stride)
      : clip_(clip), width_(width), height_(height), stride_(stride) {}

  unsigned char* GetBuffer() { return reinterpret_cast<unsigned char*>(Pixels()); }
  std::uint32_t* Pixels();
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetStride() const { return stride_; }
  int GetBpp() const { return 4; }
  TheoraVideoClip* GetClip() const { return clip_; }
  // The frame's number in the clip, and the clip time from which it is shown.
  std::int64_t GetFrameNumber() const { return number_; }
  double GetTimeToDisplay() const { return time_; }

  void SetPlace(std::int64_t number, double time) {
    number_ = number;
    time_ = time;
  }

 private:
  TheoraVideoClip* clip_;
  int width_;
  int height_;
  int stride_;
  std::vector<std::uint32_t> pixels_;  // made on first use
  std::int64_t number_ = 0;
  double time_ = 0.0;
};
