#pragma once
// A scene object that plays an Ogg Theora clip through the video kit: the kit's decoding
// thread fills the clip's frame queue ahead of the clip's clock (which the engine moves
// once per frame), and every update the object copies the frame that is due into its
// texture. A separate sound file plays in step with the clock. Scripts make it with
// "CreateMovieObject" and drive it as "CMovieObject".
//
// The clip is made by the first call that needs it (play, the duration, the time, the
// speed, the frame size) and kept for the object's life; its clock runs from then on
// unless paused. Starting and seeking wait until the decoding thread has a frame at the
// new place, for a few seconds at most: a clip that gives none is reported and ends at
// the next update (so an end action still comes), a damaged or missing one at once.
// Nothing decoded before a seek is ever shown after it.

#include <cstdint>
#include <filesystem>
#include <string>

#include "Engine/Movie/MovieObjectBase.h"

class TheoraVideoClip;
class TheoraVideoFrame;
class TheoraVideoManager;

namespace ORN {

class CMovieObject : public CMovieObjectBase {
 public:
  // The clip has alpha: its picture holds the colour in its left half and the opacity
  // in its right half.
  CMovieObject(const std::filesystem::path& videoPath, const std::filesystem::path& soundPath, bool hasAlpha);
  ~CMovieObject() override;
  void OnPauseChanged() override;
  void Update(float seconds, SMouseHitContext& context) override;

  // Constructs one and registers it with the object manager as a top-level object.
  static CMovieObject* Create(const std::string& videoPath, const std::string& soundPath, bool hasAlpha);

  void PlayMovie() override;
  void StopMovie() override;
  void SetVideoSpeed(float speed) override;
  float GetVideoSpeed() override;
  double GetDuration() override;
  double GetPlayingTime() override;
  float GetCurrentTime() override;
  // Seeks to the frame of that time (truncated), limited to the clip; also while stopped.
  void SetCurrentTime(float seconds) override;
  void Rewind(bool toEnd) override;
  // With alpha half the coded frame's width and its full height, else the picture's size.
  unsigned GetFrameWidth() override;
  unsigned GetFrameHeight() override;

  // The clip once something needed it; null before.
  TheoraVideoClip* GetClip() const { return clip_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  TheoraVideoClip* CreateClip();
  // Blocks until a frame is ready at the clip's place (a bounded time); reports failure.
  bool WaitForFrame();
  void SeekToFrame(std::int64_t frame);
  void UpdateTexture(TheoraVideoFrame& frame);
  void OnMovieEnd();
  // Clock paused, queue emptied, clip back to frame 0, sound released; the last picture stays.
  void ResetPlayback();

  TheoraVideoManager* videoManager_ = nullptr;  // the one that made the clip
  TheoraVideoClip* clip_ = nullptr;
  bool skipSyncOnce_ = true;  // no sound sync until an update with time passing
};

}  // namespace ORN
