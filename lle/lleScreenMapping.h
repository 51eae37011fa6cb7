#pragma once
// The arithmetic between the three coordinate spaces: window pixels, full-screen pixels
// and the logical (game) space, with the letterbox that keeps the logical aspect ratio
// in full screen. No display is needed for any of it.

class lleScreenMapping {
 public:
  lleScreenMapping() {
    RecomputeAspect();
    Recompute();
  }

  void SetWindowSize(int width, int height);
  void SetFullScreenSize(int width, int height);
  void SetLogicalSize(int width, int height);

  int WindowWidth() const { return windowWidth_; }
  int WindowHeight() const { return windowHeight_; }
  int FullScreenWidth() const { return fullScreenWidth_; }
  int FullScreenHeight() const { return fullScreenHeight_; }
  int LogicalWidth() const { return logicalWidth_; }
  int LogicalHeight() const { return logicalHeight_; }

  // Logical aspect over full-screen aspect, truncated to three decimals.
  float Aspect() const { return aspect_; }
  bool AspectDiffers() const { return aspect_ != 1.0f; }
  float LetterboxScale() const { return letterboxScale_; }
  float LetterboxOffsetX() const { return letterboxOffsetX_; }
  float LetterboxOffsetY() const { return letterboxOffsetY_; }

  void WindowToGame(int& x, int& y) const;
  void GameToWindow(int& x, int& y) const;
  void FullScreenToGame(int& x, int& y) const;
  void GameToFullScreen(int& x, int& y) const;
  // Screen pixels of the letterboxed full-screen picture to logical units, clamped.
  void LetterboxedToGame(int& x, int& y) const;
  void GameToLetterboxed(int& x, int& y) const;
  // A viewport in screen pixels moved and shrunk into the letterboxed picture.
  void LetterboxViewport(int& x, int& y, int& width, int& height) const;

  // The factor by which full screen scales the system mouse speed: the full-screen to
  // logical ratio of width or height, whichever lies closer to 1 (height on a tie).
  float MouseSpeedFactor() const;
  // The speed to set for a saved speed in full screen, clamped to 1..20.
  int ScaledMouseSpeed(int savedSpeed) const;
  static int ClampMouseSpeed(int speed);

 private:
  void Recompute();
  void RecomputeAspect();

  int windowWidth_ = 1024;
  int windowHeight_ = 768;
  int fullScreenWidth_ = 1024;
  int fullScreenHeight_ = 768;
  int logicalWidth_ = 1024;
  int logicalHeight_ = 768;

  float aspect_ = 1.0f;
  float logicalPerWindowX_ = 1.0f, logicalPerWindowY_ = 1.0f;
  float windowPerLogicalX_ = 1.0f, windowPerLogicalY_ = 1.0f;
  float logicalPerFullScreenX_ = 1.0f, logicalPerFullScreenY_ = 1.0f;
  float fullScreenPerLogicalX_ = 1.0f, fullScreenPerLogicalY_ = 1.0f;
  float letterboxScale_ = 1.0f;
  float letterboxOffsetX_ = 0.0f;
  float letterboxOffsetY_ = 0.0f;
};
