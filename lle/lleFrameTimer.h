#pragma once
// The frame clock: when the next frame is due, the delta it gets, the total game time
// and the frames counted over the last whole second. Times are milliseconds of the
// platform's monotonic clock.

class lleFrameTimer {
 public:
  // Frames per second; 0 or less means unpaced.
  void SetFps(int fps) { frameTime_ = fps > 0 ? 1000.0 / fps : 0.0; }
  double FrameTime() const { return frameTime_; }
  bool Paced() const { return frameTime_ > 0.0; }

  // Starts counting afresh at the given tick.
  void Reset(double now);
  double LastTick() const { return lastTick_; }
  // Whether a frame is due after the given elapsed time since the last frame.
  bool IsDue(double elapsed) const { return elapsed >= frameTime_; }
  // Begins a frame at the tick: advances the game time and the frames-per-second count.
  void BeginFrame(double now);

  double Total() const { return total_; }
  double Delta() const { return delta_; }
  int Fps() const { return fps_; }

 private:
  double frameTime_ = 0.0;
  double total_ = 0.0;
  double delta_ = 0.0;
  double lastTick_ = 0.0;
  double windowStart_ = 0.0;
  int fps_ = 0;
  int frames_ = 0;
};
